/*
 * Places children in rows, columns or grids by writing a slot for each, and leaves their own sizes
 * untouched, so that arranging again starts from the same wishes. Sizes are worked out from the
 * inside out: a group asks its members what they want, and a member that is itself a group may ask
 * its own members in turn. The length found this way serves both to fit a group to its children
 * and to tell how much room is left to share out.
 */
#include "engine/ui/layout_group.h"

namespace Drevolt {
namespace {

// A preferred width overrides even the width that a nested group worked out from its children.
Vec2 WantedSize(const RectTransform& member) {
    const RectTransform::Parts& parts = member.GetParts();
    Vec2 size = parts.group ? parts.group->Fitted(member.size) : member.size;
    if (parts.element && parts.element->preferredWidth >= 0)
        size.x = parts.element->preferredWidth;
    return size;
}

float Flexibility(const RectTransform& member) {
    const LayoutElement* element = member.GetParts().element;
    return element ? element->flexible : 0;
}

} // namespace

std::vector<RectTransform*> LayoutGroup::Members() const {
    std::vector<RectTransform*> members;
    members.reserve(Self().Children().size());
    for (const Object* child : Self().Children()) {
        RectTransform* rect = child->IsActiveSelf() ? child->Get<RectTransform>() : nullptr;
        if (rect && !(rect->GetParts().element && rect->GetParts().element->ignored))
            members.push_back(rect);
    }
    return members;
}

float LayoutGroup::ChildrenLength(const std::vector<RectTransform*>& members) const {
    if (members.empty())
        return 0;
    if (flow == Flow::Grid) {
        // Rounds up, so that a last row that is not full counts: five members in two columns make
        // three rows. With cells 40 high and spacing 10 that is 3 * 50 - 10 = 140.
        const int rows = (int(members.size()) + columns - 1) / columns;
        return rows * (WantedSize(*members.front()).y + spacing) - spacing;
    }
    // Starting one gap short cancels the gap that the last member adds.
    float length = -spacing;
    for (const RectTransform* member : members)
        length += WantedSize(*member)[MainAxis()] + spacing;
    return length;
}

Vec2 LayoutGroup::Fitted(Vec2 size) const {
    if (fitsChildren)
        size[MainAxis()] = ChildrenLength(Members()) + 2 * padding[MainAxis()];
    return size;
}

void LayoutGroup::Arrange(const Rect& area) const {
    const Rect inner{area.min + padding, area.max - padding};
    if (flow == Flow::Grid)
        ArrangeGrid(inner, Members());
    else
        ArrangeLine(inner, Members());
}

void LayoutGroup::ArrangeLine(const Rect& inner, const std::vector<RectTransform*>& members) const {
    const int along = MainAxis(), across = 1 - along;
    // Negative when the members overflow; flexible ones then shrink by their weights, though not
    // below zero.
    const float spare = inner.Size()[along] - ChildrenLength(members);
    float weights = 0;
    for (const RectTransform* member : members)
        weights += Flexibility(*member);

    // Rows run up their axis and columns down theirs.
    const bool isRow = flow == Flow::Row;
    // Flexible members use up the spare room themselves, so alignment along the line only matters
    // without them.
    float passed = weights > 0 ? 0 : spare * (isRow ? alignment.x : 1 - alignment.y);
    for (RectTransform* member : members) {
        Vec2 size = WantedSize(*member), corner;
        // With 90 to spare, weights 1 and 2 receive 30 and 60.
        if (weights > 0)
            size[along] = std::max(size[along] + spare * Flexibility(*member) / weights, 0.0f);
        if (size[across] <= 0)
            size[across] = inner.Size()[across];
        corner[along] = isRow ? inner.min.x + passed : inner.max.y - passed - size.y;
        corner[across] = inner.min[across] + (inner.Size()[across] - size[across]) * alignment[across];
        member->slot_ = {corner, corner + size};
        passed += size[along] + spacing;
    }
}

void LayoutGroup::ArrangeGrid(const Rect& inner, const std::vector<RectTransform*>& members) const {
    if (members.empty())
        return;
    // Adding one gap to the width gives each column a gap of its own: 210 wide with spacing 10 and
    // two columns makes cells of 220 / 2 - 10 = 100.
    const Vec2 cell{(inner.Size().x + spacing) / columns - spacing, WantedSize(*members.front()).y};
    const float top = inner.max.y - (inner.Size().y - ChildrenLength(members)) * (1 - alignment.y);
    for (int i = 0; i < int(members.size()); ++i) {
        const Vec2 passed = Vec2(i % columns, i / columns) * (cell + spacing);
        const Vec2 corner{inner.min.x + passed.x, top - passed.y - cell.y};
        members[i]->slot_ = {corner, corner + cell};
    }
}

} // namespace Drevolt
