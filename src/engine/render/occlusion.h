// Hiding what stands wholly behind solid walls. A few large boxes, such as the bodies of town houses, are laid into a
// coarse depth picture of the view, and anything whose bounds lie behind them there is left out of the view's draws.
// Shadows are unaffected: a hidden house still shades the street in front of it.
#pragma once

#include <vector>

#include "engine/render/camera.h"

namespace Drevolt {

/// A box that is solid right through, so that nothing behind it can be seen. Give it only to what is drawn wherever
/// the box is in view, and keep it within the mesh that shows it.
class Occluder : public Component {
public:
    Occluder() { WakeEarly(); }
    explicit Occluder(const Bounds& solid) : box(solid) { WakeEarly(); }

    Bounds box; ///< in the object's space

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// The nearest solid thing in each cell of a coarse grid over a perspective view.
class OcclusionBuffer {
public:
    static constexpr int kWidth = 160, kHeight = 90;

    explicit OcclusionBuffer(const Mat4& viewProjection);

    /// `boxToWorld` takes the cube from -0.5 to 0.5 to the solid box.
    void AddBox(const Mat4& boxToWorld);
    /// True only when the whole of the box is behind what was added.
    bool Hides(const Bounds& bounds) const;
    bool IsEmpty() const { return empty_; }

private:
    /// Screen position in cells and depth, or nothing when the point is too near or behind the eye.
    bool Project(Vec3 point, Vec3& onGrid) const;

    Mat4 viewProjection_;
    std::vector<float> depths_; ///< along the view, m; row by row from the bottom
    bool empty_ = true;
};

} // namespace Drevolt
