/*
 * Turns the tabs, toggles and steps into calls on the shop, and redraws the controls around it
 * when the shop answers. Opening the screen or changing a tab picks the shelves and sends the list
 * to the slot's item; the selection comes back through the shop's redrawn signal, which runs
 * Refresh. Whether the parts are open is not stored but read from the four slot toggles each time,
 * so those toggles also decide how the next item is selected.
 */
#include "menus/shop/shop_screen.h"

#include "engine/platform/texts.h"
#include "menus/loadout/pre_war_panel.h"
#include "menus/main_menu.h"
#include "menus/presentation.h"

namespace Drevolt {

void ShopScreen::OnCreate() {
    for (int slot = 0; slot < std::ssize(slotTabs); ++slot)
        slotTabs[slot]->changed.Subscribe(this, [this, slot](bool on) {
            if (on)
                ShowSlot(slot);
        });
    for (Toggle* slot : shop->SlotToggles())
        slot->changed.Subscribe(this, [this](bool on) {
            if (on) // the parts take the list's place until they are left
                shop->SetLastPanel(&list->Self());
            // Runs for a toggle going off as well, so closing the last open slot selects the same
            // item again as a plain weapon.
            ShowPartsOf(shop->curIndex);
        });
    descriptionToggle->changed.Subscribe(this, [this](bool) { Refresh(); });
    shop->redrawn.Subscribe(this, [this] { Refresh(); });
}

void ShopScreen::Open(int slot) {
    PreWarPanel::instance->Self().SetActive(false);
    Self().SetActive(true);
    MainMenu::menu->menuRun->WeaponShow();
    HideCrowdedOutTab();
    // A tab that is already on would not change when set on again, so its slot is shown directly;
    // otherwise the tab's own signal leads to ShowSlot.
    if (slotTabs.at(slot)->IsOn())
        ShowSlot(slot);
    else
        slotTabs[slot]->SetOn(true);
}

void ShopScreen::Back() {
    if (OpenPartSlot() == WeaponParts::kSlots)
        shop->Leave();
    else
        shop->OpenLastPanel();
}

/// Whatever was put into the slot that large gear takes up would be thrown out again at once.
void ShopScreen::HideCrowdedOutTab() const {
    PreWarPanel& panel = *PreWarPanel::instance;
    const int crowdedOut = LoadoutSets::MakeRoomForLargeGear(panel.loadoutSets[panel.curSetsIndex], panel.curSetsIndex);
    // Each tab is set, not just the crowded-out one, so a tab hidden at an earlier opening returns
    // once its slot is free.
    for (int slot = 0; slot < std::ssize(slotTabs); ++slot)
        slotTabs[slot]->Self().SetActive(slot != crowdedOut);
}

void ShopScreen::ShowSlot(int slot) {
    for (const Shelf& shelf : shelves)
        for (Object* piece : {shelf.heading, shelf.grid})
            piece->SetActive(shelf.slot == std::min<int>(slot, LoadoutSets::kGear1));
    descriptionToggle->SetOn(false);
    shop->SetSlot(slot);
    list->showEquipped();
    list->GoToItemOf(slot);
}

WeaponParts::Slot ShopScreen::OpenPartSlot() const {
    const auto toggles = shop->SlotToggles();
    // With no toggle on, the search stops at the end and the distance is 4, which is kSlots.
    return WeaponParts::Slot(std::ranges::find_if(toggles, &Toggle::IsOn) - toggles.begin());
}

void ShopScreen::ShowPartsOf(int index) {
    const WeaponParts::Slot slot = OpenPartSlot();
    if (slot == WeaponParts::kSlots)
        return shop->OnWeaponBtnDown(index);
    shop->OnWeaponBtnDownForPart(index);
    shop->InitPartsEquippedUI();
    shop->SelectParts(std::string(WeaponParts::FittedIn(slot, shop->CurrentName()).name));
}

void ShopScreen::StepWeapon(int step) {
    std::vector<int> usable;
    for (const Shelf& shelf : shelves)
        if (shelf.slot == ShelfOf(shop->curIndex).slot)
            std::ranges::copy_if(shelf.items, back_inserter(usable), [this](int item) { return shop->IsUsable(item); });
    const auto place = std::ranges::find(usable, shop->curIndex) - usable.begin();
    // Adding the size keeps a step back from going negative: with 3 usable items, place 0 and step
    // -1 give (0 - 1 + 3) % 3 = 2, the last one.
    const int next = usable[(place + step + std::ssize(usable)) % std::ssize(usable)];
    list->CenterOnItem(RectOf(*shop->WeaponBtn[next]));
    ShowPartsOf(next);
}

void ShopScreen::FitPart() {
    shop->PartsUse();
    shop->OnWeaponBtnDown(shop->curIndex);
}

const ShopScreen::Shelf& ShopScreen::ShelfOf(int index) const {
    return *std::ranges::find_if(shelves, [&](const Shelf& shelf) { return std::ranges::count(shelf.items, index); });
}

void ShopScreen::Refresh() {
    const Shelf& shelf = ShelfOf(shop->curIndex);
    itemName->SetText(shop->CurrentName());
    itemKind->SetText(Texts::Get(shelf.caption));

    const bool inParts = OpenPartSlot() != WeaponParts::kSlots;
    for (Object* object : forWeapons)
        object->SetActive(!inParts);
    for (Object* object : forParts)
        object->SetActive(inParts);
    ShowPartOffer();

    const bool isGun = shelf.slot < LoadoutSets::kGear1;
    const bool showsBars = isGun && !descriptionToggle->IsOn();
    descriptionToggle->Self().SetActive(isGun && !inParts);
    shop->SetWeaponInfo(showsBars);
    partsPanel::instance->Self().SetActive(showsBars && shop->IsUsable(shop->curIndex));
}

void ShopScreen::ShowPartOffer() const {
    const WeaponParts::Part* part = WeaponParts::Named(shop->curSelectPartsName);
    // A fitted optic can be the current part while the magazine slot is open, so the slots are
    // compared. With the parts closed nothing matches, and both buttons stay hidden.
    const bool chosen = part && part->slot == OpenPartSlot();
    const bool bought = chosen && WeaponParts::IsBought(part->name, shop->CurrentName());
    shop->partsEuipBtn->Self().SetActive(bought);
    shop->partsBuyBtn->Self().SetActive(chosen && !bought);
    if (!chosen)
        return;

    // Stepping to another weapon can leave a slot open that this one cannot fill; the part is then
    // shown but not for sale, and the note on the mount replaces its text.
    const bool offered = shop->SlotToggles()[part->slot]->interactable;
    shop->partsBuyBtn->interactable = offered;
    if (const auto price = shop->PartsPrice.find(part->name); price != shop->PartsPrice.end())
        shop->partsBuyBtn->Self().Child(0).Get<Label>()->SetText("<sprite=15> " + std::to_string(price->second));
    const std::string key = offered ? "PartInfo/" + shop->curSelectPartsName : "Shop/NoMount";
    partInfo->SetText(Texts::Has(key) ? Texts::Get(key) : "");
}

} // namespace Drevolt
