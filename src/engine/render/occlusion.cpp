#include "engine/render/occlusion.h"

#include <algorithm>
#include <array>

#include "engine/render/stage.h"

namespace Drevolt {
namespace {

constexpr float kNearest = 0.3f; ///< m: a box that reaches nearer than this hides nothing, as it may be cut open

using Corners = std::array<Vec3, 8>;

Corners CornersOf(const Mat4& boxToWorld) {
    Corners corners;
    for (int i = 0; i < 8; ++i)
        corners[i] = Vec3(boxToWorld * Vec4{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1});
    return corners;
}

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

/// Counter-clockwise, by the monotone chain.
std::vector<Vec2> HullOf(std::array<Vec2, 8> points) {
    std::ranges::sort(points, {}, [](Vec2 p) { return std::pair{p.x, p.y}; });
    std::vector<Vec2> hull(2 * points.size());
    std::size_t size = 0;
    const auto add = [&](Vec2 p, std::size_t floor) {
        while (size >= floor && Cross(hull[size - 2], hull[size - 1], p) <= 0)
            --size;
        hull[size++] = p;
    };
    for (Vec2 p : points)
        add(p, 2);
    const std::size_t lower = size + 1;
    for (auto p = points.rbegin() + 1; p != points.rend(); ++p)
        add(*p, lower);
    hull.resize(size - 1);
    return hull;
}

/// Where a horizontal line crosses a convex outline: the least and greatest x, or an empty span.
Vec2 SpanAt(const std::vector<Vec2>& hull, float y) {
    Vec2 span{INFINITY, -INFINITY};
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        if ((y < a.y && y < b.y) || (y > a.y && y > b.y))
            continue;
        const float x = a.y == b.y ? std::min(a.x, b.x) : a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        const float otherX = a.y == b.y ? std::max(a.x, b.x) : x;
        span = {std::min(span.x, x), std::max(span.y, otherX)};
    }
    return span;
}

} // namespace

void Occluder::OnEnable() { GetService<Stage>().occluders.Add(*this); }
void Occluder::OnDisable() { GetService<Stage>().occluders.Remove(*this); }

OcclusionBuffer::OcclusionBuffer(const Mat4& viewProjection)
    : viewProjection_(viewProjection), depths_(kWidth * kHeight, INFINITY) {}

bool OcclusionBuffer::Project(Vec3 point, Vec3& onGrid) const {
    const Vec4 clip = viewProjection_ * Vec4(point, 1);
    if (clip.w < kNearest)
        return false;
    const Vec2 ndc = Vec2(clip) / clip.w;
    onGrid = {(ndc.x + 1) * (kWidth / 2.0f), (ndc.y + 1) * (kHeight / 2.0f), clip.w};
    return true;
}

void OcclusionBuffer::AddBox(const Mat4& boxToWorld) {
    std::array<Vec2, 8> outline;
    float farthest = 0;
    const Corners corners = CornersOf(boxToWorld);
    for (int i = 0; i < 8; ++i) {
        Vec3 onGrid;
        if (!Project(corners[i], onGrid))
            return;
        outline[i] = Vec2(onGrid);
        farthest = std::max(farthest, onGrid.z);
    }
    // The outline of a box is covered by its faces, none of them farther than its farthest corner. Only cells wholly
    // inside it are marked, so that a thing peeping round a corner stays in view.
    const std::vector<Vec2> hull = HullOf(outline);
    if (hull.size() < 3)
        return;
    float bottom = INFINITY, top = -INFINITY;
    for (Vec2 p : hull) {
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    for (int row = std::max(0, int(std::ceil(bottom))); row < std::min(kHeight, int(std::floor(top))); ++row) {
        const Vec2 low = SpanAt(hull, float(row)), high = SpanAt(hull, float(row + 1));
        const int first = std::max(0, int(std::ceil(std::max(low.x, high.x))));
        const int end = std::min(kWidth, int(std::floor(std::min(low.y, high.y))));
        for (int column = first; column < end; ++column) {
            float& depth = depths_[row * kWidth + column];
            depth = std::min(depth, farthest);
            empty_ = false;
        }
    }
}

bool OcclusionBuffer::Hides(const Bounds& bounds) const {
    if (empty_ || bounds.IsEmpty())
        return false;
    Vec2 low{INFINITY}, high{-INFINITY};
    float nearest = INFINITY;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{i & 1 ? bounds.max.x : bounds.min.x, i & 2 ? bounds.max.y : bounds.min.y,
                          i & 4 ? bounds.max.z : bounds.min.z};
        Vec3 onGrid;
        if (!Project(corner, onGrid))
            return false;
        low = glm::min(low, Vec2(onGrid));
        high = glm::max(high, Vec2(onGrid));
        nearest = std::min(nearest, onGrid.z);
    }
    // Cells that it only touches count as well: a sliver at the edge of the view can be seen.
    const Int2 first = glm::max(Int2(glm::floor(low)), Int2{0});
    const Int2 end = glm::min(Int2(glm::ceil(high)), Int2{kWidth, kHeight});
    if (first.x >= end.x || first.y >= end.y)
        return false;
    for (int row = first.y; row < end.y; ++row)
        for (int column = first.x; column < end.x; ++column)
            if (depths_[row * kWidth + column] >= nearest)
                return false;
    return true;
}

} // namespace Drevolt
