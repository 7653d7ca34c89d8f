// The player's HUD. It is a passive display: the soldier, the capture points and the controller push values into it.
#pragma once

#include "core/world/props.h"
#include "engine/scene/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace Drevolt {

class Weapon;

class OperatingInterface : public Component {
public:
    /// Whether a control shows in one kind of seat.
    struct UIMode {
        Ref<Object> ui;
        bool toggle = false;
    };
    using Mode = std::vector<UIMode>;

    static inline Ref<OperatingInterface> instance;

    Ref<Canvas> canvas;
    Ref<Label> health;
    Ref<Image> hp;
    Ref<AudioList> PlayerAudioGroup1, PlayerAudioGroup2; ///< healing and resupply
    Ref<Image> ProcessImg;                               ///< the capture ring
    Ref<Label> KillReport;
    Mode NormalMode, TankMode, CarMode, DriverMode, GunnerMode;

    // Four weapon bars: one without large gear, and one for each pocket that it can be in. Each list is by pocket.
    Refs<Object> WeaponLayoutType;
    Refs<Image> WeaponsImg, WeaponsImg1, WeaponsImg2, WeaponsImg3;
    Refs<Label> WeaponsInfo, WeaponsInfo1, WeaponsInfo2, WeaponsInfo3;
    Ref<Label> WeaponName, WeaponAmmo;

    void Open() { canvas->SetEnabled(true); }
    void Close() { canvas->SetEnabled(false); }
    void UpdateHpUI(float amount);
    void PlayerSeGroup1() { PlayerAudioGroup1->AudioPlay(); }
    void PlayerSeGroup2() { PlayerAudioGroup2->AudioPlay(); }
    static void ApplyMode(const Mode& mode);

    void ShowWeaponBar(int layout);
    void ClearPocket(int pocket);
    void ShowPocket(const Weapon& weapon, const Sprite& picture);
    /// Writes a weapon's rounds into its pocket on the bars, and returns the text for `WeaponAmmo`.
    std::string UpdateUI(const Weapon* weapon);

    void OpenProcessUI() { ProcessImg->Self().SetActive(true); }
    void CloseProcessUI() { ProcessImg->Self().SetActive(false); }
    void UpdateProcessUI(float amount, int owner);

    /// Shows a line of the kill feed, and lets it fade.
    void ReportKill(const std::string& line);
    /// What follows the player's own name in a list of names.
    static const char* OwnNameSuffix();

private:
    void OnCreate() override;
    void SetPocketPicture(int pocket, const Sprite& picture);
    void SetPocketText(int pocket, const std::string& text);

    Tween killFade_;
};

} // namespace Drevolt
