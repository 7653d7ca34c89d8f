/*
 * Draws the valley by day and by night, saves a picture of each and holds a repeated draw to a
 * budget.
 */
#include "valley.h"

#include "engine/platform/display.h"
#include "engine/render/graphics.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

using SlowValleyTest = WorldTest;

TEST_F(SlowValleyTest, IsDrawnByDayAndByNightWithinTheBudget) {
    for (bool night : {false, true}) {
        Restart();
        Valley(night).PlayToTheBlast();
        Graphics::SetQuality(Graphics::kHighestQuality);
        Display::SaveScreenshot(ShotPath(night ? "valley_night" : "valley_day"));
        const Graphics::FrameCost first = Graphics::LastFrame();
        // Nothing steps the world after the screenshot's frame, so draws must fall below three
        // quarters of it: from 400 to under 300.
        world->Draw();
        EXPECT_LT(Graphics::LastFrame().triangles, 120'000);
        EXPECT_LT(Graphics::LastFrame().draws, first.draws * 3 / 4) << "the shadows of scenery were drawn again";
    }
}

} // namespace
} // namespace Drevolt
