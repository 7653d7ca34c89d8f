// The weapon shop's screen, stocked from assets/shop/shop.json. docs/shop.md explains it.
#include "content/shop/pieces.h"
#include "engine/data/assets.h"
#include "engine/scene/resources.h"

namespace Drevolt {
namespace {

using namespace Ui;
using namespace Shop;

// Assembles the weapon shop: header and tabs above, lists on the left, and the stage with its
// footer on the right. AddWeaponShop reads the stock once and puts WeaponShop and ShopScreen on
// the same root, then hands them to each builder, which stores its widgets in them. The two must
// be linked before any builder runs. The last steps add the models and tie the loadout's buttons
// to the screen.
constexpr float kHeader = 156, kListWidth = 580, kFooter = 300, kActionsWidth = 430, kSlotsWidth = 150;
constexpr float kPanelGap = 20;

void AddShopHeader(Parent root, ShopScreen& screen, MainMenu& menu) {
    constexpr float kRoomForTitle = 440, kRoomForCoins = 320 + kPanelGap;
    OnTap(AddHeader(root, Key("Shop/Title")), [&screen] { screen.Back(); });
    // AddHeader must have run, since it makes the title that is found here. The width of 440 ends
    // the title before the tabs.
    RectOf(*root.object.Find("Title")).size.x = kRoomForTitle;
    screen.shop->CoinText = AddCoinButton(root, menu);
    Object& band = AddGroup(root, "Tabs", TopBand(Theme::kControlHeight, Theme::kMargin, Theme::kMargin));
    // The tabs start at 580 + 20 = 600, in line with the stage below, and stop 340 short of the
    // right edge to leave room for the coins.
    screen.slotTabs = AddTabs(
        band, "SlotTab", Fill(kListWidth + kPanelGap, 0, kRoomForCoins, 0),
        {Key("Battle/Primary"), Key("Battle/Secondary"), Key("Shop/Gear1"), Key("Shop/Gear2"), Key("Shop/Gear3")});
}

// The pad reports drags on the two axes named by WeaponShop, and tells the shop when a touch
// starts and ends.
void AddTurningPad(Parent stage, WeaponShop& shop) {
    auto& pad = AddGroup(stage, "TurningPad").Add<TouchPad>();
    pad.xAxis = WeaponShop::kYawAxis;
    pad.yAxis = WeaponShop::kTiltAxis;
    pad.sensitivity = 0.3f;
    pad.touchStarted.Subscribe(&shop, [&shop] { shop.OnTouchDown(); });
    pad.touchEnded.Subscribe(&shop, [&shop] { shop.OnTouchUp(); });
    shop.touchPad = pad;
}

void AddWeaponArrows(Parent stage, ShopScreen& screen) {
    // The width of 192 holds two buttons of 88 with 16 between them.
    Object& arrows = AddGroup(stage, "Arrows", At(kTopRight, {kPadding, kPadding}, {192, 88}));
    AddIconButton(arrows, "PreviousWeapon", LeftBand(88), "chevron_left", Ui::Look::Ghost)
        .clicked.Subscribe(&screen, [&screen] { screen.StepWeapon(-1); });
    AddIconButton(arrows, "NextWeapon", RightBand(88), "chevron_right", Ui::Look::Ghost)
        .clicked.Subscribe(&screen, [&screen] { screen.StepWeapon(1); });
    screen.forParts.push_back(arrows);
}

void AddStage(Parent parent, Place place, ShopScreen& screen, MainMenu& menu) {
    Image& stage = AddPanel(parent, "Stage", place);
    stage.color = Color::Hex(0x2A3850);
    stage.bottomTint = kWhite.Shaded(0.6f);
    // Stops 150 + 22 = 172 short of the right edge, where the column of slots begins. The view
    // inside it reaches 22 further, so the glow runs on beneath the column.
    Object& room = AddGroup(stage, "Room", Fill(0, 0, kSlotsWidth + kPadding, 0));
    Object& view = AddGroup(room, "View", Fill(0, 0, -kPadding, 0));
    AddGlow(view, "Glow", Fill(), Color::Hex(0xB4CCEE, 0.72f));
    // The same round pool in black, stretched wide and low to lie as a shadow under the weapon.
    AddGlow(view, "Shadow", Share({0.18f, 0.03f}, {0.82f, 0.17f}), kBlack.WithAlpha(0.4f));
    menu.GunImage = AddPicture(view, "GunImage", Fill(0, 70, 0, 10));
    AddTurningPad(room, *screen.shop);

    screen.itemName = AddLabel(room, "ItemName", At(kTopLeft, {34, 18}, {640, 80}), {}, kTitle);
    screen.itemKind = AddLabel(room, "ItemKind", At(kTopLeft, {36, 92}, {640, 40}), {}, kBody.Colored(Theme::kAccent));
    // Added after the turning pad, which fills the same room, so that the arrows lie above it.
    AddWeaponArrows(room, screen);
    screen.descriptionToggle = AddCardToggle(stage, "About", At(kBottomLeft, Vec2{kPadding}, Vec2{88}));
    AddIcon(*screen.descriptionToggle, "Icon", Fill(20), "info");
    // Anchored along the whole right edge: the negative height takes 22 off each end, and the
    // width stays 150.
    AddPartSlots(stage, {kTopRight - Vec2{0, 1}, kTopRight, kMiddleRight, {-kPadding, 0}, {kSlotsWidth, -2 * kPadding}},
                 *screen.shop);
}

} // namespace

Image& Shop::AddGlow(Parent parent, std::string name, Place place, Color color) {
    Image& glow = AddBox(parent, std::move(name), place, color);
    // Painted once and then shared by every glow under this key. It is white so that each box can
    // tint it. The alpha is 1 in the middle, 0.5 at a distance of 0.5, and 0 from 1 outwards, so
    // the corners stay clear.
    glow.sprite = Resources::Cached<Texture>("shop glow", [] {
        return Texture::Painted(
            {128, 128}, [](Vec2 at) { return kWhite.WithAlpha(1 - glm::smoothstep(0.0f, 1.0f, glm::length(at))); });
    });
    return glow;
}

void AddWeaponShop(MenuScene& scene) {
    const Data stock = Assets::Json("shop/shop.json");
    MainMenu& menu = scene.menu;
    Object& root = AddScreen(scene.screens, "WeaponShop");
    AddBackdrop(root, "Backdrop", Color::Hex(0x222E44)).bottomTint = kWhite.Shaded(0.4f);
    auto& shop = root.Add<WeaponShop>();
    auto& screen = root.Add<ShopScreen>();
    // Must come before the builders below, which reach the shop through the screen.
    screen.shop = shop;
    AddShopHeader(root, screen, menu);

    Object& body = AddGroup(root, "Body", Fill(Theme::kMargin, kHeader, Theme::kMargin, 32));
    Image& lists = AddPanel(body, "Lists", LeftBand(kListWidth));
    AddItemList(lists, screen, stock);
    AddPartLists(lists, screen, stock);

    AddStage(body, Fill(kListWidth + kPanelGap, 0, 0, kFooter + kPanelGap), screen, menu);
    Object& footer =
        AddGroup(AddGroup(body, "Right", Fill(kListWidth + kPanelGap, 0, 0, 0)), "Footer", BottomBand(kFooter));
    Image& facts = AddPanel(footer, "Facts", Fill(0, 0, kActionsWidth + kPanelGap, 0));
    AddStatistics(facts, shop);
    AddDescription(facts, shop);
    AddActions(footer, RightBand(kActionsWidth), screen);

    AddShowroom(scene, shop);
    ArmFigure(scene);

    scene.loadout->weaponShop = shop;
    // Each button captures its own slot by value, because the loop's variable is gone by the time
    // of a tap. The screen is a component of the root, so the reference outlasts this function.
    for (int slot = 0; slot < LoadoutSets::kSlots; ++slot)
        OnTap(*scene.loadout->weaponButtons[slot]->Get<Button>(), [&screen, slot] { screen.Open(slot); });
}

} // namespace Drevolt
