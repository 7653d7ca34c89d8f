// The five bars. A figure is green when an upgrade or a part has improved it.
#include <fmt/format.h>
#include <numeric>

#include "combat/projectiles/bullet.h"
#include "engine/scene/tween.h"
#include "menus/shop/weapon_shop.h"

namespace Drevolt {
namespace {

// Sliding time shared by all bars.
constexpr float kSlideTime = 0.25f; ///< s
// Where the bars end.
constexpr float kFullRate = 20;    ///< shots a second
constexpr float kFullClip = 35;    ///< rounds
constexpr float kFullRange = 2000; ///< m
constexpr float kWorstRecoil = 2;
constexpr float kFullPower = 120;

constexpr float kHighSpeedRange = 1.2f, kCompensatedRecoil = 0.8f;
// Also the floor that keeps the rate finite: when upgrades cancel the whole cycle, the division is
// by 1/60 and gives 60 shots a second.
constexpr float kShortestCycle = 1 / 60.0f; ///< s; a weapon that needs no cooling fires once a frame

// Earlier slides of the bar are stopped first, or quick changes of selection would leave several
// of them writing to it at once. The slide starts from the bar's current value and holds a
// reference to the bar, which must outlive it.
void Slide(Slider& bar, float min, float max, float value) {
    Tween::KillAllOf(&bar);
    bar.SetRange(min, max);
    Tween::To(&bar, bar.Value(), value, kSlideTime, [&bar](float now) { bar.SetValue(now); }).Unscaled();
}

void ShowFigure(const Slider& bar, const std::string& figure, bool improved) {
    bar.Self().Find("Value")->Get<Label>()->SetText(improved ? "<color=#1CFF00>" + figure + "</color>" : figure);
}

std::string OneDecimal(float value) { return fmt::format("{:.1f}", value); }

// Sums the first `level` steps: with steps 1, 2, 3 and so on, level 2 gives 3 and level 0 gives
// zero. The level must lie between 0 and kTopLevel, as LevelOf guarantees.
template <class T> T GainedBy(int level, const std::array<T, WeaponShop::kTopLevel>& steps) {
    return std::accumulate(steps.begin(), steps.begin() + level, T{});
}

} // namespace

void WeaponShop::ShowStatistics() const {
    const int level = LevelOf(curIndex);
    ShowFireRate(level);
    ShowAmmunition();
    ShowRange();
    ShowRecoil(level);
    ShowPower(level);
}

void WeaponShop::ShowFireRate(int level) const {
    const Weapon::Configuration& tuning = CurrentTuning();
    // Filling time counts towards the cycle only for weapons without succession.
    const float cycle = tuning.CoolingTime + (tuning.succession ? 0 : tuning.FillingTime);
    const auto rateAt = [&](int upgrades) {
        return 1 / std::max(cycle - GainedBy(upgrades, tuning.LvSpeedAdd), kShortestCycle);
    };
    Slide(*ColdDown, ColdDown->Min(), kFullRate, rateAt(0));
    Slide(*ColdDownADD, ColdDown->Min(), kFullRate, rateAt(level));
    ShowFigure(*ColdDown, OneDecimal(rateAt(level)), level > 0);
}

void WeaponShop::ShowAmmunition() const {
    const Weapon::Configuration& tuning = CurrentTuning();
    const int expansion = WeaponParts::FittedIn(WeaponParts::kMagazine, CurrentName()).expansion;
    // A negative expansion means that no magazine part is fitted, and must not be used as an
    // index.
    const Int2 extra = expansion >= 0 ? tuning.ExpansionLevel[expansion] : Int2{};
    // The bar shows the plain magazine; the part's rounds appear only in the figure. A magazine of
    // 30 with 10 extra reads 40 while the bar stays at 30.
    Slide(*Ammo, Ammo->Min(), kFullClip, float(tuning.Magazine));
    ShowFigure(*Ammo, fmt::format("<size=40>{}</size>/{}", tuning.Magazine + extra.x, tuning.SpareMagazines + extra.y),
               expansion >= 0);
}

void WeaponShop::ShowRange() const {
    const Template& projectile = CurrentTuning().bulletAsset;
    const bullet* shot = projectile ? projectile.Inspect().Get<bullet>() : nullptr;
    // Items without a projectile that carries a bullet have no range to work out, so the bars and
    // figure stay as they were.
    if (!shot)
        return;
    // Range is speed times lifetime: 500 m/s for 2 s is 1000 m, or 1200 m with the faster bullet.
    const float range = shot->parameter.velocity * shot->parameter.survivalTime;
    const bool faster = WeaponParts::IsFitted("HighSpeedBullet", CurrentName());
    const float fitted = faster ? range * kHighSpeedRange : range;
    Slide(*Reload, 0, kFullRange, range);
    Slide(*ReloadPartsADD, 0, kFullRange, fitted);
    ShowFigure(*Reload, OneDecimal(fitted), faster);
}

// Less recoil must look better, so the scale is turned round: values are negated on a range from
// -2 to 0. A recoil of 0.5 sits at -0.5, three quarters of the way along, and reads 1.5. The
// compensator scales what the upgrades leave, so its effect comes after theirs.
void WeaponShop::ShowRecoil(int level) const {
    const Weapon::Configuration& tuning = CurrentTuning();
    const float upgraded = tuning.recoil - GainedBy(level, tuning.LvStabilityAdd);
    const float fitted = WeaponParts::IsFitted("Compensator", CurrentName()) ? upgraded * kCompensatedRecoil : upgraded;
    Slide(*Kick, -kWorstRecoil, 0, -tuning.recoil);
    Slide(*KickADD, -kWorstRecoil, 0, -upgraded);
    Slide(*KickPartsADD, -kWorstRecoil, 0, -fitted);
    ShowFigure(*Kick, OneDecimal(kWorstRecoil - fitted), level > 0);
}

void WeaponShop::ShowPower(int level) const {
    // Base power comes from the weapon's own component, while the upgrade steps come from its
    // tuning.
    const int power = Weapons[curIndex]->Get<PowerValue>()->Power;
    const int upgraded = power + GainedBy(level, CurrentTuning().LvDamgeAdd);
    Slide(*Power, 0, kFullPower, float(power));
    Slide(*PowerADD, 0, kFullPower, float(upgraded));
    ShowFigure(*Power, std::to_string(upgraded), level > 0);
}

} // namespace Drevolt
