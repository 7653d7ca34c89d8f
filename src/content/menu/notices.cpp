// What the menu shows over all its screens and dialogs.
#include "content/menu/menu_scene.h"
#include "content/scenes/splash.h"
#include "engine/input/input.h"
#include "menus/menu_panels.h"

namespace Drevolt {
using namespace Ui;
namespace {

void AddSpinner(Parent parent, Place place) {
    constexpr float kTurnTime = 0.9f; // s
    Image& arc = AddRing(parent, "Spinner", place);
    arc.fillAmount = 0.3f;
    // Each repeat takes the arc from 0 to -360 degrees in 0.9 s. The two ends look the same, so
    // the jump back to 0 can't be seen, and the linear ease keeps the speed even across it.
    Tween::Run(&arc, kTurnTime,
               [&arc](float turn) {
                   arc.Self().SetLocalEuler({0, 0, -360 * turn});
               })
        .With(Ease::Linear)
        .Repeat(Tween::kForever);
}

// Makes two hidden overlays and leaves their handles in the menu, which shows them later: the
// status panel with its text, and the shield with a spinner and a cancel button.
void AddStartStatus(Object& notices, MainMenu& menu) {
    Image& status = AddBackdrop(notices, "StartStatus");
    status.Self().SetActive(false);
    AddPanel(status, "Panel", Centered({1000, 400})).color.a = 1;
    menu.OnlineState = AddLabel(status, "Status", Centered({920, 90}), {}, kHeading.Aligned(kMiddle));

    // The button that dismisses a failure covers it.
    AddLabel(status, "Patience", At(kMiddle, {0, -116}, {330, 60}), Key("Menu/PleaseWait"),
             kBody.Colored(Theme::kDimText).Aligned(kMiddle));

    // The button is 360 by 96 on the same centre as the 330 by 60 label, so it reaches 15 units
    // past it at each side and 18 above and below. Move one and the other has to follow.
    Object& dismissal = AddGroup(status, "Failure");
    menu.statusDismissal = dismissal;
    AddIcon(dismissal, "Icon", At(kMiddle, {0, 105}, Vec2{96}), "warning", Theme::kAccent);
    Button& dismiss = AddButton(dismissal, "Dismiss", At(kMiddle, {0, -116}, {360, 96}), Key("Menu/Dismiss"));
    dismiss.shortcut = Input::kBackKey;
    OnTap(dismiss, [&status, &menu] {
        status.Self().SetActive(false);
        menu.showNetworkTips(); // what to do about it
    });

    menu.inputShield = AddBackdrop(notices, "Starting", kClear).Self();
    menu.inputShield->SetActive(false);
    // The same place and size as the warning icon of a failure.
    AddSpinner(*menu.inputShield, At(kMiddle, {0, 105}, Vec2{96}));
    // Beneath the status panel, which matchmaking shows over the shield.
    Button& cancel = AddButton(*menu.inputShield, "CancelStart", At(kMiddle, {0, -272}, {300, 84}),
                               Key("Menu/CancelStart"));
    cancel.shortcut = Input::kBackKey;
    // The panel's lower edge is 200 below the middle. This button is 84 high and centred at -272,
    // so its top is at -230 and 30 units stay clear between them.
    OnTap(cancel, [&menu] { menu.CancelStart(); });
}

void AddToast(Object& notices, MainMenu& menu) {
    Image& toast = AddBox(notices, "Toast", At(kMiddle, {0, 220}, {1200, 110}), kWhite, Theme::kPanelRadius);
    toast.Self().SetActive(false);
    // The fade tints it white, so the darkness has to be in the picture.
    toast.sprite = std::make_shared<Texture>(Int2{1}, Pack(Color::Hex(0x5A1512)));
    auto& warning = toast.Self().Add<WarnPanel>();
    warning.WarnBG = toast;
    // The menu and the WarnPanel share one label, so a text set through either shows in the same
    // toast.
    menu.WarnText = warning.WarnText = AddLabel(toast, "Text", Fill(30, 0, 30, 0), {}, kHeading.Aligned(kMiddle));
}

void AddNetworkNotice(Object& notices, MainMenu& menu) {
    Image& notice = AddCard(notices, "NetworkNotice", At(kTopMiddle, {0, kHeaderHeight}, {1000, 96}));
    AddIcon(notice, "Icon", At(kMiddleLeft, {24, 0}, Vec2{52}), "globe", Theme::kAccent);
    AddLabel(notice, "Text", Fill(96, 0, 24, 0), Key("Menu/CheckNetwork"));
    notice.Self().SetActive(false);
    menu.NetworkPanel = notice.Self();
}

void AddSavingNotice(Object& notices, MainMenu& menu) {
    // Between the name and the coins, where no button is.
    Image& notice = AddCard(notices, "NotSaving", At(kTopMiddle, {0, 28}, {520, 86}));
    AddIcon(notice, "Icon", At(kMiddleLeft, {16, 0}, Vec2{44}), "warning", Theme::kAccent);
    TextStyle style = kNote.Colored(Theme::kText);
    style.wraps = true;
    AddLabel(notice, "Text", Fill(72, 6, 16, 6), Key("Menu/NotSaving"), style);
    notice.blocksTouches = false; // it tells, and takes nothing away
    notice.Self().SetActive(false);
    menu.savingNotice = notice.Self();
}

/// Carries the splash on while the backdrop's buildings are put up.
void AddCover(Object& notices, MainMenu& menu) {
    // The tween waits for kCoverTime less this fade, so the cover is fully clear just when
    // kCoverTime is over. A longer fade starts earlier and does not end later.
    constexpr float kFadeTime = 0.35f; // s
    Object& cover = notices.AddChild("Cover");
    const Splash splash = AddSplash(cover);
    // The canvas and the image come from AddSplash, so these lookups have to follow it.
    cover.Get<Canvas>()->sortingOrder = Theme::kDialogOrder;
    cover.GetInTree<Image>()->blocksTouches = true;
    // The bar stands full from the start, as nothing here moves it on.
    splash.bar.SetValue(1);
    cover.Add<LoadingUI>().healthImg = splash.healthNotice;
    auto& fader = cover.Add<Fader>();
    Tween::To(&fader, 1.0f, 0.0f, kFadeTime, [&fader](float opacity) { fader.opacity = opacity; })
        .With(Ease::InQuad)
        .Delay(MainMenu::kCoverTime - kFadeTime);
    menu.LoadingObj = cover;
}

} // namespace

// Each helper stores what it makes in the menu, so the menu can't show a notice before this has
// run.
void AddNotices(MenuScene& scene) {
    Object& notices = AddGroup(scene.menu, "Notices");
    AddStartStatus(notices, scene.menu);
    AddToast(notices, scene.menu);
    AddNetworkNotice(notices, scene.menu);
    AddSavingNotice(notices, scene.menu);
    AddCover(notices, scene.menu);
}

} // namespace Drevolt
