// The menu's weapon shop. An item's index is its place in `WeaponBtn`, `weaponUnlockStateInfos` and `Weapons`, and its
// button and its model both bear its name. The shop keeps no record of purchases: every action writes the preferences
// and selects the item again, which draws the whole screen from them.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "engine/ui/touch_controls.h"
#include "menus/coin_shop.h"
#include "menus/shop/parts_panel.h"

namespace Drevolt {

/// On each of the shop's models: where its power bar stands before any upgrade.
class PowerValue : public Component {
public:
    int Power = 0;
};

class WeaponShop : public CoinPanel {
public:
    static constexpr int kTopLevel = 3;
    static constexpr int kGearPrice = 30; ///< coins a piece
    static constexpr const char* kYawAxis = "WeaponHorizontal";
    static constexpr const char* kTiltAxis = "WeaponVertical";

    struct WeaponUnlockStateInfo {
        Ref<Object> WeaponBtn;
        bool NeedBuy = false;
        int NeedCoin = 0;
        int ToLv1NeedLevel = 0, ToLv2NeedLevel = 0, ToLv3NeedLevel = 0; ///< rows of the level table
        int ToLv1NeedCoin = 0, ToLv2NeedCoin = 0, ToLv3NeedCoin = 0;

        // Of the upgrade that follows `level`.
        int LevelNeededAfter(int level) const {
            return std::array{ToLv1NeedLevel, ToLv2NeedLevel, ToLv3NeedLevel}.at(level);
        }
        int PriceAfter(int level) const { return std::array{ToLv1NeedCoin, ToLv2NeedCoin, ToLv3NeedCoin}.at(level); }
    };

    static inline Ref<WeaponShop> instance; ///< null until the shop is first opened

    Refs<Button> WeaponBtn;
    std::vector<WeaponUnlockStateInfo> weaponUnlockStateInfos;
    Refs<Weapon> Weapons;         ///< the models
    std::vector<Vec3> OriginalRa; ///< the Euler angles that each returns to

    // Bars on one track: the plain value, that after upgrades ("ADD"), and that with a part ("PartsADD").
    Ref<Slider> Power, PowerADD, PowerPartsADD;
    Ref<Slider> ColdDown, ColdDownADD, ColdDownPartsADD; ///< the rate of fire
    Ref<Slider> Ammo;
    Ref<Slider> Reload, ReloadPartsADD; ///< the range
    Ref<Slider> Kick, KickADD, KickPartsADD;

    Ref<Label> GearInfo;   ///< any item's description; its parent is the panel around it
    Ref<Label> BulletInfo; ///< that of rounds or of a magazine, likewise
    Ref<Label> WeaponName; ///< of the item, or of the current part
    Ref<Label> trialsText, GearCountText, buyCountText;
    Ref<Label> WeaponCost; ///< of the pieces of gear that are about to be bought
    Ref<Button> BuyBtn, EuipBtn, UpgradeBtn, TrialsBtn, buyFragBtn, partsBuyBtn, partsEuipBtn;
    Ref<Object> buyCountBtn; ///< holds plus and minus

    Refs<Button> PartsBtn; ///< each named by its part
    std::map<std::string, int, std::less<>> PartsPrice;
    Refs<UpdateCurSelectParts> updateCurSelectParts;
    Ref<Toggle> parts1, parts2, parts3, parts4;
    Ref<Object> parts1Panel, parts2Panel, parts3Panel, parts4Panel;
    Ref<Object> LastPanel;

    Ref<Light> gunLight, humanLight;
    Ref<Camera> gunCamera, humanCamera;
    Ref<TouchPad> touchPad;

    int curIndex = 0;
    int Slot = 0;        ///< of the loadout set, which the next equip fills
    int buyCount = 1;    ///< pieces of gear
    int playerLevel = 0; ///< a row of the level table
    std::string curSelectPartsName;
    Signal<> redrawn; ///< an item or a part has been selected

    // Browsing.
    void OnWeaponBtnDown(int index);
    /// Leaves an open list of parts open.
    void OnWeaponBtnDownForPart(int index);
    /// True shows the bars, false the description.
    void SetWeaponInfo(bool value) const;
    void SetLastPanel(Object* panel) { LastPanel = panel; }
    void OpenLastPanel();
    void OnTouchDown() const;
    void OnTouchUp() const;

    // Buying.
    void Buy();
    void UpgradeWeapon();
    void addBuyCount(bool value);
    void BuyFrag();
    void FreeTrials();
    /// The reward for the ad that `FreeTrials` asked for.
    void OnFreeTrialsOver(std::string_view str = {});
    void InitFreeWeapon() const;
    static void OnsceneLoaded(const SceneInfo& scene);

    // Equipping.
    void SetSlot(int index) { Slot = index; }
    void EquipCurWeapon();
    /// Back to the loadout panel.
    void Leave() const;

    // Parts.
    /// Makes it the current part, and tries it on the model whether or not it is bought.
    void SelectParts(std::string name);
    void CloseParts(int i) const;
    void PartsBuy();
    void PartsUse();
    void InitPartsEquippedUI() const;

    const std::string& NameOf(int index) const { return WeaponBtn.at(index)->Self().name; }
    const std::string& CurrentName() const { return NameOf(curIndex); }
    const Weapon::Configuration& CurrentTuning() const { return Weapons.at(curIndex)->parameters; }
    /// Free, owned or on trial.
    bool IsUsable(int index) const;
    std::array<Toggle*, WeaponParts::kSlots> SlotToggles() const { return {parts1, parts2, parts3, parts4}; }
    std::array<Object*, WeaponParts::kSlots> SlotLists() const {
        return {parts1Panel, parts2Panel, parts3Panel, parts4Panel};
    }

private:
    enum class Mode { Weapon, Parts };

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void BindControls();
    void ShowPrices() const;
    void LightTheGun(bool lit) const;

    bool IsOwned(int index) const;
    std::string LevelKey(int index) const { return NameOf(index) + "Level"; }
    int LevelOf(int index) const;
    /// Takes the coins, or warns that there are too few.
    bool Pay(int price) const;

    void Select(int index, Mode mode);
    void ShowGearControls();
    void ShowGearStock() const;
    void SetBuyCount(int count);
    void ShowLock(int index) const;
    void ShowOwnership() const;
    void ShowUpgradeOffer(Mode mode);
    void OnIconLoadDone(const Sprite& badge) const;

    void ShowStatistics() const;
    void ShowFireRate(int level) const;
    void ShowAmmunition() const;
    void ShowRange() const;
    void ShowRecoil(int level) const;
    void ShowPower(int level) const;

    void OfferParts() const;
    void ShowFittedParts();
    void DescribePart(const WeaponParts::Part& part) const;
    void UpdatePartBadges() const;
    void ReselectPart();

    static std::string PriceText(int coins) { return "<sprite=15>" + std::to_string(coins); }
    static Label& TextOf(const Component& control, std::string_view child) {
        return *control.Self().Find(child)->Get<Label>();
    }
    static Image& ImageOf(const Component& control, std::string_view child) {
        return *control.Self().Find(child)->Get<Image>();
    }
};

} // namespace Drevolt
