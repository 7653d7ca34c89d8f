// The score at the top of the screen, and the result screens.
#include "content/scenes/battle_scene.h"
#include "content/ui/kit.h"
#include "core/flow/system_core.h"
#include "core/match/game_over_panel.h"
#include "core/match/settlement_interface.h"
#include "core/world/props.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"

namespace Drevolt {
using namespace Ui;
namespace {

constexpr int kLargestTeam = 65; ///< every bot of the largest battle, and the player
constexpr int kFlagIcons = 9;
constexpr Color kBlue = Color::Hex(0x6FA0FF), kOrange = Color::Hex(0xFFA857); ///< the teams, as text
constexpr TextStyle kFigure = kHeading.Aligned(kMiddle);
constexpr Vec2 kResultSize{1640, 1000};
constexpr Color kRim = kWhite.WithAlpha(0.16f);

// Holds references only and owns nothing. AddScoreBar returns it so that the team score and the
// death race can each store the same kind of parts in fields of their own.
struct ScoreBar {
    Object& panel;
    Image& track;
    Image &blue, &red;
    Label &blueScore, &redScore;
};

ScoreBar AddScoreBar(Parent canvas, const char* name) {
    Object& panel = AddGroup(canvas, name, At(kTopMiddle, {0, 18}, {700, 116}));
    Image& plate = AddBox(panel, "Plate", TopBand(58), Theme::kHudPlate, Image::kRound);
    // The insets make room for the score labels: each label is 104 wide and 8 from the plate's
    // edge, so it ends at 112, and the track starts at 116. The plate is 58 high, which leaves the
    // track 18.
    Image& track = AddBox(plate, "Track", Fill(116, 20, 116, 20), Theme::kWell, 4);
    // Rims, so that the bar still reads over the black around a scope's eyepiece.
    AddBox(plate, "Rim", Fill(), kRim, Image::kRound).ringWidth = 2;
    AddBox(track, "Rim", Fill(), kRim, 4).ringWidth = 1.5f;
    // Both bars start with no width, Blue at the left edge and Red at the right, so they can grow
    // towards each other. The order must follow the members of ScoreBar: a swapped pair has the
    // same types and would still compile. Braces also evaluate from left to right, so the widgets
    // are created in the order written.
    return {panel,
            track,
            AddBox(track, "Blue", Share({0, 0}, {0, 1}), Theme::kTeam0, 4),
            AddBox(track, "Red", Share({1, 0}, {1, 1}), Theme::kTeam1, 4),
            AddLabel(plate, "BlueScore", LeftBand(104, 8), "", kHudText.Sized(42).Colored(kBlue)),
            AddLabel(plate, "RedScore", RightBand(104, 8), "", kHudText.Sized(42).Colored(kOrange))};
}

void AddTeamScore(Parent canvas, SettlementInterface& board) {
    const ScoreBar bar = AddScoreBar(canvas, "ScorePanel");
    board.ScorePanel = bar.panel;
    board.blueBar = bar.blue;
    board.redBar = bar.red;
    board.blueScoreText = bar.blueScore;
    board.redScoreText = bar.redScore;
    // Made after the two bars, so it lies over them. It is 32 high on a track of 18, and so stands
    // out by 7 above and below.
    board.intercept = AddBox(bar.track, "Intercept", Centered({6, 32}), kWhite, 3);
    LayoutGroup& flags = AddRow(bar.panel, "Flags", BottomBand(48), 10);
    flags.alignment = kMiddle;
    for (int i = 0; i < kFlagIcons; ++i) {
        const std::string key = Battalion::NameOf(Battalion::PointKey(i));
        // The ring is a whole disc of 48. The face laid over it is inset by 6, which leaves a rim
        // 6 wide, and being half transparent it also lets the disc's colour through.
        Image& ring = AddBox(flags, "Point" + key, Sized(48, 48), kWhite, Image::kRound);
        AddLabel(AddBox(ring, "Face", Fill(6), Theme::kWell.WithAlpha(0.5f), Image::kRound), "Key", Fill(), key,
                 kHudText.Sized(27));
        ring.Self().SetActive(false);
        // The position in FlagPoint equals the number of the PointKey, so the icons must be added
        // in key order, with none left out.
        board.FlagPoint.push_back(ring);
    }
}

void AddDeathRaceScore(Parent canvas, SettlementInterface& board) {
    const ScoreBar bar = AddScoreBar(canvas, "DeathRacePanel");
    board.DeathRacePanel = bar.panel;
    board.DeathRaceblueBar = bar.blue;
    board.DeathRaceredBar = bar.red;
    board.DeathRaceBlueScore = bar.blueScore;
    board.DeathRaceRedScore = bar.redScore;
    Image& clock = AddBox(bar.panel, "Clock", At(kBottomMiddle, {}, {150, 50}), Theme::kHudPlate, Image::kRound);
    board.DeathRaceTime = AddLabel(clock, "Time", Fill(), "", kHudText);
    // This panel has the same place at the top of the screen as the team score, so it starts
    // hidden.
    bar.panel.SetActive(false);
}

void AddSurvivorCount(Parent canvas, SettlementInterface& board) {
    Image& plate = AddBox(canvas, "LoneWolfPanel", At(kTopMiddle, {0, 18}, {230, 64}), Theme::kHudPlate, Image::kRound);
    AddIcon(plate, "Icon", At(kMiddleLeft, {24, 0}, {42, 42}), "people");
    board.LoneWolfAliveCount = AddLabel(plate, "Alive", Fill(70, 0, 16, 0), "10/10", kHudText.Sized(42));
    board.LoneWolfPanel = plate.Self();
    // Hidden for the same reason as the death race panel: its place at the top middle is shared.
    plate.Self().SetActive(false);
}

// Each result screen gets two banners in the same spot, one for victory and one for defeat. Both
// start inactive, and only one of them may be switched on, or they would cover each other.
Object& AddBanner(Parent page, bool won) {
    Label& banner = AddLabel(page, won ? "Victory" : "Defeat", At(kTopMiddle, {}, {820, 150}),
                             Key(won ? "Result/Victory" : "Result/Defeat"),
                             kTitle.Sized(124).Aligned(kMiddle).Colored(won ? Theme::kAccent : Theme::kDanger));
    // It bursts in with its fanfare, while the battle behind it stands still.
    banner.Self().Add<Animator>("animations/banner.json").realTime = true;
    banner.Self().Add<AudioSource>().output = MixerGroup::Music;
    auto& fanfare = banner.Self().Add<PlaySoundScript>();
    fanfare.state = "burst";
    fanfare.soundClip = Sounds::Get(won ? "win" : "lose");
    banner.Self().SetActive(false);
    return banner.Self();
}

/// What the three result screens have alike.
struct ResultScreen {
    // The root of the screen: switching its object off hides the page and everything on it.
    Image& backdrop;
    Object& page;
    Object &win, &lose;
    // Starts empty. The caller adds its own cards, which stand in the order of the calls; the
    // death race adds none.
    LayoutGroup& figures;
    Label &experience, &coins;
};

// Returns the value's label rather than the card, since the text is what changes later. The weight
// is the card's share of the row's width: beside three cards of weight 1, one of 1.3 gets 1.3 /
// 4.3, about 30 percent.
Label& AddFigure(Parent row, const char* name, std::string_view icon, Color iconColor = Theme::kDimText,
                 float weight = 1) {
    Image& card = AddCard(row, name, Flexible(weight));
    AddIcon(card, "Icon", At(kMiddleLeft, {18, 0}, {44, 44}), icon, iconColor);
    return AddLabel(card, "Value", Fill(70, 4, 12, 4), "", kFigure.Sized(36));
}

ResultScreen AddResultScreen(Parent canvas, const char* name, Vec2 size) {
    Image& backdrop = AddBackdrop(canvas, name, Theme::kBackdrop.WithAlpha(0.8f));
    // Over the scoreboard, which the game raises over the HUD and the loadout panel when the match ends; and none of
    // them shows through its dimming.
    MakeCanvas(backdrop.Self(), Theme::kScreenOrder + 2).hidesLower = true;
    Object& page = AddGroup(backdrop, "Page", Centered(size));
    // Measured from the bottom of the page, the footer takes 0 to 104 and this row 120 to 224. The
    // callers' table heights rest on these numbers.
    LayoutGroup& figures = AddRow(page, "Figures", BottomBand(104, 120));
    LayoutGroup& footer = AddRow(page, "Footer", BottomBand(104));
    Label& experience = AddFigure(footer, "Experience", "star", Theme::kAccent);
    Label& coins = AddFigure(footer, "Coins", "coin", kWhite);
    CallsHost(AddIconButton(footer, "MoreGames", Sized(104, 0), "gift"), GameOverUIPanel::MoreGameBtn);
    // Playing again is travelling to the scene that is already active. Its name is read at the
    // click, not when the button is built.
    AddButton(footer, "PlayAgain", Sized(340, 0), Key("Result/Again"), Look::Plain, "restart")
        .clicked.Subscribe(&backdrop, [] { SystemCore::instance->TravelTo(Scenes::Active().name); });
    Button& leave = AddButton(footer, "Continue", Sized(340, 0), Key("Result/Continue"), Look::Primary, "home");
    leave.shortcut = Input::kBackKey;
    leave.clicked.Subscribe(&backdrop, [] { SystemCore::instance->TravelTo(kMenuScene); });
    // Follows the order of ResultScreen's members. The two banners share a type, as do the two
    // labels, so a mix-up would compile and show the wrong one.
    return {backdrop, page, AddBanner(page, true), AddBanner(page, false), figures, experience, coins};
}

Image& AddBadge(Parent row) { return AddPicture(AddCard(row, "Badge", Sized(120, 0)), "Picture", Fill(10)); }

constexpr float kRowHeight = 52, kRowGap = 4;
// The columns fit together without overlap. From the left, the place takes 6 to 54, the badge 58
// to 102, and the name starts at 114. From the right, the score takes 20 to 170, the kills 170 to
// 300, and the name ends at 300. Widening one means moving its neighbours.
const Place kPlaceColumn = LeftBand(48, 6), kBadgeColumn = At(kMiddleLeft, {58, 0}, {44, 44});
const Place kNameColumn = Fill(114, 0, 300, 0), kKillsColumn = RightBand(130, 170), kScoreColumn = RightBand(150, 20);

/// The cells of a row of the table, in `ink`. Returns the name's label.
Label& AddCells(Image& row, GameOverUIPanel::OwnRow& cells, Color ink) {
    // Serves both the rows of the list and the player's own row, so that they keep the same
    // columns. The labels start empty, and `cells` receives a reference to each widget for the
    // caller to pass on.
    const TextStyle figure = kBody.Colored(ink).Aligned(kMiddleRight);
    cells.place = AddLabel(row, "Place", kPlaceColumn, "", kBody.Sized(28).Colored(ink).Aligned(kMiddle));
    cells.icon = AddPicture(row, "Badge", kBadgeColumn);
    cells.name = AddLabel(row, "Name", kNameColumn, "", kBody.Colored(ink));
    cells.name->format.ellipsis = true; // a name stays out of the figures, however long
    cells.kills = AddLabel(row, "Kills", kKillsColumn, "", figure);
    cells.score = AddLabel(row, "Score", kScoreColumn, "", figure);
    return *cells.name;
}

/// One team's half of the table. Returns its heading, for the team's figures.
Image& AddTeamTable(Parent page, int team, GameOverUIPanel& table) {
    // Team 0 is the player's side. It gets the left half, its own set of lists in the table, and
    // the extra row at the foot.
    const bool ours = team == 0;
    // The halves end at 0.495 and start at 0.505, which leaves a gap of one hundredth of the
    // width: about 16 units on a page of 1640.
    Image& panel = AddPanel(page, ours ? "PlayerTeam" : "EnemyTeam",
                            ours ? Share({0, 0}, {0.495f, 1}) : Share({0.505f, 0}, {1, 1}));
    Image& heading =
        AddBox(panel, "Heading", TopBand(92), (ours ? Theme::kTeam0 : Theme::kTeam1).Shaded(0.6f), Theme::kPanelRadius);
    AddLabel(heading, "Name", Share({0.04f, 0}, {0.5f, 1}), Key(ours ? "Result/OurTeam" : "Result/TheirTeam"),
             kHeading);
    Object& captions = AddGroup(panel, "Captions", TopBand(44, 96, 12));
    AddLabel(captions, "Kills", kKillsColumn, Key("Result/Kills"), kNote.Aligned(kMiddleRight));
    AddLabel(captions, "Score", kScoreColumn, Key("Result/Score"), kNote.Aligned(kMiddleRight));

    // The list starts at 140, right under the captions, which begin at 96 and are 44 high.
    ScrollView& list = AddList(panel, "Rows", Fill(12, 140, 12, 12));
    list.Content().Get<LayoutGroup>()->spacing = kRowGap;
    // The rows for the largest team are made up front and hidden. Each pass adds one entry to each
    // of the team's four lists, so the same index means the same row in all of them; a push left
    // out would shift the later rows against each other.
    for (int i = 0; i < kLargestTeam; ++i) {
        Image& row = AddBox(list.Content(), "Row", Sized(0, kRowHeight), kWhite.WithAlpha(i % 2 ? 0.02f : 0.06f), 6);
        GameOverUIPanel::OwnRow cells;
        Label& name = AddCells(row, cells, Theme::kText);
        // The place belongs to the row, not to a soldier: row 0 reads 1 and row 64 reads 65. Only
        // the other cells need filling when the ranking is known.
        cells.place->SetText(std::to_string(i + 1));
        cells.place->color = Theme::kDimText;
        (ours ? table.PlayerTeamLevelIcon : table.EnemyTeamLevelIcon).push_back(cells.icon);
        (ours ? table.PlayerTeamNames : table.EnemyTeamNames).push_back(name);
        (ours ? table.PlayerTeamKillCount : table.EnemyTeamKillCount).push_back(cells.kills);
        (ours ? table.PlayerTeamScore : table.EnemyTeamScore).push_back(cells.score);
        row.Self().SetActive(false);
    }
    if (ours) {
        // However far down his team's ranking he is, the player's own row stays in sight at its foot, as in battle;
        // and the list's last row still scrolls up clear of it.
        AddGroup(list.Content(), "Foot", Sized(0, kRowHeight));
        Place under = BottomBand(kRowHeight, 12, 12); // as wide as the rows above, beside the list's bar
        // Narrowing a place about its middle draws in both edges by half. Shifting it left by that
        // half puts the left edge back, so only the right edge moves. With a bar room of 20, for
        // example, the width falls by 20 and the middle moves by 10.
        under.size.x -= kBarRoom;
        under.offset.x -= kBarRoom / 2;
        Image& own = AddBox(panel, "OwnRow", under, Theme::kAccent, 6);
        AddCells(own, table.ownRow, Theme::kOnAccent);
        table.ownRow.ink = Theme::kText;
        table.ownRow.ownInk = Theme::kAccent;
        table.ownRow.list = list.Viewport();
        own.Self().SetActive(false);
    }
    return heading;
}

// Both halves fill the lists of one GameOverUIPanel. The returned headings are indexed by team,
// ours at 0 and theirs at 1. The 160 left free at the top clears the banner, which is 150 high;
// `bottom` is what the caller needs for the rows below.
std::array<Ref<Image>, 2> AddTable(const ResultScreen& screen, float bottom) {
    Object& area = AddGroup(screen.page, "Table", Fill(0, 160, 0, bottom));
    auto& table = area.Add<GameOverUIPanel>();
    return {AddTeamTable(area, 0, table), AddTeamTable(area, 1, table)};
}

// The score sits in a top corner of the page, beside the banner. On a page of 1640 the banner
// spans 410 to 1230, and the left score ends at 380, so they stay 30 apart.
Label& AddFinalScore(const ResultScreen& screen, int team) {
    return AddLabel(
        screen.page, team == 0 ? "BlueScore" : "RedScore", At(team == 0 ? kTopLeft : kTopRight, {40, 20}, {340, 130}),
        "", kTitle.Sized(104).Aligned(team == 0 ? kMiddleLeft : kMiddleRight).Colored(team == 0 ? kBlue : kOrange));
}

Label& AddKillTally(Parent heading) {
    AddIcon(heading, "Skull", At(kMiddleRight, {28, 0}, {44, 44}), "skull");
    // The skull takes 28 to 72 from the right edge, so the label starts at 84 to stay clear of it.
    return AddLabel(heading, "Kills", RightBand(280, 84), "", kBody.Aligned(kMiddleRight));
}

void AddTeamResult(Parent canvas, SettlementInterface& board) {
    const ResultScreen screen = AddResultScreen(canvas, "Result", kResultSize);
    board.victoryScreen = screen.backdrop;
    board.win = screen.win;
    board.lose = screen.lose;
    board.PlayerAddExp = screen.experience;
    board.PlayerAddCoin = screen.coins;
    board.BlueScore = AddFinalScore(screen, 0);
    board.RedScore = AddFinalScore(screen, 1);
    // The figures reach 224 up from the bottom, so 240 leaves a gap of 16 above them.
    const auto headings = AddTable(screen, 240);
    board.BlueKillText = AddKillTally(*headings[0]);
    board.RedKillText = AddKillTally(*headings[1]);
    board.ScorePanelLevelIcon = AddBadge(screen.figures);
    board.PlayerKD = AddFigure(screen.figures, "KillsAndDeaths", "skull");
    // Larger than the 36 that AddFigure gives, so this figure stands out from the others in the
    // row.
    board.PlayerKD->format.size = 56;
    board.PlayerKD2 = AddFigure(screen.figures, "Ratio", "chart");
    board.PlayerScore = AddFigure(screen.figures, "Score", "trophy");
    board.TimePassed = AddFigure(screen.figures, "Time", "clock", Theme::kDimText, 1.3f);
}

void AddDeathRaceResult(Parent canvas, SettlementInterface& board) {
    // With no figures to show, the table comes down to 120, just above the footer, and the page
    // can be lower: 740 less 160 and 120 leaves 460 for the table, against 600 on the team result.
    const ResultScreen screen = AddResultScreen(canvas, "DeathRaceResult", {kResultSize.x, 740});
    board.DeathRacevictoryScreen = screen.backdrop;
    board.DeathRacewin = screen.win;
    board.DeathRacelose = screen.lose;
    board.DeathRacePlayerAddExp = screen.experience;
    board.DeathRacePlayerAddCoin = screen.coins;
    board.DVblueScoreText = AddFinalScore(screen, 0);
    board.DVredScoreText = AddFinalScore(screen, 1);
    AddTable(screen, 120);
}

void AddLoneWolfResult(Parent canvas, SettlementInterface& board) {
    // There is no table here, so the page only has to hold the banner's 150 and the 224 of the
    // figures and footer, which leaves 46 of the 420 between them.
    const ResultScreen screen = AddResultScreen(canvas, "LoneWolfResult", {1440, 420});
    board.LoneWolfvictoryScreen = screen.backdrop;
    board.LoneWolfwin = screen.win;
    board.LoneWolflose = screen.lose;
    board.LoneWolfPlayerAddExp = screen.experience;
    board.LoneWolfPlayerAddCoin = screen.coins;
    board.LoneWolfScorePanelLevelIcon = AddBadge(screen.figures);
    board.LoneWolfPlayerK = AddFigure(screen.figures, "Kills", "skull");
    board.LoneWolfPlayerScore = AddFigure(screen.figures, "Score", "trophy");
    board.LoneWolfPlayerK->format.size = board.LoneWolfPlayerScore->format.size = 60;
}

} // namespace

// The board comes first because the helpers store their widgets in its fields, and the canvas
// comes before the widgets that are placed under it. The three result screens must all have been
// built before the loop at the end reads their fields.
void AddScoreboard() {
    Object& root = Object::Create("Scoreboard");
    auto& board = root.Add<SettlementInterface>();
    board.GetCanvas = MakeCanvas(root);
    AddTeamScore(root, board);
    AddDeathRaceScore(root, board);
    AddSurvivorCount(root, board);
    AddTeamResult(root, board);
    AddDeathRaceResult(root, board);
    AddLoneWolfResult(root, board);
    // Hidden before they are first created, or their tables would fill and show an ad.
    for (Image* screen : {board.victoryScreen, board.DeathRacevictoryScreen, board.LoneWolfvictoryScreen})
        screen->Self().SetActive(false);
}

} // namespace Drevolt
