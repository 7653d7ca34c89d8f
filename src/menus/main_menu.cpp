// Opening the menu, and what its screens share.
#include "menus/main_menu.h"

#include "core/flow/system_core.h"
#include "core/match/name_generator.h"
#include "core/progress.h"
#include "core/units/skins.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/display.h"
#include "engine/platform/preferences.h"
#include "menus/coin_shop.h"
#include "menus/loadout/loadout_sets.h"
#include "menus/profile_panels.h"
#include "menus/screen_events.h"
#include "player/hud/control_layout.h"
#include "services/ads/rewards.h"
#include "services/host_activity.h"

namespace Drevolt {
namespace {

constexpr int kMenuFrameRate = 30, kBattleFrameRate = 60;
constexpr float kNetworkNoticeTime = 3; ///< s
constexpr const char* kChineseFirstName = "狙神001";

} // namespace

void MainMenu::OnCreate() {
    menu = this;
    LoadoutSets::PrepareForMenu();
    // The host app addresses these two by name, so the strings must stay equal to what it sends.
    HostActivity::Receive(*this, "ShowTolvLoginUi", [this](const std::string& text) { ShowTolvLoginUi(text); });
    HostActivity::Receive(*this, "DissTolvLoginUi", [this](const std::string& text) { DissTolvLoginUi(text); });
    // Every screen of the menu then shows the player's own progress in place of the defaults.
    Preferences::ReadLate().Subscribe(this, [] { Scenes::Load(kMenuScene); });
}

void MainMenu::OnEnable() {
    // The pending flag is only read here, so the panel appears again at each enabling while it
    // remains 1.
    if (Preferences::GetInt(Progress::kLevelUpPending) == 1)
        levelUpPanel->Self().SetActive(true);
}

void MainMenu::OnStart() {
    Time::SetScale(1);
    // The cover stays up for 1.5 seconds while the rest of OnStart carries on beneath it.
    StartRoutine(ShowCover());
    // Has to be known before GetNewName below, which picks the first name by language.
    ZH = Device::IsChinese();
    if (const std::string name = Progress::PlayerName(); name.empty()) {
        SetNamePanel->SetActive(true);
        // The suggested name is saved at once, so a player who closes the panel without typing
        // still has one.
        GetNewName();
    } else {
        NameInput->Get<InputField>()->SetText(name);
    }
    Display::SetVerticalSync(false);
    Display::SetTargetFrameRate(kMenuFrameRate);
    CreateViews();
    NameBtn->clicked.Subscribe(this, [this] { SetNamePanel->SetActive(true); });
    UpdateCoinTextHandler.Emit();
    LayOutPanel->Init();
    ShowSkinInUse();
}

void MainMenu::OnDestroy() {
    // OnStart lowered the rate to 30 for the menu; leaving raises it to 60 for the battle.
    Display::SetTargetFrameRate(kBattleFrameRate);
    // Drops the menu's own references; a texture lives on as long as a camera or image still
    // shares it.
    renderTexture = WeaponRenderTexture = nullptr;
}

Routine MainMenu::ShowCover() {
    LoadingObj->SetActive(true);
    co_await WaitSeconds(kCoverTime);
    LoadingObj->SetActive(false);
}

void MainMenu::CreateViews() {
    // Each camera draws into a texture instead of the screen, and images show that texture. The
    // soldier's view serves up to three images from one camera. Cameras and images are tested one
    // by one because a scene may leave some out.
    renderTexture = Texture::Target(kViewSize);
    WeaponRenderTexture = Texture::Target(kWeaponViewSize);
    if (UICamera)
        UICamera->target = renderTexture;
    if (GunCamera)
        GunCamera->target = WeaponRenderTexture;
    for (Image* image : {rawImage, rawImage2, rawImage3})
        if (image)
            image->sprite = renderTexture;
    if (GunImage)
        GunImage->sprite = WeaponRenderTexture;
}

void MainMenu::OnFrame() {
    ForwardBackKey();
    // IsSaving tells whether progress can be stored, not whether a write is running, hence the
    // negation.
    if (savingNotice)
        savingNotice->SetActive(!Preferences::IsSaving());
}

void MainMenu::ShowWarn(std::string_view text) {
    WarnText->SetText(text);
    WarnText->Self().Parent()->SetActive(true);
}

void MainMenu::showNetworkTips() {
    if (NetworkPanel)
        NetworkPanel->SetActive(true);
    // The wait runs as a routine, so the caller continues at once and the panel goes away by
    // itself after three seconds.
    StartRoutine(CheckNetworkTimeOut());
}

Routine MainMenu::CheckNetworkTimeOut() {
    co_await WaitSeconds(kNetworkNoticeTime);
    if (NetworkPanel)
        NetworkPanel->SetActive(false);
}

void MainMenu::GetNewName() {
    InputField& field = *NameInput->Get<InputField>();
    field.SetText(ZH ? kChineseFirstName : SystemCore::instance->Get<NameGenerator>()->Next());
    // Saved explicitly from the field, so the stored name is the text the player sees there.
    onNameEdit(field.Text());
}

void MainMenu::onNameEdit(std::string_view text) { Preferences::SetString(Progress::kPlayerName, text); }

void MainMenu::ShowSkinInUse() { localPlayerWatchManSkin->SetSkin(Progress::ChosenSkin(0)); }

void MainMenu::OnCoinLableBtnClick() {
    coinShop->Self().SetActive(true);
    coinShop->UpdateShopCoinText();
}

// The tap adds no coins; OnCoinLableBtnAdOver does, 50 at a time.
void MainMenu::OnCoinMenuAdsClick() { ScreenEvents::AskForReward(kMenuCoinsReward, &SendToAndroid::Buy1); }

void MainMenu::OnCoinLableBtnAdOver(const std::string&) { AddCoins(kAdReward); }

void MainMenu::MoreFunBtnClick() { HostActivity::SendItemInfo(HostActivity::kMoreGames); }
void MainMenu::showYinsiDialog() { HostActivity::SendItemInfo(HostActivity::kPrivacyDialog); }

void MainMenu::ForwardBackKey() {
    // The menu does nothing of its own with the back key and leaves the response to the host app.
    if (Input::KeyWentDown(Input::kBackKey))
        HostActivity::SendItemInfo(HostActivity::kBackKey);
}

} // namespace Drevolt
