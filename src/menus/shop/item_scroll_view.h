// The shop's list: marks what the selected loadout set holds, and finds the item of one of its slots.
#pragma once

#include "engine/ui/scroll_view.h"
#include "menus/loadout/loadout_sets.h"

namespace Drevolt {

class ItemScrollView : public Component {
public:
    Ref<ScrollView> scrollRect;

    void showEquipped() const;

    /// Scrolls to the slot's item, or to a usual one if it is empty, and selects it.
    void GoToItemOf(int slot);
    void GetCurPrimaryItem() { GoToItemOf(LoadoutSets::kPrimary); }
    void GetCurSecondaryItem() { GoToItemOf(LoadoutSets::kSecondary); }
    void GetCurGear1Item() { GoToItemOf(LoadoutSets::kGear1); }
    void GetCurGear2Item() { GoToItemOf(LoadoutSets::kGear2); }
    void GetCurGear3Item() { GoToItemOf(LoadoutSets::kGear3); }

    void CenterOnItem(const RectTransform& target);
    /// The middle of a rect, on the screen.
    static Vec2 GetWidgetWorldPoint(const RectTransform& target) { return target.ScreenBounds().Center(); }
    static Vec2 GetWorldPointInWidget(const RectTransform& target, Vec2 worldPoint) {
        return target.Resolve().ToLocal(worldPoint);
    }

private:
    void OnCreate() override { scrollRect = Get<ScrollView>(); }
};

} // namespace Drevolt
