// The battle's HUD. It is a passive display: the soldier, the capture points and the player's controller push values
// into it. It is shown while the player lives.
#pragma once

#include <array>

#include "engine/scene/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/touch_controls.h"

namespace Drevolt {

class AudioList;
class Unit;
class Weapon;

class OperatingInterface : public Component {
public:
    /// One bar for a set without large gear, and one for each gear pocket that large gear can lie in.
    static constexpr int kWeaponBars = 4;
    static constexpr int kPockets = 5;
    static constexpr int kRankedRows = 20; ///< and one more for the player
    static constexpr Vec2 kFireButtonSize{100, 99.6f};

    struct UIMode {
        Ref<Object> ui;
        bool toggle = false; ///< shown in this mode
    };
    using Mode = std::vector<UIMode>;

    struct WeaponBar {
        Ref<Object> object;
        std::array<Ref<Image>, kPockets> WeaponsImg; ///< each is a child of its pocket's button
        std::array<Ref<Label>, kPockets> WeaponsInfo;
        std::array<Ref<Object>, kPockets> WeaponsHl;
    };

    struct RankRow {
        Ref<Label> ScoreRankName, ScoreRankKills, ScoreRankScore;
        Ref<Image> ScoreRankLevelIcon;
    };

    static inline Ref<OperatingInterface> instance;

    Ref<Label> health;
    Ref<Image> hp;
    Ref<AudioList> PlayerAudioGroup1, PlayerAudioGroup2; ///< healing, resupply
    Ref<Image> carHpBg, carHp;
    Ref<Image> ProcessImg; ///< the capture ring; its parent is its track
    Ref<Image> Hitmarker2; ///< the dot in the middle of the screen
    Ref<Label> KillReport;
    Ref<Label> WeaponName, WeaponAmmo;
    std::array<WeaponBar, kWeaponBars> WeaponLayoutType;

    Ref<TouchPad> touchPad;
    Ref<TouchButton> Fire1, Sprint, CrouchBtn, UseBtn, AimBtn, ViewBtn, rankBtn;
    Ref<RectTransform> Reload, Fire2, Jump, Crouch, Use, Fire11, Joystick;
    std::array<Sprite, 3> SeatIcon; ///< a driver's seat, any other, getting out
    /// On foot; then for a pilot, a passenger, a driver and a gunner.
    Mode NormalMode, TankMode, CarMode, DriverMode, GunnerMode;

    Ref<Object> ScoreRankPanel;
    std::array<RankRow, kRankedRows + 1> rankRows;
    Ref<Label> playerScoreRank;

    static std::string PocketButtonName(int bar, int pocket);
    /// What follows the player's name in a list of names.
    static const char* OwnNameSuffix();

    void Open() { canvas->SetEnabled(true); }
    void Close() { canvas->SetEnabled(false); }
    static void ApplyMode(const Mode& mode);
    void LoadUserSetting();

    void UpdateHpUI(float amount);
    void PlayerSeGroup1();
    void PlayerSeGroup2();
    void ReportKill(const std::string& line);

    void ShowWeaponBar(int bar);
    void ClearPocket(int pocket);
    void ShowPocket(const Weapon& weapon, const Sprite& picture);
    /// Its name, its pocket's frame and the aim button; null for empty hands.
    void ShowHeldWeapon(const Weapon* weapon);
    /// Refreshes the count on the weapon's pocket, and gives that text.
    std::string UpdateUI(const Weapon* weapon);

    void OpenCarUI(float amount, bool cancelCoroutine);
    void CloseCarUI(bool cancelCoroutine);
    void UpdateCarUI(float amount) { carHp->fillAmount = amount; }
    /// Shows the vehicle bar for a moment.
    void DoAnimation(float amount);

    void OpenProcessUI() { ProcessImg->Self().Parent()->SetActive(true); }
    void CloseProcessUI() { ProcessImg->Self().Parent()->SetActive(false); }
    void UpdateProcessUI(float amount, int owner);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void ShowCarBar(bool shown, bool cancelCoroutine);
    Routine FlashCarBar(float amount);
    void ShowRanking();

    Ref<Canvas> canvas;
    RoutineHandle UIAnimation;
    Tween killFade_;
};

} // namespace Drevolt
