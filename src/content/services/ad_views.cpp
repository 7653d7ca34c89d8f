/*
 * Builds the widgets of an ad on the object of an AdView, as its format and serial number direct.
 * A banner is a single strip without buttons. The other formats share a backdrop and a poster, and
 * then get either a countdown with two ways out or just one way out. The countdown's widgets are
 * stored in the view for later changes, and each way out ends in the view's Close.
 */
#include "content/services/ad_views.h"

#include "content/maps/maps.h"
#include "content/menu/menu_scene.h"
#include "engine/input/input.h"
#include "services/ads/ad_view.h"

namespace Drevolt {
namespace {

using namespace Ui;

constexpr int kBannerOrder = 100, kFullScreenOrder = 101; ///< over all of the game's own screens
constexpr float kBannerHeight = Theme::kMargin;           ///< what the screens leave free at their edges
constexpr float kStandardBannerWidth = 720;
constexpr float kPlateHeight = 250, kSoldierSize = 860, kButtonWidth = 340;
constexpr Color kNight = Color::Hex(0x0B1018);

struct Poster {
    const char* map;
    int skin;
    const char* weapon;

    // The parts are joined without a separator: the map "coast" and the part "Name" give the key
    // Menu/Map/coastName.
    Caption MapText(const char* part) const { return Key(std::string("Menu/Map/") + map + part); }
};

constexpr Poster kPosters[] = {
    {"coast", 0, "SCAR"}, {"winterland", 11, "SVD"}, {"city", 16, "M249"}, {"depot", 12, "MGL"}};

/// Says that this is an ad.
void AddMark(Parent parent, Place place) {
    Image& mark = AddBox(parent, "Mark", place, Theme::kAccent, 8);
    AddLabel(mark, "Text", Fill(8, 0, 8, 0), Key("Ads/Mark"),
             kHeading.Sized(Theme::kSmallSize).Colored(Theme::kOnAccent).Aligned(kMiddle));
}

/// It lets touches through, so that no control at the screen's edge is lost under it.
void AddBanner(Canvas& canvas, BannerLayout layout, const Poster& poster) {
    const Place band = layout.atTop ? TopBand(kBannerHeight) : BottomBand(kBannerHeight);
    const Place box = At(layout.atTop ? kTopMiddle : kBottomMiddle, {}, {kStandardBannerWidth, kBannerHeight});
    Image& strip = AddBox(canvas, "Strip", layout.fullWidth ? band : box, Theme::kPanel);
    LayoutGroup& row = AddRow(strip, "Row", Fill(Theme::kMargin, 3, Theme::kMargin, 3));
    AddMark(row, Sized(140, 0));
    AddCoverPicture(row, "Map", Sized(200, 0), MapPreview(poster.map));
    AddLabel(row, "Name", Sized(260, 0), poster.MapText("Name"), kHeading.Sized(Theme::kSmallSize));
    // The narrow strip has no room for the description: its fixed cells take 140 + 200 + 260 = 600
    // of the 720, before margins and gaps.
    if (layout.fullWidth)
        AddLabel(row, "Info", Flexible(), poster.MapText("Info"), kNote);
}

void AddPoster(Parent screen, const Poster& poster) {
    AddCoverPicture(screen, "Map", Fill(), MapPreview(poster.map));
    Image& plate = AddBox(screen, "Plate", BottomBand(kPlateHeight), kNight.WithAlpha(0.86f));
    AddBox(plate, "Rule", TopBand(6), Theme::kAccent);
    // The right inset is the soldier's full width, so the words end where his picture begins.
    Object& words = AddGroup(plate, "Words", Fill(2 * Theme::kMargin, 24, kSoldierSize, 20));
    AddLabel(words, "Name", TopBand(110), poster.MapText("Name"), kTitle.Sized(88));
    AddLabel(words, "Info", BottomBand(92), poster.MapText("Info"),
             kParagraph.Sized(Theme::kBodySize).Colored(Theme::kText));
    // Added after the plate, so the soldier stands in front of it; the weapon's tag follows, so
    // that he does not cover it.
    AddPicture(screen, "Soldier", At(kBottomRight, {}, Vec2{kSoldierSize}),
               ArmedSoldierPicture(poster.skin, poster.weapon));
    Image& tag = AddBox(screen, "Weapon", At(kBottomRight, Vec2{Theme::kMargin}, {220, 72}), Theme::kPanel,
                        Theme::kControlRadius);
    AddLabel(tag, "Text", Fill(8), poster.weapon, kHeading.Colored(Theme::kAccent).Aligned(kMiddle));
    AddMark(screen, At(kTopLeft, Vec2{Theme::kMargin}, {160, 52}));
}

// The name serves twice: "Skip" makes the object SkipAd and the text key Ads/Skip. The back key
// does the same as a click, so a player without a pointer can leave too.
Object& AddWayOut(Parent screen, AdView& view, const std::string& name, Look look, std::string_view icon) {
    const Place corner = At(kTopRight, Vec2{Theme::kMargin}, {kButtonWidth, Theme::kControlHeight});
    Button& button = AddButton(screen, name + "Ad", corner, Key("Ads/" + name), look, icon);
    button.shortcut = Input::kBackKey;
    button.clicked.Subscribe(&view, [&view] { view.Close(); });
    return button.Self();
}

void AddCountdown(Parent screen, AdView& view) {
    Image& panel = AddPanel(screen, "Reward", At(kTopMiddle, {0, Theme::kMargin}, {620, Theme::kControlHeight}));
    view.countdown =
        AddLabel(panel, "Countdown", Fill(24, 6, 24, 28), {}, kHeading.Sized(Theme::kBodySize).Aligned(kMiddle));
    view.progress = AddBar(panel, "Progress", BottomBand(10, 14, 24));
    view.progress->fillAmount = 0;
    // Skip and Claim share one corner and one shortcut, so only one of them may be active at a
    // time. Claim starts hidden, and whatever shows it has to hide Skip.
    view.skipButton = AddWayOut(screen, view, "Skip", Look::Plain, "close");
    view.claimButton = AddWayOut(screen, view, "Claim", Look::Primary, "tick");
    view.claimButton->SetActive(false);
}

} // namespace

void BuildAdView(AdView& view) {
    // The remainder goes round the posters in turn: with four of them, serial 5 gives 1, the
    // second poster, and serial 8 starts again at the first.
    const Poster& poster = kPosters[view.serial % std::size(kPosters)];
    if (view.format == AdFormat::Banner)
        return AddBanner(MakeCanvas(view.Self(), kBannerOrder), view.layout, poster);

    Image& screen = AddBackdrop(MakeCanvas(view.Self(), kFullScreenOrder), "Screen", kNight);
    AddPoster(screen, poster);
    if (view.format == AdFormat::Rewarded)
        AddCountdown(screen, view);
    else
        AddWayOut(screen, view, view.format == AdFormat::AppOpen ? "Continue" : "Close", Look::Plain, "close");
}

} // namespace Drevolt
