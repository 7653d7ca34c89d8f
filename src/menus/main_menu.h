// The coordinator of everything that happens between two battles: it keeps the match options, starts the match, and
// owns what the menu's screens share.
#pragma once

#include <optional>

#include "engine/render/camera.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"

namespace Drevolt {

class ButtonLayOutPanel;
class CoinShop;
class LevelUpPanel;
class LocalPlayerWatchManSkin;
class MenuRun;

class MainMenu : public Component {
public:
    using UpdateCoinTextJob = Signal<>;

    static constexpr float kCoverTime = 1.5f; ///< s
    static constexpr Int2 kViewSize{1280, 720}, kWeaponViewSize{1120, 480};
    static constexpr int kHighestVictoryScore = 9999;
    static constexpr int kAdReward = 50; ///< coins

    static inline Ref<MainMenu> menu;

    /// Refreshes every coin label. Whoever changes the balance emits it.
    UpdateCoinTextJob UpdateCoinTextHandler;

    // The match options.
    Ref<Toggle> assaultModeToggle, nightModeToggle;
    Ref<InputField> victoryScoreInput;
    Ref<Slider> numberActorsInput;
    Ref<Slider> botBalanceSlider; ///< team 1's share of the bots
    std::string currMapName = "winterland";

    // A start under way.
    Ref<Object> inputShield; ///< covers the menu until the start succeeds or fails
    Ref<Label> OnlineState;  ///< the status line; its parent is the panel around it
    Ref<Object> statusDismissal;
    std::string levelName;                 ///< what matchmaking loads
    float Timer = 0;                       ///< of matchmaking, in steps
    float step0 = 0, step1 = 0, step2 = 0; ///< how long connecting, matching and entering take
    bool ZH = false;
    bool canOnline = false;

    Ref<Object> MenuPanel, SetNamePanel, NameInput, NetworkPanel, LoadingObj;
    Ref<Object> savingNotice; ///< shown while progress cannot reach the disk
    Ref<Object> TolvLoginUI; ///< the store account's login panel
    Ref<Label> WarnText;     ///< its parent is the toast
    Ref<Button> NameBtn;     ///< its first child shows the name
    Ref<CoinShop> coinShop;
    Ref<LevelUpPanel> levelUpPanel;
    Ref<ButtonLayOutPanel> LayOutPanel;
    Ref<MenuRun> menuRun;
    Ref<LocalPlayerWatchManSkin> localPlayerWatchManSkin;

    // The views of the soldier and of the shop's weapon. Any camera or image may be missing.
    Ref<Camera> UICamera, GunCamera;
    std::shared_ptr<Texture> renderTexture, WeaponRenderTexture;
    Ref<Image> rawImage, rawImage2, rawImage3, GunImage;

    void SetCaptureFlagMode() { SetMode(Mode::CaptureFlag); }
    void SetLoneWolfMode() { SetMode(Mode::LoneWolf); }
    void SetDeathRaceMode() { SetMode(Mode::DeathRace); }
    void SetCustomBattles() { SetMode(Mode::Custom); }
    void SelectMap(std::string name);
    void SetOnline(bool value);
    /// Nothing when the field is empty, zero or too large.
    std::optional<int> VictoryScore() const;
    /// The bots of team 0 and of team 1, as the options stand.
    Int2 TeamSizes() const;

    /// Starts on the chosen map, if the network answers.
    void StartSelevtLevel();
    /// Starts without refilling gear; offline also without the probe and the loading screen.
    void StartLevel(std::string level);
    /// Takes the result of the online probe, and plays at matchmaking.
    void OnlineMode(bool reachable);
    /// Ends a pending start.
    void ShowConnectionFailure(std::string_view message);
    /// Calls off a start that waits on the network, and gives the menu back.
    void CancelStart();

    void ShowWarn(std::string_view text);
    void showNetworkTips();

    void GetNewName();
    static void onNameEdit(std::string_view text);
    /// Dresses the soldier in the stored skin.
    void ShowSkinInUse();

    void OnCoinLableBtnClick();
    static void OnCoinMenuAdsClick();
    void OnCoinLableBtnAdOver(const std::string& text);

    // To and from the host app.
    static void MoreFunBtnClick();
    static void TolvLoginUiBtn() { MoreFunBtnClick(); }
    static void showYinsiDialog(); ///< the privacy dialog
    static void ForwardBackKey();
    void ShowTolvLoginUi(const std::string&) { TolvLoginUI->SetActive(true); }
    void DissTolvLoginUi(const std::string&) { TolvLoginUI->SetActive(false); }

private:
    enum class Mode { CaptureFlag, LoneWolf, DeathRace, Custom };

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    Routine ShowCover();
    Routine CheckNetworkTimeOut();
    void CreateViews();

    void SetMode(Mode mode);
    /// False when the start is refused.
    bool BeginStart(std::string level);
    void SetPending(bool pending);
    void SaveGameSettings(int victoryScore);
    void OnlineGame();

    bool startPending_ = false;
    RoutineHandle probe_; ///< of the start under way
};

} // namespace Drevolt
