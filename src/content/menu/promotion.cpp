// The promotion in the corner of the main screen, and the notice that comes with it.
#include "content/menu/menu_scene.h"
#include "services/promotion/promotion_button.h"

namespace Drevolt {
using namespace Ui;
namespace {

constexpr Vec2 kPosterSize{400, 225};

/// Until it can be tapped, it is not seen either.
Button& AddPosterButton(Parent parent, std::string name, ClickWebtoButtonNew& promotion) {
    Image& picture = AddPicture(parent, std::move(name), Fill());
    auto& button = picture.Self().Add<Button>();
    button.target = picture;
    button.disabledOpacity = 0;
    OnTap(button, [&promotion] { promotion.OpenLinkUrl(); });
    return button;
}

} // namespace

void AddPromotion(MenuScene& scene) {
    // Not on the main screen, so that the configuration arrives wherever in the menu the player goes.
    auto& promotion = scene.menu.Self().AddChild("RemoteConfiguration").Add<ClickWebtoButtonNew>();

    Object& screen = *scene.menu.MenuPanel;
    Object& corner = AddGroup(screen, "Promotion", At(kTopRight, {Theme::kMargin, kHeaderHeight}, kPosterSize));
    Button& poster = AddPosterButton(corner, "Poster", promotion);
    poster.Self().Add<Animator>("animations/promotion.json");
    promotion.buttonWebImage = poster.Get<Image>();
    promotion.gifWindow = AddGroup(corner, "GifWindow");
    AddPosterButton(*promotion.gifWindow, "Gif", promotion).Self().Add<GifPlayer>();

    Button& close = AddIconButton(corner, "ClosePromotion", At(kTopRight, Vec2{10}, Vec2{52}), "close");
    close.disabledOpacity = 0;
    OnTap(close, [&promotion] { promotion.CloseButton(); });
    promotion.buttonCloseWeb = close;

    promotion.NoticeText = AddLabel(screen, "RemoteNotice", At(kTopMiddle, {0, kHeaderHeight}, {760, 84}), {},
                                    {.size = 32, .align = kTopMiddle, .wraps = true, .outlined = true});
}

} // namespace Drevolt
