/*
 * Ties the shop's weapon list to the loadout set being edited: it marks the weapons that the set
 * holds and scrolls to the one belonging to a slot. The set comes from PreWarPanel and the buttons
 * from WeaponShop, so both instances must exist first.
 */
#include "menus/shop/item_scroll_view.h"

#include "engine/scene/tween.h"
#include "menus/loadout/pre_war_panel.h"
#include "menus/shop/weapon_shop.h"

namespace Drevolt {
namespace {

constexpr float kScrollTime = 0.25f; ///< s
// Indices into WeaponBtn, one for each slot: an empty slot 1 leads to item 6.
constexpr std::array<int, LoadoutSets::kSlots> kItemOfEmptySlot{0, 6, 30, 30, 30};

const LoadoutSets::Entry& HeldIn(int slot) {
    return PreWarPanel::instance->loadoutSets.at(PreWarPanel::instance->curSetsIndex).Pocket(slot);
}

} // namespace

void ItemScrollView::showEquipped() const {
    for (const Button* button : WeaponShop::instance->WeaponBtn) {
        bool held = false;
        // One slot holding the weapon is enough. The button's object must bear the weapon's name
        // for this to match.
        for (int slot = 0; slot < LoadoutSets::kSlots; ++slot)
            held |= HeldIn(slot) && HeldIn(slot)->name == button->Self().name;
        button->Self().Find("Equipped")->SetActive(held);
        button->Self().Find("Price")->SetActive(!held);
    }
}

void ItemScrollView::GoToItemOf(int slot) {
    WeaponShop& shop = *WeaponShop::instance;
    const LoadoutSets::Entry& held = HeldIn(slot);
    for (int index = 0; index < std::ssize(shop.WeaponBtn); ++index) {
        // A filled slot is looked up by name, an empty one by its fixed index.
        if (held ? held->name == shop.NameOf(index) : index == kItemOfEmptySlot.at(slot)) {
            CenterOnItem(RectOf(*shop.WeaponBtn[index]));
            shop.OnWeaponBtnDown(index);
        }
    }
}

void ItemScrollView::CenterOnItem(const RectTransform& target) {
    const auto middleOf = [this](const RectTransform& rect) {
        // Both middles are expressed in this widget's space, so they can be subtracted.
        return GetWorldPointInWidget(RectOf(*this), GetWidgetWorldPoint(rect));
    };
    const Vec2 away = middleOf(scrollRect->Viewport()) - middleOf(target);
    const Vec2 travel = scrollRect->Content().Size() - scrollRect->Viewport().Size();
    const Vec2 from = scrollRect->NormalizedPosition();
    Vec2 to = from;
    // A target 100 to the right with 400 of travel moves the position from 0.5 to 0.75. Clamping
    // leaves items near an end off centre, and an axis without travel keeps its position, which
    // avoids a division by 0.
    for (const int axis : {0, 1})
        if (travel[axis] > 0)
            to[axis] = Clamp(from[axis] - away[axis] / travel[axis], 0, 1);
    // Stops an earlier scroll, which would otherwise set the position in turn with this one.
    Tween::KillAllOf(this);
    Tween::To(this, from, to, kScrollTime, [this](Vec2 now) { scrollRect->SetNormalizedPosition(now); }).Unscaled();
}

} // namespace Drevolt
