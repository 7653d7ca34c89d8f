// The skin shop: the soldier on the left tries on what is chosen on the right.
#include "content/menu/menu_scene.h"
#include "content/soldiers/soldiers.h"
#include "core/progress.h"
#include "engine/data/assets.h"
#include "menus/skin_panel.h"

namespace Drevolt {
using namespace Ui;
namespace {

constexpr Vec2 kBoardSize{1130, kBodyHeight};
constexpr int kColumns = 5;
// Four rows fill the grid exactly: the board's 872 less the insets of 24 and 136 leaves 712, which
// is 4 * 169 + 3 * 12. A fifth row, or a change to one of these numbers, needs the others worked
// out again.
constexpr float kCellHeight = 169, kCellGap = 12, kNameHeight = 42;

// A skin's number is its position in the price list, taken before the push: the third price gets
// "Menu/Skin/2". Both sides read the same prices. Without `pictured` the sprites stay empty, which
// spares making pictures for the side that isn't shown.
std::vector<SkinPanel::SkinInfo> SkinsOf(int side, bool pictured) {
    std::vector<SkinPanel::SkinInfo> skins;
    for (const Data& price : Assets::Json("menu/skins.json")["prices"].Items()) {
        const int skin = int(skins.size());
        skins.push_back(
            {"Menu/Skin/" + std::to_string(skin), price.Int(), pictured ? SkinPicture(side, skin) : Sprite()});
    }
    return skins;
}

Button& AddSkinButton(Parent grid, int side, int skin) {
    Button& button = AddBlankButton(grid, "Skin" + std::to_string(skin), Sized(0, kCellHeight));
    button.target->color = Color::Hex(0x55657F);
    if (side == 0) {
        Object& mask = AddGroup(button, "SkinImgMask", Fill(0, 0, 0, kNameHeight - 4));
        mask.Add<ClipRect>();
        // The mask is 169 - 38 = 131 high and the picture 196, starting 14 above it. So 14 units
        // are cut off at the top and 51 at the bottom, which leaves a close view.
        AddPicture(mask, "SkinImg", At(kTopMiddle, {-16, -14}, Vec2{196}));
    } else {
        AddPicture(button, "SkinImg", Fill(0, 4, 0, kNameHeight));
    }
    AddBox(button, "Plate", BottomBand(kNameHeight - 3, 3, 3), Theme::kPanel, 8);
    AddLabel(button, "SkinName", BottomBand(kNameHeight, 2, 8), {}, kBody.Sized(26).Aligned(kMiddle));
    AddIcon(button, "Lock", At(kTopLeft, Vec2{8}, Vec2{28}), "lock");

    Image& price = AddBox(button, "PriceBg", At(kBottomRight, {5, kNameHeight + 3}, {96, 32}),
                          Theme::kWell.WithAlpha(0.85f), Image::kRound);
    // The second side's prices bring their own coin.
    if (side == 0)
        AddIcon(price, "Coin", At(kMiddleLeft, {5, 0}, Vec2{26}), "coin", kWhite);
    // With a coin, the text starts at 32, just past the coin's end at 5 + 26 = 31.
    AddLabel(price, "已装备", Fill(side == 0 ? 32 : 4, 0, 6, 0), {}, kHeading.Sized(25).Aligned(kMiddle));
    AddHighlight(button, "Highlight");
    return button;
}

/// Lets the player see a skin with each set's weapon.
void AddSetChoice(Object& screen, PreWarPanel& loadout) {
    Image& bar = AddPanel(screen, "Sets", At(kBottomLeft, Vec2{Theme::kMargin}, {686, 100}));
    LayoutGroup& row = AddRow(bar, "Row", Fill(24, 14, 14, 14), 8);
    loadout.skinPanelSetsName = AddLabel(row, "SetName", Flexible(), {}, kHeading.Sized(34));
    loadout.skinPanelSetsName->format.smallestScale = 0.4f;
    loadout.skinPanelSetsName->format.ellipsis = true;
    for (int index = 0; index < LoadoutSets::kMenuSets; ++index) {
        Button& button = AddBlankButton(row, "Set" + std::to_string(index), Sized(72, 0));
        AddLabel(button, "Text", Fill(), std::to_string(index + 1), kHeading.Sized(34).Aligned(kMiddle));
        AddHighlight(button, "Highlight");
        // The index is captured by value, since the loop variable is gone by the time of a tap. It
        // counts from 0, while the button shows index + 1, so the button "1" picks set 0.
        OnTap(button, [&loadout, index] { loadout.PredefinedSets(index); });
        loadout.SkinPanelWeaponSetsBtn.push_back(button);
    }
}

} // namespace

void AddSkinScreen(MenuScene& scene) {
    Object& screen = AddScreen(scene.screens, "SkinScreen");
    scene.skinScreen = screen;
    auto& panel = screen.Add<SkinPanel>();
    // Read once: it decides both which side gets pictures and how the buttons below are laid out,
    // so the two always agree.
    const int side = Progress::SkinSide();
    panel.skinInfos0 = SkinsOf(0, side == 0);
    panel.skinInfos1 = SkinsOf(1, side == 1);
    // `menu` is bound to the MainMenu itself and not reached through `scene`, which is a local of
    // BuildMenuScene and gone before the first tap.
    OnTap(AddHeader(screen, Key("Menu/Skins")), [&screen, &panel, &menu = scene.menu] {
        panel.InitSkinUI(true); // forgets what was only tried on
        ReturnToMain(screen, menu);
    });
    panel.CoinText = AddCoinButton(screen, scene.menu);
    AddSetChoice(screen, *scene.loadout);

    Image& board = AddPanel(screen, "Board", At(kMiddleRight, {Theme::kMargin, -kBodyDrop}, kBoardSize));
    LayoutGroup& grid = AddGrid(board, "Grid", Fill(24, 24, 24, 136), kColumns, kCellGap);
    // Buttons are pushed in skin order, so a button's position matches that of its entry in the
    // skin infos.
    for (int skin = 0; skin < Progress::kSkinsPerSide; ++skin)
        panel.SkinSetsBtn.push_back(AddSkinButton(grid, side, skin));
    LayoutGroup& actions = AddRow(board, "Actions", BottomBand(Theme::kControlHeight, 22, 24));
    panel.TrialBtn = AddButton(actions, "TrySkin", Flexible(), Key("Menu/TrySkin"), Look::Plain, "video");
    panel.BuyBtn = AddButton(actions, "BuySkin", Flexible(), Key("Menu/BuySkin"), Look::Primary, "cart");
    panel.UseBtn = AddButton(actions, "UseSkin", Flexible(), Key("Menu/UseSkin"), Look::Primary);
}

} // namespace Drevolt
