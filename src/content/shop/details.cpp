// What lies under the model: its bars or its description, and the buttons that act on it.
#include "content/shop/pieces.h"

namespace Drevolt::Shop {
namespace {

using namespace Ui;

constexpr Color kUpgraded = Theme::kGood;
constexpr Color kFromPart = Color::Hex(0x4CC3FF);
constexpr float kMain = 116; ///< the height of an action's button

/// A line of the statistics, counted from the top. Its bars are added longest first, since they cover each other.
class StatisticLine {
public:
    StatisticLine(Parent panel, int line) : panel_(panel), line_(line) {}

    // Adds one bar at the line's place, over those already there. Only the first bar of a line
    // gets a track: the exchange returns true once and leaves false, since a second track would
    // cover the bars beneath it.
    Slider& AddGain(std::string name, Color color) {
        constexpr float kPitch = 52, kHeight = 16;
        const float top = 38 + kPitch * float(line_);
        // The bar stretches with the panel. The negative width takes off the caption's 232 and the
        // figure's 170, so a panel 900 wide leaves a bar of 498.
        const Place place{kTopLeft, kTopRight, kTopLeft, {kCaptionRoom, -top}, {-kCaptionRoom - kFigureRoom, kHeight}};
        return AddGauge(panel_, std::move(name), place, color, std::exchange(needsTrack_, false));
    }

    // Call this last on a line, since the base is the shortest bar and must lie on top. On a line
    // without gains it is the first bar, and so brings the track itself.
    Slider& AddBase(std::string name, std::string caption) {
        constexpr float kEdge = 30;
        Slider& bar = AddGain(std::move(name), Theme::kAccent);
        // The caption hangs outside the bar, on its left: it starts 30 from the panel's edge and,
        // being 190 wide, ends 12 before the bar. The value mirrors this on the right, from 10
        // past the bar to 30 from the edge.
        AddLabel(bar, "Caption", At(kMiddleLeft, {kEdge - kCaptionRoom, 0}, {kCaptionRoom - kEdge - 12, 44}),
                 Key(std::move(caption)), kBody.Sized(30).Colored(Theme::kDimText));
        AddLabel(bar, "Value", At(kMiddleRight, {kEdge - kFigureRoom, 0}, {kFigureRoom - kEdge - 10, 50}), {},
                 kHeading.Sized(32).Aligned(kMiddleRight));
        return bar;
    }

private:
    static constexpr float kCaptionRoom = 232, kFigureRoom = 170;

    Parent panel_;
    int line_;
    bool needsTrack_ = true;
};

/// Its first child shows the price.
Button& AddPayButton(Parent column, std::string name, Ui::Look look = Ui::Look::Primary) {
    Button& button = AddBlankButton(column, std::move(name), Sized(0, kMain), look);
    const TextStyle style = kHeading.Sized(42).Colored(look == Ui::Look::Primary ? Theme::kOnAccent : Theme::kText);
    // Must stay the first child, because AddActions finds the price by its position. It takes 28
    // to 218 from the right edge, and the text beside it stops at 226.
    AddLabel(button, "Price", RightBand(190, 28), {}, style.Aligned(kMiddleRight));
    AddLabel(button, "Text", Fill(28, 0, 226, 0), Key("Shop/Buy"), style);
    return button;
}

Button& AddUpgradeButton(Parent column) {
    Button& button = AddBlankButton(column, "Upgrade", Sized(0, 120), Ui::Look::Plain);
    LayoutGroup& lines = button.Self().Add<LayoutGroup>();
    lines.alignment = kMiddle;
    lines.padding = {kPadding, 0};
    AddLabel(button, "Price", Sized(0, 54), {}, kHeading.Sized(Theme::kButtonSize).Aligned(kMiddle));
    AddLabel(button, "NeedLevel", Sized(0, 38), {}, kNote.Colored(Color::Hex(0xFF9A8A)).Aligned(kMiddle));
    // The button's layout group would stack the picture under the two labels; being ignored by it,
    // the picture keeps its own place in the corner.
    AddPicture(button, "LevelImg", At(kBottomLeft, {18, 12}, Vec2{44})).Self().Add<LayoutElement>().ignored = true;
    return button;
}

} // namespace

void AddStatistics(Parent panel, WeaponShop& shop) {
    // The number is the line's position from the top, so two lines with the same one would
    // overlap.
    StatisticLine power(panel, 0), rate(panel, 1), ammunition(panel, 2), range(panel, 3), recoil(panel, 4);
    shop.PowerPartsADD = power.AddGain("PowerPartsADD", kFromPart);
    shop.PowerADD = power.AddGain("PowerADD", kUpgraded);
    shop.Power = power.AddBase("Power", "Shop/Power");
    shop.ColdDownPartsADD = rate.AddGain("ColdDownPartsADD", kFromPart);
    shop.ColdDownADD = rate.AddGain("ColdDownADD", kUpgraded);
    shop.ColdDown = rate.AddBase("ColdDown", "Shop/FireRate");
    shop.Ammo = ammunition.AddBase("Ammo", "Shop/Ammo");
    // Field names and captions part ways here: the Reload bars are shown as Shop/Range, and the
    // Kick bars below as Shop/Stability.
    shop.ReloadPartsADD = range.AddGain("ReloadPartsADD", kFromPart);
    shop.Reload = range.AddBase("Reload", "Shop/Range");
    shop.KickPartsADD = recoil.AddGain("KickPartsADD", kFromPart);
    shop.KickADD = recoil.AddGain("KickADD", kUpgraded);
    shop.Kick = recoil.AddBase("Kick", "Shop/Stability");
}

void AddDescription(Parent panel, WeaponShop& shop) {
    constexpr float kStep = 88;
    Object& description = AddGroup(panel, "Description", Fill(30, 26, 30, kPadding));
    // The inset of 96 at the bottom keeps the text 8 above the row that holds the count and the
    // stepper, which is 88 high.
    shop.GearInfo =
        AddLabel(description, "GearInfo", Fill(0, 0, 0, kStep + 8), {}, kParagraph.Sized(34).Colored(Theme::kText));
    shop.GearCountText = AddLabel(description, "GearCount", At(kBottomLeft, {}, {380, kStep}));

    Image& stepper =
        AddBox(description, "BuyCount", At(kBottomRight, {}, {290, kStep}), Theme::kWell, Theme::kControlRadius);
    shop.buyCountBtn = stepper.Self();
    // Lies between the two square buttons, which leave it 290 - 2 * 88 = 114 of the stepper's
    // width.
    shop.buyCountText = AddLabel(stepper, "Count", Fill(kStep, 0, kStep, 0), "1", kHeading.Aligned(kMiddle));
    AddIconButton(stepper, "Fewer", LeftBand(kStep), "minus").clicked.Subscribe(&shop, [&shop] {
        shop.addBuyCount(false);
    });
    AddIconButton(stepper, "More", RightBand(kStep), "plus").clicked.Subscribe(&shop, [&shop] {
        shop.addBuyCount(true);
    });
}

// Creates the buttons for buying, equipping, upgrading and fitting together, and stores them in
// the shop's fields. `screen.shop` must be set beforehand, as it is dereferenced at once.
void AddActions(Parent parent, Place place, ShopScreen& screen) {
    WeaponShop& shop = *screen.shop;
    LayoutGroup& column = AddColumn(parent, "Actions", place, 14);
    column.alignment = kBottomMiddle;
    shop.trialsText = AddLabel(column, "Trials", Sized(0, 36), Key("Shop/Trials"), kNote.Aligned(kMiddle));
    shop.TrialsBtn = AddButton(column, "Trial", Sized(0, kMain), Key("Shop/Trial"), Ui::Look::Plain, "video");
    shop.UpgradeBtn = AddUpgradeButton(column);
    shop.buyFragBtn = AddPayButton(column, "BuyGear", Ui::Look::Plain);
    // Takes the price label of the gear button by its position, so a child added before it in
    // AddPayButton would break this.
    shop.WeaponCost = shop.buyFragBtn->Self().Child(0).Get<Label>();
    shop.BuyBtn = AddPayButton(column, "Buy");
    shop.EuipBtn = AddButton(column, "Equip", Sized(0, kMain), Key("Shop/Equip"), Ui::Look::Primary, "tick");
    shop.partsBuyBtn = AddPayButton(column, "BuyPart");
    shop.partsEuipBtn = AddButton(column, "FitPart", Sized(0, kMain), Key("Shop/Fit"), Ui::Look::Primary, "wrench");

    shop.BuyBtn->clicked.Subscribe(&shop, [&shop] { shop.Buy(); });
    shop.EuipBtn->clicked.Subscribe(&shop, [&shop] { shop.EquipCurWeapon(); });
    shop.partsBuyBtn->clicked.Subscribe(&shop, [&shop] { shop.PartsBuy(); });
    // Fitting a part goes through the screen, unlike the three actions above, which call the shop
    // directly.
    shop.partsEuipBtn->clicked.Subscribe(&screen, [&screen] { screen.FitPart(); });
}

} // namespace Drevolt::Shop
