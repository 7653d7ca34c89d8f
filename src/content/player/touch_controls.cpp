// The battle's on-screen controls, the sets of them that each kind of seat shows, and the screen that moves them.
#include "content/player/player.h"
#include "content/player/screens.h"
#include "player/hud/control_layout.h"
#include "player/hud/operating_interface.h"

namespace Drevolt {
namespace {

using namespace Ui;

struct RoundControl {
    const char* name;
    const char* icon;
    Vec2 corner;
    Vec2 inset; ///< of its middle
    float diameter;

    // The inset leads from the corner to the control's middle. Jump, 105 from the right edge with
    // a diameter of 124, covers 43 to 167 from that edge.
    Place Where() const { return Around(corner, inset, Vec2{diameter}); }
};

constexpr RoundControl kFire{"Fire1", "fire", kBottomRight, {335, 325}, 200};
constexpr RoundControl kLeftFire{"Fire11", "fire", kBottomLeft, {130, 610}, 150};
constexpr RoundControl kAim{"Fire2", "aim", kBottomRight, {165, 520}, 140};
constexpr RoundControl kReload{"Reload", "reload", kBottomRight, {535, 215}, 120};
constexpr RoundControl kJump{"Jump", "jump", kBottomRight, {105, 345}, 124};
constexpr RoundControl kCrouch{"Crouch", "crouch", kBottomRight, {150, 195}, 124};
constexpr RoundControl kUse{"Use", "steering_wheel", kBottomRight, {590, 410}, 132};
constexpr RoundControl kView{"TPS", "eye", kBottomRight, {345, 555}, 112};
constexpr RoundControl kSeat{"ChangeSeat", "swap", kBottomRight, {495, 575}, 112};
constexpr RoundControl kSprint{"Sprint", "sprint", kBottomLeft, {320, 520}, 116};
// The stick has no icon because it is built by the joystick functions, which take none.
constexpr RoundControl kStick{"Joystick", "", kBottomLeft, {270, 290}, 290};
constexpr RoundControl kRank{"Rank", "chart", kTopLeft, {190, 76}, 88};
constexpr RoundControl kReborn{"RebornButton", "skull", kTopLeft, {304, 76}, 88};

TouchButton& Add(Parent parent, const RoundControl& control) {
    return AddTouchButton(parent, control.name, control.Where(), control.icon);
}

/// The game sets this button's size, so it is scaled up to its diameter.
TouchButton& AddMainFireButton(Parent parent) {
    // The rectangle keeps the size the game expects, and the scale brings it to the wanted
    // diameter: a size of 100 would need a scale of 2 to reach 200.
    const float scale = kFire.diameter / OperatingInterface::kFireButtonSize.x;
    TouchButton& button =
        AddFireButton(parent, kFire.name, Around(kFire.corner, kFire.inset, OperatingInterface::kFireButtonSize));
    button.Self().SetLocalScale(Vec3{scale});
    // The scale would thicken the edge as well, so the width is divided by it first and looks the
    // same as on the other buttons.
    button.Get<Image>()->edgeWidth /= scale;
    return button;
}

// Fills one bar of the HUD with a plate for each pocket and keeps the highlight, picture and ammo
// label of each under the pocket's index.
void AddWeaponBar(Parent parent, int index, OperatingInterface::WeaponBar& bar) {
    // These widths and four gaps of 8 come to 656, and with one large plate to 726. Both fit the
    // 740 of the group that holds the bars.
    constexpr std::array<float, OperatingInterface::kPockets> kWidths{196, 128, 100, 100, 100};
    constexpr float kLargeGearWidth = 170;
    LayoutGroup& row = AddRow(parent, "WeaponBar" + std::to_string(index), Fill(), 8);
    row.alignment = kMiddle;
    // The first bar is the one shown at the start.
    row.Self().SetActive(index == 0);
    bar.object = row.Self();
    for (int pocket = 0; pocket < OperatingInterface::kPockets; ++pocket) {
        // Bars after the first each widen one plate: bar 1 that of pocket 2, bar 2 that of pocket
        // 3. The first bar has none.
        const bool large = index > 0 && pocket == index + 1;
        TouchButton& plate = AddTouchPlate(row, OperatingInterface::PocketButtonName(index, pocket),
                                           Sized(large ? kLargeGearWidth : kWidths[pocket], 0));
        plate.image->color = kReadoutPlate;
        bar.WeaponsHl[pocket] = AddHighlight(plate, "HighLight").Self();
        // As the first child the highlight is drawn beneath everything else on the plate.
        bar.WeaponsHl[pocket]->SetSiblingIndex(0);
        bar.WeaponsImg[pocket] = AddPicture(plate, "Image", Fill(6, 8, 6, 22));
        bar.WeaponsInfo[pocket] =
            AddLabel(plate, "Ammo", BottomBand(30, 4, 10), {}, {.size = 23, .align = kMiddleRight, .bold = true});
    }
}

// The group lets a mode show or hide the bars as a whole, while each bar's own active state
// decides which of them appears in it.
Object& AddWeaponBars(OperatingInterface& hud) {
    Object& bars = AddGroup(hud, "WeaponBars", At(kBottomMiddle, {0, 22}, {740, 100}));
    for (int index = 0; index < OperatingInterface::kWeaponBars; ++index)
        AddWeaponBar(bars, index, hud.WeaponLayoutType[index]);
    return bars;
}

using Objects = std::vector<Object*>;

/// Each of `all`, shown if it is among `shown`.
OperatingInterface::Mode ModeShowing(const Objects& shown, const Objects& all) {
    // A mode names the hidden controls as well as the shown ones, so applying it also clears away
    // what the mode before it had left. A control missing from `all` is left out even if it is in
    // `shown`.
    OperatingInterface::Mode mode;
    for (Object* control : all)
        mode.push_back({control, std::ranges::count(shown, control) > 0});
    return mode;
}

// Makes a picture of a control movable and gives the rectangle that the layout panel works with.
RectTransform& MakeDragable(Image& face) {
    face.Self().Add<Dragable>();
    return RectOf(face);
}

} // namespace

// The controls are built first and the modes last, since the modes hold pointers to the finished
// objects.
void AddTouchControls(OperatingInterface& hud) {
    hud.Joystick = RectOf(AddJoystick(hud, kStick.name, kStick.Where()));
    hud.Fire1 = AddMainFireButton(hud);
    hud.Fire11 = RectOf(AddFireButton(hud, kLeftFire.name, kLeftFire.Where()));
    hud.AimBtn = Add(hud, kAim);
    // AimBtn and Fire2 refer to the same object, once as a button and once as the rectangle that
    // places it. Crouch and Use are kept in the same double way.
    hud.Fire2 = RectOf(*hud.AimBtn);
    hud.Reload = RectOf(Add(hud, kReload));
    hud.Jump = RectOf(Add(hud, kJump));
    hud.CrouchBtn = Add(hud, kCrouch);
    hud.Crouch = RectOf(*hud.CrouchBtn);
    hud.Sprint = Add(hud, kSprint);
    hud.UseBtn = Add(hud, kUse);
    hud.Use = RectOf(*hud.UseBtn);
    hud.SeatIcon = {Sprite::Icon("steering_wheel"), Sprite::Icon("seat"), Sprite::Icon("exit")};
    hud.rankBtn = Add(hud, kRank);
    Add(hud, kReborn);
    hud.ViewBtn = Add(hud, kView);

    // The aim button follows the weapon, and "Use" and the view button the seat, so they are in no mode. The stick
    // moves him or what he steers, so a gunner and a passenger have none.
    Object *jump = &hud.Jump->Self(), *crouch = &hud.Crouch->Self(), *sprint = &hud.Sprint->Self();
    Object *reload = &hud.Reload->Self(), *leftFire = &hud.Fire11->Self(), *pockets = &AddWeaponBars(hud);
    Object *seat = &Add(hud, kSeat).Self(), *stick = &hud.Joystick->Self();
    for (Object* reminder : {jump, crouch, sprint, reload, &hud.Fire2->Self()})
        reminder->Add<Fader>().withKeyboard = 0.55f; // then it only shows its key and its state
    // Every control that some mode shows must be listed here, or no mode will switch it.
    const Objects all{jump, crouch, sprint, reload, leftFire, pockets, seat, stick};
    hud.NormalMode = ModeShowing({jump, crouch, sprint, reload, leftFire, pockets, stick}, all);
    // A seat in a car leaves the player his own weapon, so the pockets stay. The gunner has no
    // pockets to choose from, and whoever drives gets just the stick and the seat button.
    hud.CarMode = ModeShowing({reload, leftFire, pockets, seat}, all);
    hud.GunnerMode = ModeShowing({reload, leftFire, seat}, all);
    hud.DriverMode = hud.TankMode = ModeShowing({seat, stick}, all);
    // The battle starts on foot.
    OperatingInterface::ApplyMode(hud.NormalMode);
}

ButtonLayOutPanel& AddButtonLayoutPanel(Object& canvas) {
    Object& screen = AddGroup(canvas, "ButtonLayout");
    screen.SetActive(false);
    AddBackdrop(screen, "Backdrop", Color::Hex(0x2A3547));
    auto& panel = screen.Add<ButtonLayOutPanel>();
    // These are faces without the working buttons, so a touch drags them and doesn't fire or jump.
    // The main fire button appears here at its full diameter without the scale that its battle
    // version needs; their middles agree.
    const auto face = [&](const RoundControl& control) -> RectTransform& {
        return MakeDragable(AddTouchButtonFace(screen, control.name, control.Where(), control.icon));
    };
    // The eight controls from here to Use are the ones that can be moved. To add another, give it
    // a face here and a field in the panel.
    panel.Joystick = MakeDragable(AddJoystickFace(screen, kStick.name, kStick.Where()));
    panel.Fire1 = face(kFire);
    panel.Fire11 = face(kLeftFire);
    panel.Fire2 = face(kAim);
    panel.Reload = face(kReload);
    panel.Jump = face(kJump);
    panel.Crouch = face(kCrouch);
    panel.Use = face(kUse);

    LayoutGroup& header = AddRow(screen, "Header", TopBand(Theme::kControlHeight, Theme::kMargin, Theme::kMargin), 24);
    // Both `screen` and `panel` are references to scene objects, not to locals, so capturing them
    // by reference stays valid after this function returns.
    AddBackButton(header, "Back", Sized(Theme::kControlHeight, 0)).clicked.Subscribe(&panel, [&screen] {
        ButtonLayOutPanel::BackBtnMenu();
        screen.SetActive(false);
    });
    // The title takes the spare width and so pushes Reset and Save to the right end.
    AddLabel(header, "Title", Flexible(), Key("Battle/Controls"), kTitle);
    AddButton(header, "Reset", Sized(280, 0), Key("Battle/Reset"), Look::Plain, "restart")
        .clicked.Subscribe(&panel, [&panel] { panel.SetFactorySetting(); });
    AddButton(header, "Save", Sized(280, 0), Key("Battle/Save"), Look::Primary, "tick")
        .clicked.Subscribe(&panel, [&panel] { panel.SaveUserSetting(); });
    AddLabel(screen, "Hint", At(kTopMiddle, {0, 240}, {900, 60}), Key("Battle/DragControls"),
             kBody.Colored(Theme::kDimText).Aligned(kMiddle));
    return panel;
}

} // namespace Drevolt
