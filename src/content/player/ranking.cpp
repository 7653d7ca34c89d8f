// The ranking that shows while its button is held: twenty places in two columns, and the player's own beneath.
#include "content/player/screens.h"
#include "player/hud/operating_interface.h"

namespace Drevolt {
namespace {

using namespace Ui;

// Twenty places give 10 rows to a column. The count has to be even, as the division would drop the
// last place of an odd one.
constexpr int kRowsInColumn = OperatingInterface::kRankedRows / 2;
// A column needs 36 for its headings and 10 times 48 + 5 for its rows, 566 in all. Check that sum
// against the panel's height of 800 when changing a figure.
constexpr float kRowHeight = 48, kRowGap = 5, kFigureWidth = 100, kPadding = 28;
constexpr TextStyle kCell{.size = 29};

// Measured from the right edge, the score covers 16 to 116 and the kills 124 to 224, which leaves
// a gap of 8. The name stops at 224 too. The headings use the same two cells and so stay above
// their figures.
Place KillsCell() { return RightBand(kFigureWidth, kFigureWidth + 24); }
Place ScoreCell() { return RightBand(kFigureWidth, 16); }

/// Gives the label of its place.
Label& FillRow(Image& plate, OperatingInterface::RankRow& row, Color ink) {
    const TextStyle cell = kCell.Colored(ink), figure = cell.Aligned(kMiddleRight);
    row.ScoreRankLevelIcon = AddPicture(plate, "Level", LeftBand(40, 62, 4));
    row.ScoreRankName = AddLabel(plate, "Name", Fill(114, 0, 2 * kFigureWidth + 24, 0), {}, cell);
    row.ScoreRankName->format.ellipsis = true; // a name stays out of the figures, however long
    row.ScoreRankKills = AddLabel(plate, "Kills", KillsCell(), {}, figure);
    row.ScoreRankScore = AddLabel(plate, "Score", ScoreCell(), {}, figure);
    return AddLabel(plate, "Place", LeftBand(52, 6), {}, {.size = 29, .color = ink, .align = kMiddle, .bold = true});
}

// Here `first` counts from 0 and the names and numbers from 1: a `first` of 10 makes "Places11"
// with the places 11 to 20.
void AddPlaces(Parent columns, OperatingInterface& hud, int first) {
    LayoutGroup& column = AddColumn(columns, "Places" + std::to_string(first + 1), Flexible(), kRowGap);
    Object& headings = AddGroup(column, "Headings", Sized(0, 36));
    AddLabel(headings, "Kills", KillsCell(), Key("Battle/Kills"), kNote.Aligned(kMiddleRight));
    AddLabel(headings, "Score", ScoreCell(), Key("Battle/Score"), kNote.Aligned(kMiddleRight));
    for (int place = first; place < first + kRowsInColumn; ++place) {
        Image& plate = AddBox(column, "Row" + std::to_string(place + 1), Sized(0, kRowHeight), Theme::kCard, 8);
        Label& number = FillRow(plate, hud.rankRows[place], Theme::kText);
        number.SetText(std::to_string(place + 1));
        // The first three places stand out in the accent colour.
        number.color = place < 3 ? Theme::kAccent : Theme::kDimText;
        plate.Self().SetActive(false); // until someone holds that place
    }
}

} // namespace

void AddRanking(OperatingInterface& hud) {
    Image& panel = AddDialog(hud, "Ranking", At(kMiddle, {0, -15}, {1210, 800}), Key("Battle/Ranking"));
    panel.color.a = 0.97f;
    panel.blocksTouches = false; // the battle goes on under it
    // The 110 left free at the bottom holds the player's own row: 60 high and 28 from the edge,
    // with 22 to spare.
    LayoutGroup& columns = AddRow(panel, "Columns", Fill(kPadding, kDialogHeader - 8, kPadding, 110), kPadding);
    AddPlaces(columns, hud, 0);
    AddPlaces(columns, hud, kRowsInColumn);
    Image& own = AddBox(panel, "OwnRow", BottomBand(60, kPadding, kPadding), Theme::kAccent, 8);
    // The last entry of rankRows belongs to the player's own row, so the array needs one entry
    // more than there are ranked places. Otherwise this call would take over the row of the last
    // place.
    hud.playerScoreRank = FillRow(own, hud.rankRows.back(), Theme::kOnAccent);
    hud.ScoreRankPanel = panel.Self();
    panel.Self().SetActive(false);
}

} // namespace Drevolt
