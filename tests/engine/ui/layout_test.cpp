/*
 * Checks where anchors and groups put rectangles. Spans compares outer bounds in canvas units,
 * 1080 high in all the windows tried here, with y going up. Positions are read straight after each
 * change with no step between, so the layout must be up to date whenever it is asked.
 */
#include "engine/scene/screen.h"
#include "support/interface_test.h"

namespace Drevolt {
namespace {

using namespace Ui;
using LayoutTest = InterfaceTest;

MATCHER_P4(Spans, left, bottom, right, top, "") {
    const Rect bounds = RectOf(*arg).ScreenBounds();
    *result_listener << testing::PrintToString(bounds.min) << " to " << testing::PrintToString(bounds.max);
    return Distance(bounds.min, Vec2(left, bottom)) < 0.01f && Distance(bounds.max, Vec2(right, top)) < 0.01f;
}

TEST_F(LayoutTest, RectsFollowTheirAnchorsAtOnceEvenWhileHidden) {
    // The insets are left, top, right, bottom: 1920 - 40 = 1880 and 1080 - 20 = 1060.
    Object& panel = AddGroup(canvas, "Panel", Fill(100, 20, 40, 60));
    panel.SetActive(false);
    Object& corner = AddGroup(panel, "Corner", At(kTopRight, {10, 30}, {200, 100}));
    EXPECT_THAT(&panel, Spans(100, 60, 1880, 1060));
    EXPECT_THAT(&corner, Spans(1670, 930, 1870, 1030));

    Screen::SetPixels({640, 360});
    EXPECT_THAT(&corner, Spans(1670, 930, 1870, 1030)) << "a smaller window of the same shape";
    // The canvas becomes 2400 wide, so what is anchored to the right moves by 480.
    Screen::SetPixels({2400, 1080});
    EXPECT_THAT(&corner, Spans(2150, 930, 2350, 1030));
}

TEST_F(LayoutTest, AScreenPositionCanBeSetThroughAScaledAndTurnedParent) {
    Object& parent = AddGroup(canvas, "Parent", Centered({400, 200}));
    parent.SetLocalScale(Vec3{2});
    parent.SetLocalEuler({0, 0, 90});
    RectTransform& child = RectOf(AddGroup(parent, "Child", Around(kMiddleRight, {}, {20, 10})));
    // 200 to the right, doubled and turned, becomes 400 up from (960, 540); the size of 20 by 10
    // becomes 20 wide and 40 high.
    EXPECT_THAT(&child, Spans(950, 920, 970, 960));

    child.SetScreenPosition({123, 456});
    EXPECT_THAT(child.ScreenPosition(), IsNear(Vec2(123, 456), 0.01f));
}

TEST_F(LayoutTest, ARowSharesItsRoomAmongItsActiveChildren) {
    LayoutGroup& row = AddRow(canvas, "Row", At(kBottomLeft, {}, {1000, 100}), 10);
    Object& fixed = AddGroup(row, "Fixed", Sized(200, 50));
    Object& optional = AddGroup(row, "Optional", Sized(100, 0));
    Object& rest = AddGroup(row, "Rest", Flexible());
    EXPECT_THAT(&fixed, Spans(0, 25, 200, 75));
    // 200 + 10 + 100 + 10 = 320, and the flexible child takes what is left.
    EXPECT_THAT(&rest, Spans(320, 0, 1000, 100));

    optional.SetActive(false);
    // The preferred width overrules the 200, and the hidden child's gap goes with it: 400 + 10 =
    // 410.
    fixed.Add<LayoutElement>().preferredWidth = 400;
    EXPECT_THAT(&rest, Spans(410, 0, 1000, 100));
}

TEST_F(LayoutTest, AGridFillsRowsFromTheTopAndGrowsWithItsCells) {
    LayoutGroup& grid = AddGrid(canvas, "Grid", At(kTopLeft, {}, {210, 0}), 2, 10);
    // The height starts at 0 and becomes two rows and a gap: 50 + 10 + 50 = 110.
    grid.fitsChildren = true;
    for (int i = 0; i < 3; ++i)
        AddGroup(grid, "Cell", Sized(0, 50));
    EXPECT_THAT(&grid, Spans(0, 970, 210, 1080));
    EXPECT_THAT(&grid.Self().Child(1), Spans(110, 1030, 210, 1080));
    EXPECT_THAT(&grid.Self().Child(2), Spans(0, 970, 100, 1020));
}

} // namespace
} // namespace Drevolt
