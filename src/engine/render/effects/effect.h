// The base of what is drawn as many small pieces in one batch: particles, trails and lines.
#pragma once

#include "engine/scene/component.h"

namespace Drevolt {

class EffectBatch;

/// What a piece looks like: first the pictures, then the small lit solids.
enum class Look { Puff, Glow, Spark, Flame, Flash, Ring, Drop, Beam, Cube, Shard, Shell, Ball };

class Effect : public Component {
public:
    /// Called for each camera that draws its layer.
    virtual void AddTo(EffectBatch& batch) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Drevolt
