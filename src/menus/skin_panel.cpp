/*
 * Runs the skin shop and dresses bodies in the chosen skin. Ownership and the choice for each side
 * live in the preferences, while the selection on the screen lives in the panel and is lost unless
 * Use stores it. Selecting only previews a skin and decides which of the use, buy and trial
 * buttons are visible. SkinSets works apart from the panel: it reads the stored choice and loads
 * the matching materials one entry at a time.
 */
#include "menus/skin_panel.h"

#include "core/progress.h"
#include "core/units/skins.h"
#include "engine/platform/preferences.h"
#include "engine/platform/texts.h"
#include "menus/main_menu.h"
#include "menus/presentation.h"
#include "menus/screen_events.h"
#include "services/ads/rewards.h"

namespace Drevolt {

void SkinPanel::OnStart() {
    FollowCoins();
    // Subscribing by the fixed count means that fewer attached buttons than skins per side throws
    // here.
    for (int skin = 0; skin < Progress::kSkinsPerSide; ++skin)
        SkinSetsBtn.at(skin)->clicked.Subscribe(this, [this, skin] { PredefinedSets(skin); });
    UseBtn->clicked.Subscribe(this, [this] { Use(); });
    BuyBtn->clicked.Subscribe(this, [this] { Buy(); });
    TrialBtn->clicked.Subscribe(this, OnTrialBtnClick);
    // The first skin of both sides is always owned. This is stored before InitSkinUI, which reads
    // the same keys to draw the locks.
    for (const int side : {0, 1})
        Preferences::SetInt(Progress::SkinUnlockKey(side, 0), 1);
    Team = Progress::SkinSide();
    InitSkinUI(true);
}

bool SkinPanel::IsOwned(int skin) const { return Preferences::GetInt(Progress::SkinUnlockKey(Team, skin)) == 1; }

// Without `select` the player's current selection is kept, which is what Buy needs after redrawing
// the locks.
void SkinPanel::InitSkinUI(bool select) {
    for (int skin = 0; skin < std::ssize(SkinSetsBtn); ++skin)
        ShowSkin(skin);
    if (select)
        PredefinedSets(Progress::ChosenSkin(Team));
}

void SkinPanel::ShowSkin(int skin) {
    const Object& button = SkinSetsBtn[skin]->Self();
    const SkinInfo& info = Info(skin);
    button.Find("SkinName")->Get<Label>()->SetText(Texts::Get(info.SkinName));
    button.Find("PriceBg/已装备")
        ->Get<Label>()
        ->SetText((Team == 0 ? "" : "<sprite=15> ") + std::to_string(info.SkinPrice));
    // The two sides use differently built buttons, so the path to the picture depends on Team.
    button.Find(Team == 0 ? "SkinImgMask/SkinImg" : "SkinImg")->Get<Image>()->sprite = info.SkinImg;
    button.Find("Lock")->SetActive(!IsOwned(skin));
}

// Stores nothing, so a locked skin can be looked at freely.
void SkinPanel::PredefinedSets(int index) {
    for (int skin = 0; skin < std::ssize(SkinSetsBtn); ++skin)
        SkinSetsBtn[skin]->Self().Find("Highlight")->SetActive(skin == index);
    MainMenu::menu->localPlayerWatchManSkin->SetSkin(index);
    Selected() = index;
    const bool owned = IsOwned(index);
    UseBtn->Self().SetActive(owned);
    BuyBtn->Self().SetActive(!owned);
    TrialBtn->Self().SetActive(!owned);
}

// Ownership is not checked here: the button is hidden for locked skins, and OnTrialAdOver relies
// on this to put on a skin that is not owned.
void SkinPanel::Use() {
    Preferences::SetInt(Progress::SkinKey(Team), Selected());
    Self().SetActive(false);
    MainMenu& menu = *MainMenu::menu;
    menu.menuRun->MenuShow();
    menu.MenuPanel->SetActive(true);
    menu.ShowSkinInUse();
}

void SkinPanel::Buy() {
    const int skin = Selected(), price = Info(skin).SkinPrice;
    // An owned skin or too few coins changes nothing, and only the redraw below takes place.
    if (!IsOwned(skin) && Progress::Count(Progress::kCoins) >= price) {
        Preferences::SetInt(Progress::SkinUnlockKey(Team, skin), 1);
        AddCoins(-price);
        // Selecting again swaps the buy and trial buttons for the use button, now that the skin is
        // owned.
        PredefinedSets(skin);
    }
    InitSkinUI(false);
}

void SkinPanel::OnTrialBtnClick() { ScreenEvents::AskForReward(kSkinTrialReward, &SendToAndroid::Buy3); }

Routine SkinSets::LoadSkin(int side, std::string folder) {
    for (const Sets& entry : SkinSetsList) {
        // Which list applies depends on whether this body's side is the one the player wears. A
        // choice beyond the end of the list throws.
        const auto& names = Progress::SkinSide() == side ? entry.materialsName : entry.materialsName2;
        handle = AssetReference<Material>(folder + names.at(Progress::ChosenSkin(side)));
        // The flag is shared with the callback, so it stays valid even if the load finishes after
        // the routine is gone.
        const auto arrived = std::make_shared<bool>(false);
        handle.LoadAsync(this, [arrived](const std::shared_ptr<Material>&) { *arrived = true; });
        // Waiting here keeps the entries in turn, since they share one handle and Asset is read
        // from it right after.
        co_await WaitUntil([&] { return *arrived; });
        for (Renderer* renderer : {entry.skinnedMesh, entry.skinnedMeshRagdoll})
            if (renderer)
                renderer->SetMaterial(handle.Asset());
    }
}

} // namespace Drevolt
