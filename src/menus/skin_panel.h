// The skin shop, and the loading of a skin's materials.
#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/resources.h"
#include "engine/ui/sprite.h"
#include "menus/coin_shop.h"

namespace Drevolt {

/// Sells the skins of the side that the player wears. A locked one can be worn for one match after an ad.
class SkinPanel : public CoinPanel {
public:
    struct SkinInfo {
        std::string SkinName; ///< a text's key
        int SkinPrice = 0;
        Sprite SkinImg;
    };

    static inline Ref<SkinPanel> instance;

    /// Each has a "SkinName", a price "PriceBg/已装备", a "Lock", a "Highlight", and its picture as
    /// "SkinImgMask/SkinImg" on side 0 or "SkinImg" on side 1.
    Refs<Button> SkinSetsBtn;
    int Team = 0;
    int Team0Skin = 0, Team1Skin = 0; ///< selected on the screen
    std::vector<SkinInfo> skinInfos0, skinInfos1;
    Ref<Button> BuyBtn, UseBtn, TrialBtn;

    /// Refreshes the buttons; with `select`, also selects the skin in use.
    void InitSkinUI(bool select);
    /// Selects a skin, and shows it on the soldier.
    void PredefinedSets(int index);
    /// Puts the selected skin on, and leaves the shop.
    void Use();
    void Buy();
    static void OnTrialBtnClick();
    void OnTrialAdOver(const std::string&) { Use(); }

private:
    void OnCreate() override { instance = this; }
    void OnStart() override;
    int& Selected() { return Team == 0 ? Team0Skin : Team1Skin; }
    const SkinInfo& Info(int skin) const { return (Team == 0 ? skinInfos0 : skinInfos1).at(skin); }
    bool IsOwned(int skin) const;
    void ShowSkin(int skin);
};

/// Puts the materials of the skin in use on a body. Whoever carries it starts the routine of his side.
class SkinSets : public Component {
public:
    struct Sets {
        Ref<Renderer> skinnedMesh;
        Ref<Renderer> skinnedMeshRagdoll;        ///< may be missing
        std::vector<std::string> materialsName;  ///< by skin, when the side is the player's
        std::vector<std::string> materialsName2; ///< when it is not
    };

    std::vector<Sets> SkinSetsList;
    AssetReference<Material> handle; ///< the latest load

    Routine LoadSkinTeam0Assets() { return LoadSkin(0, "RU/"); }
    Routine LoadSkinTeam1Assets() { return LoadSkin(1, "US/"); }

private:
    void OnDestroy() override { handle.Release(); }
    Routine LoadSkin(int side, std::string folder);
};

} // namespace Drevolt
