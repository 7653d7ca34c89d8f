// Draws a rounded box, and bands along its edge, with smooth borders at any size.
#pragma once

#include <vector>

#include "engine/ui/paint/painter.h"

namespace Drevolt {

class BoxBrush {
public:
    /// The box is `placement.rect`.
    BoxBrush(Painter& painter, const Placement& placement, float cornerRadius);

    void SetTexture(std::shared_ptr<const Texture> texture, const Rect& uv);
    Color bottomTint;
    Color rightTint;
    /// Draws only where `Dot(point, normal) <= limit`, in the box's own space.
    void KeepSide(Vec2 normal, float limit) { cuts_.push_back({normal, limit}); }

    void Solid(Color color);
    /// A band along the inside of the edge.
    void Ring(Color color, float width);
    /// Fades outwards from the edge.
    void Shadow(Color color, float size);

private:
    struct Cut {
        Vec2 normal;
        float limit;
    };
    struct Corner {
        Vec2 at;
        Color color;
    };

    Vec2 EdgePoint(int index, float inset) const;
    void Band(float fromInset, Color fromColor, float toInset, Color toColor);
    void Emit();
    void ApplyCut(const Cut& cut);

    Painter& painter_;
    Placement placement_;
    float radius_ = 0;
    float feather_ = 0;         ///< half a pixel, or 0 for a box whose edges lie on pixel borders
    std::vector<Vec2> normals_; ///< round the box, a quarter of them for each corner
    std::shared_ptr<const Texture> texture_;
    Rect uv_;
    std::vector<Cut> cuts_;
    std::vector<Corner> polygon_;
    std::vector<OverlayVertex> vertices_;
};

} // namespace Drevolt
