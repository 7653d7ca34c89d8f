/*
 * Loads the battle's sets once, lets a button or a card choose among them, and deploys with the
 * chosen one. Both routes end in PredefinedSets, which records the index that Confirm and
 * OnDeployClick later read through presets(). The static Open and Close go through the instance
 * and switch the score panel as well, while OpenPanel and ClosePanel handle the canvas, its sound
 * and the minimap.
 */
#include "menus/loadout/pre_sets_panel.h"

#include "core/flow/system_core.h"
#include "core/match/settlement_interface.h"
#include "core/units/unit.h"
#include "menus/loadout/weapon_custom_panel.h"
#include "player/hud/minimap.h"
#include "player/player_input.h"
#include "services/ad_coordinator.h"
#include "services/send_to_android.h"

namespace Drevolt {
namespace {

using namespace LoadoutSets;

void AnnounceScreen(int hostEvent) {
    if (AdCoordinator::_instance)
        AdCoordinator::_instance->showControlInterstitialAdsA();
    SendToAndroid::SendToAndroidWithItemInfo(hostEvent);
}

void ShowScorePanel(bool shown) {
    if (SettlementInterface::instance)
        SettlementInterface::instance->ScorePanel->SetActive(shown);
}

} // namespace

void SetsItem::SlotView::Show(const Entry& entry) const {
    picture->sprite = entry ? entry->image : Sprite();
    name->SetText(entry ? entry->name : "");
}

void SetsItem::OnStart() {
    GetButton->clicked.Subscribe(this, [this] { OnBtnClick(); });
}

void SetsItem::OnBtnClick() { PreSetsPanel::instance->PredefinedSets(Index); }

void SetsItem::SetSets(const Set& set) {
    SetsName->SetText(ShownName(set));
    Primary.Show(set.primary);
    Secondary.Show(set.secondary);
    // WideGearSlot answers kSlots when no gear is large, and then the three ordinary gear views
    // are used.
    const int wide = WideGearSlot(set);
    LargeGear.group->SetActive(wide != kSlots);
    Gear2.group->SetActive(wide == kSlots);
    Gear3.group->SetActive(wide == kSlots);
    if (wide == kSlots) {
        Gear1.Show(set.gear1);
        Gear2.Show(set.gear2);
        Gear3.Show(set.gear3);
        return;
    }
    LargeGear.Show(set.Pocket(wide));
    // Finds the first filled gear slot other than the wide one. With the large entry in gear 1 and
    // gear 2 empty, Gear1 shows gear 3; if nothing is found, the null entry blanks it.
    Entry beside;
    for (int slot = kGear1; slot < kSlots && !beside; ++slot)
        beside = slot == wide ? nullptr : set.Pocket(slot);
    Gear1.Show(beside);
}

void PreSetsPanel::OnCreate() {
    instance = this;
    canvas = Get<Canvas>();
}

void PreSetsPanel::OnStart() {
    Open();
    Init();
    Close();
    // OpenPanel has just set the flag, so it is cleared again to keep IsOpenPanel false until a
    // real opening.
    isOpen = false;
}

void PreSetsPanel::OnFrame() {
    if (PlayerInput::instance && !PlayerInput::instance->unit->WhetherDead)
        waitNotice->SetActive(false);
}

void PreSetsPanel::Init() {
    for (int index = 0; index < kBattleSets; ++index) {
        // The custom set's button also opens the editor, whereas its card merely selects the set.
        WeaponSetsBtn[index]->clicked.Subscribe(this, [this, index] {
            PredefinedSets(index);
            if (index == kCustomSet)
                customPanel->Self().SetActive(true);
        });
        AllPresets[index] = LoadForBattle(index);
        UseUpTrials(AllPresets[index]);
        setsItems[index]->SetSets(AllPresets[index]);
    }
    PredefinedSets(0);
}

void PreSetsPanel::PredefinedSets(int index) {
    curPresets = index;
    for (int other = 0; other < kBattleSets; ++other) {
        WeaponSetsBtn[other]->Self().Find("highlight")->SetActive(other == index);
        setsItems[other]->HighLight->SetActive(other == index);
    }
    SetsName->SetText(ShownName(presets()));
    // Computed at selection time, so after an edit of the chosen set this must run again, as
    // WeaponCustomPanel::OnSelectDoneBtn makes it do.
    deployButton->interactable = presets().primary != nullptr;
}

void PreSetsPanel::Open() {
    instance->OpenPanel();
    ShowScorePanel(false);
}

void PreSetsPanel::Close() {
    instance->ClosePanel();
    ShowScorePanel(!SystemCore::instance->LoneWolfMode && !SystemCore::instance->DeathRaceMode);
}

void PreSetsPanel::OpenPanel() {
    // Set ahead of the early return, so a canvas that is already on still counts as opened.
    isOpen = true;
    if (canvas->IsEnabled())
        return;
    AnnounceScreen(SendToAndroid::Instance().UpgradeScene);
    MinimapManager::MoveToPreSetPanel();
    canvas->SetEnabled(true);
    audioSource->SetEnabled(true);
}

void PreSetsPanel::ClosePanel() {
    if (!ItemEmpty.empty())
        Confirm();
    MinimapManager::MoveToUpperRight();
    canvas->SetEnabled(false);
    audioSource->SetEnabled(false);
}

// The exchange empties ItemEmpty while handing it over, so the next close doesn't place the same
// choice again.
void PreSetsPanel::Confirm() { Place(presets(), std::exchange(ItemEmpty, ""), presetsItemInfo); }

void PreSetsPanel::OnDeployClick() {
    AnnounceScreen(SendToAndroid::Instance().GameScene);
    if (!presets().primary)
        return;
    PlayerInput::instance->HidePreSetUI();
    waitNotice->SetActive(true);
    // The flag is spent by the first deploy even if no BGMManager exists at that moment.
    if (std::exchange(FirstClose, false) && BGMManager::instance)
        BGMManager::instance->RandomPlayBattleStartBGM();
}

} // namespace Drevolt
