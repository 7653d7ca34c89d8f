// Strips that always face the camera: tracers, rocket trails, aiming lines.
#pragma once

#include <span>

#include "engine/math/color.h"
#include "engine/render/effects/effect.h"

namespace Drevolt {

/// Its width and colour run from head to tail.
class Ribbon : public Effect {
public:
    float width = 0.05f; ///< m
    float endWidth = 0.05f;
    Color color;
    Color endColor;
    float additive = 1; ///< 0 covers what is behind, as smoke does; 1 adds its light to it

protected:
    Ribbon() { WakeEarly(); }
    struct Knot {
        Vec3 position;
        float toTail; ///< 0..1
    };
    void AddKnots(EffectBatch& batch, std::span<const Knot> knots) const;
};

class LineRenderer : public Ribbon {
public:
    std::vector<Vec3> points; ///< head first
    bool inWorldSpace = true;

    void AddTo(EffectBatch& batch) const override;
};

/// Marks the way that its object has come.
class TrailRenderer : public Ribbon {
public:
    float time = 0.1f;    ///< s that the trail lasts
    float spacing = 0.3f; ///< m between its points, at least
    bool emitting = true;

    void Clear() { marks_.clear(); }
    void AddTo(EffectBatch& batch) const override;

private:
    struct Mark {
        Vec3 position;
        float time;
    };

    void OnStart() override;
    void OnLateFrame() override;
    void OnDisable() override;

    std::vector<Mark> marks_; ///< oldest first
};

} // namespace Drevolt
