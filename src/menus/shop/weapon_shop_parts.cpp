// Choosing, buying and fitting the selected weapon's parts.
#include <fmt/format.h>

#include "engine/platform/preferences.h"
#include "engine/platform/texts.h"
#include "menus/shop/weapon_shop.h"

namespace Drevolt {

using WeaponParts::Part;

void WeaponShop::OfferParts() const {
    for (int slot = 0; slot < WeaponParts::kSlots; ++slot) {
        // Only real parts are searched, since an empty choice suits every weapon and would keep
        // each slot open. Magazines and tracer rounds have no model and pass on any weapon, so
        // just the optic and muzzle slots can be closed.
        const bool takesAny = std::ranges::any_of(WeaponParts::kAll, [&](const Part& part) {
            return part.slot == slot && WeaponParts::IsOffered(part, CurrentTuning());
        });
        SlotToggles()[slot]->interactable = takesAny;
    }
    // The buttons of a slot that takes nothing are left as they were, so its list does not lose
    // its entries.
    for (const Button* button : PartsBtn)
        if (const Part& part = *WeaponParts::Named(button->Self().name); SlotToggles()[part.slot]->interactable)
            button->Self().SetActive(WeaponParts::IsOffered(part, CurrentTuning()));
}

void WeaponShop::ShowFittedParts() {
    for (const Part& none : WeaponParts::kNone) {
        const Part& fitted = WeaponParts::FittedIn(none.slot, CurrentName());
        partsPanel::instance->ShowInSlot(fitted);
        // Parts with a model go through SelectParts, so the last of them stays current: with
        // RedDotScope and Silencer fitted it is Silencer, as the muzzle follows the optic.
        // Magazines and rounds reach the panel but do not become current here.
        if (fitted.model)
            SelectParts(std::string(fitted.name));
        else
            WeaponParts::Show(fitted, CurrentTuning()); // an optic that was tried on has hidden the iron sights
    }
}

void WeaponShop::UpdatePartBadges() const {
    for (const Button* button : PartsBtn) {
        button->Self().Find("Lock")->SetActive(!WeaponParts::IsBought(button->Self().name, CurrentName()));
    }
    for (const UpdateCurSelectParts* badges : updateCurSelectParts)
        badges->UpdateParts(CurrentName());
}

void WeaponShop::InitPartsEquippedUI() const {
    for (const Button* button : PartsBtn)
        button->Self().Find("Equipped")->SetActive(WeaponParts::IsFitted(button->Self().name, CurrentName()));
}

void WeaponShop::SelectParts(std::string name) {
    const Part* part = WeaponParts::Named(name);
    if (!part)
        return;
    // The part points into the constant tables and not into the name, so the string can be moved
    // away.
    curSelectPartsName = std::move(name);
    DescribePart(*part);
    EuipBtn->Self().SetActive(false);
    UpdatePartBadges();
    for (const Button* button : PartsBtn)
        ImageOf(*button, "hightlightbg").SetEnabled(button->Self().name == curSelectPartsName);
    WeaponParts::Show(*part, CurrentTuning());
    redrawn.Emit();
}

void WeaponShop::DescribePart(const Part& part) const {
    const bool none = WeaponParts::IsNone(part);
    WeaponName->SetText(Texts::Get(none ? "Menu/None" : fmt::format("Menu/{}", part.name)));
    BulletInfo->Self().Parent()->SetActive(!none && !part.model);
    if (part.expansion >= 0) {
        // Expansion2 reads entry 1; a pair of 10 and 30 there is shown as 10/30 after the caption.
        const Int2 extra = CurrentTuning().ExpansionLevel[part.expansion];
        BulletInfo->SetText(fmt::format("{}{}/{}", Texts::Get("BulletInfo/Expansion"), extra.x, extra.y));
    } else if (!none && part.slot == WeaponParts::kRounds) {
        BulletInfo->SetText(Texts::Get(fmt::format("BulletInfo/{}", part.name)));
    }
}

// Leaves the iron sights as they are; Show is what raises them.
void WeaponShop::CloseParts(int i) const {
    const Weapon::Configuration& models = Weapons.at(i)->parameters;
    for (const Part& part : WeaponParts::kAll)
        if (part.model && models.*part.model)
            (models.*part.model)->SetActive(false);
}

void WeaponShop::PartsBuy() {
    const auto price = PartsPrice.find(curSelectPartsName);
    if (price == PartsPrice.end())
        return;
    const Part& part = *WeaponParts::Named(curSelectPartsName);
    const bool forSale =
        WeaponParts::IsOffered(part, CurrentTuning()) && !WeaponParts::IsBought(part.name, CurrentName());
    // Pay is reached only for a part on sale, so a second tap on a bought one costs nothing. If it
    // returns false nothing is stored, and the part is just selected again.
    if (forSale && Pay(price->second))
        Preferences::SetInt(WeaponParts::BoughtKey(part.name, CurrentName()), 1);
    ReselectPart();
}

void WeaponShop::PartsUse() {
    const Part* part = WeaponParts::Named(curSelectPartsName);
    // An empty choice passes and clears its slot in Fit; for a part that is merely tried on,
    // nothing is stored.
    if (part && (WeaponParts::IsNone(*part) || WeaponParts::IsBought(part->name, CurrentName())))
        WeaponParts::Fit(*part, CurrentName());
    InitPartsEquippedUI();
    ReselectPart();
    for (Object* list : SlotLists())
        list->SetActive(false);
}

/// Selecting the weapon makes one of its fitted parts the current one.
void WeaponShop::ReselectPart() {
    // The copy has to be made before the selection: with Silencer fitted and Scope8x just bought,
    // Silencer would otherwise end up current.
    std::string remembered = curSelectPartsName;
    OnWeaponBtnDownForPart(curIndex);
    SelectParts(std::move(remembered));
    // Comes last, so that neither selection above can leave the button showing.
    UpgradeBtn->Self().SetActive(false);
}

} // namespace Drevolt
