// Rows, columns and grids.
#pragma once

#include "engine/ui/rect_transform.h"

namespace Drevolt {

/// Lines up its active children from the top left, each at its `size`; their anchors and offsets are ignored. A child
/// whose size across the line is 0 fills the line.
class LayoutGroup final : public Component {
public:
    enum class Flow { Row, Column, Grid };

    Flow flow = Flow::Column;
    float spacing = 0;
    Vec2 padding;
    /// Where children sit in spare room: (0, 1) is top left, (0.5, 0.5) the middle.
    Vec2 alignment{0, 1};
    int columns = 2; ///< of a grid, whose cells share its width and are as high as the first child
    /// The group's own length follows its children: what a scroll view's content needs.
    bool fitsChildren = false;

    /// `size`, but for the length that `fitsChildren` decides.
    Vec2 Fitted(Vec2 size) const;
    void Arrange(const Rect& area) const;

private:
    std::vector<RectTransform*> Members() const;
    void ArrangeLine(const Rect& inner, const std::vector<RectTransform*>& members) const;
    void ArrangeGrid(const Rect& inner, const std::vector<RectTransform*>& members) const;
    int MainAxis() const { return flow == Flow::Row ? 0 : 1; }
    float ChildrenLength(const std::vector<RectTransform*>& members) const;
};

/// A child's wishes to its layout group.
class LayoutElement final : public Component {
public:
    float preferredWidth = -1; ///< in place of the rect's own width, unless negative
    float flexible = 0;        ///< weight by which it takes the line's spare room
    bool ignored = false;      ///< keeps its own anchors, as a background does
};

} // namespace Drevolt
