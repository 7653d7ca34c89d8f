/*
 * Supplies the pieces from which the menu's screens and dialogs are put together. A popup is a
 * screen with a backdrop and a dialog on it, and a screen is a hidden group whose fade starts
 * again each time it is enabled. Tap handlers keep references to the menu or the screen, so these
 * have to outlive the buttons.
 */
#include "content/menu/menu_scene.h"

namespace Drevolt::Ui {
namespace {

class FadeIn : public Component {
    void OnEnable() override {
        constexpr float kFrom = 0.2f, kSeconds = 0.18f;
        const auto fade = [fader = Get<Fader>()](float opacity) { fader->opacity = opacity; };
        // Set at once, so that the screen doesn't show at its old opacity before the tween's first
        // step. Unscaled time lets the fade run even while game time is stopped.
        fade(kFrom);
        Tween::To(this, kFrom, 1.0f, kSeconds, fade).Unscaled();
    }
};

class CoversParent : public Component {
    void OnLateFrame() override {
        const auto& texture = Get<Image>()->sprite.texture;
        if (!texture)
            return;
        const Vec2 picture = texture->size, scale = RectOf(*Self().Parent()).Size() / picture;
        // The larger scale wins, so no edge is left bare: a 200 by 100 picture in a 300 by 300
        // parent has scales 1.5 and 3, and becomes 600 by 300.
        RectOf(*this).size = picture * std::max(scale.x, scale.y);
    }
};

} // namespace

Object& AddScreen(Parent parent, std::string name) {
    Object& screen = AddGroup(parent, std::move(name));
    screen.SetActive(false);
    screen.Add<Fader>();
    // FadeIn looks up the Fader on its own object, so a screen needs both.
    screen.Add<FadeIn>();
    return screen;
}

Button& AddHeader(Parent screen, Caption title) {
    AddBox(screen, "HeaderShade", TopBand(260), Theme::kWell.WithAlpha(0.7f)).bottomTint = kWhite.WithAlpha(0);
    AddLabel(screen, "Title", At(kTopLeft, {164, Theme::kMargin}, {900, Theme::kControlHeight}), std::move(title),
             kTitle);
    return AddBackButton(screen, "Back", At(kTopLeft, Vec2{Theme::kMargin}, Vec2{Theme::kControlHeight}));
}

Label& AddCoinButton(Parent screen, MainMenu& menu) {
    Button& button = AddBlankButton(screen, "Coins", At(kTopRight, Vec2{Theme::kMargin}, {320, Theme::kControlHeight}));
    OnTap(button, [&menu] { menu.OnCoinLableBtnClick(); });
    AddIcon(button, "Coin", At(kMiddleLeft, {18, 0}, Vec2{58}), "coin", kWhite);
    Image& more = AddBox(button, "More", At(kMiddleRight, {20, 0}, Vec2{48}), Theme::kAccent, Image::kRound);
    AddIcon(more, "Plus", Fill(10), "plus", Theme::kOnAccent);
    return AddLabel(button, "Balance", Fill(86, 0, 76, 0), {}, kHeading.Sized(40));
}

Image& AddPopup(Parent parent, std::string name, Vec2 size, Caption title) {
    Object& screen = AddScreen(parent, std::move(name));
    AddBackdrop(screen, "Backdrop");
    Image& dialog = AddDialog(screen, "Dialog", Centered(size), std::move(title));
    dialog.color.a = 1;
    OnTap(AddBackButton(dialog, "Close", At(kTopRight, {24, 18}, Vec2{76}), "close"),
          [&screen] { screen.SetActive(false); });
    return dialog;
}

Image& AddCoverPicture(Parent parent, std::string name, Place place, Sprite sprite) {
    Object& frame = AddGroup(parent, std::move(name), place);
    frame.Add<ClipRect>();
    // It has no size of its own. CoversParent sets one once there is a texture, and follows later
    // changes of the sprite or the parent.
    Image& picture = AddPicture(frame, "Picture", Centered({}), std::move(sprite));
    picture.Self().Add<CoversParent>();
    return picture;
}

void AddCaptionPlate(Parent parent, Place place) { AddBox(parent, "Plate", place, Theme::kWell.WithAlpha(0.8f)); }

void ReturnToMain(Object& screen, MainMenu& menu) {
    SwitchScreens(screen, *menu.MenuPanel);
    menu.menuRun->MenuShow();
}

} // namespace Drevolt::Ui
