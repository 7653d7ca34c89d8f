#include "player/hud/operating_interface.h"

#include "combat/weapons/weapon.h"
#include "core/geometry.h"
#include "engine/platform/device.h"

namespace Drevolt {
namespace {

std::string RoundsText(int loaded, int spare) {
    const std::string clip = loaded == Weapon::kEndlessClip ? "" : std::to_string(loaded);
    if (spare == Weapon::kEndlessSpare)
        return clip + "/∞";
    if (spare < 0)
        return clip;
    if (clip.empty())
        return spare == 0 ? "0" : "";
    return clip + "/" + std::to_string(spare);
}

} // namespace

void OperatingInterface::OnCreate() {
    instance = this;
    canvas = Get<Canvas>();
    Close();
}

void OperatingInterface::UpdateHpUI(float amount) {
    health->SetText("+" + std::to_string(int(std::ceil(amount))));
    hp->fillAmount = amount / Unit::kFull;
}

void OperatingInterface::ApplyMode(const Mode& mode) {
    for (const UIMode& control : mode)
        control.ui->SetActive(control.toggle);
}

void OperatingInterface::ShowWeaponBar(int layout) {
    for (int i = 0; i < int(WeaponLayoutType.size()); ++i)
        WeaponLayoutType[i]->SetActive(i == layout);
}

void OperatingInterface::SetPocketPicture(int pocket, const Sprite& picture) {
    for (const Refs<Image>* bar : {&WeaponsImg, &WeaponsImg1, &WeaponsImg2, &WeaponsImg3}) {
        bar->at(pocket)->sprite = picture;
        bar->at(pocket)->SetEnabled(bool(picture));
    }
}

void OperatingInterface::SetPocketText(int pocket, const std::string& text) {
    for (const Refs<Label>* bar : {&WeaponsInfo, &WeaponsInfo1, &WeaponsInfo2, &WeaponsInfo3})
        bar->at(pocket)->SetText(text);
}

void OperatingInterface::ClearPocket(int pocket) {
    SetPocketPicture(pocket, {});
    SetPocketText(pocket, "");
}

void OperatingInterface::ShowPocket(const Weapon& weapon, const Sprite& picture) {
    SetPocketPicture(weapon.slot, picture);
    UpdateUI(&weapon);
}

std::string OperatingInterface::UpdateUI(const Weapon* weapon) {
    if (!weapon || weapon->slot < 0 || weapon->slot >= int(WeaponsInfo.size()))
        return "";
    std::string text = RoundsText(weapon->ammo, weapon->GetSpareAmmo());
    SetPocketText(weapon->slot, text);
    return text;
}

void OperatingInterface::UpdateProcessUI(float amount, int owner) {
    if (!ProcessImg->Self().IsActiveSelf())
        return;
    ProcessImg->fillAmount = amount;
    ProcessImg->color = owner == 1   ? *Color::Parse("#D38239")
                        : owner == 0 ? *Color::Parse("#386FED")
                                     : PresetColors::GetPreset(owner);
}

void OperatingInterface::ReportKill(const std::string& line) {
    constexpr float kFadeTime = 5; ///< s
    KillReport->SetText(line);
    KillReport->color = kWhite;
    killFade_.Kill();
    killFade_ = Tween::To(this, kWhite, kClear, kFadeTime, [this](Color color) {
                    KillReport->color = color;
                }).With(Ease::InQuint);
}

const char* OperatingInterface::OwnNameSuffix() { return Device::IsChinese() ? "(你)" : "(You)"; }

} // namespace Drevolt
