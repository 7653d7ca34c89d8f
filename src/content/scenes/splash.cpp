/*
 * Paints a dusk skyline, the title and an empty progress row on a canvas under the given root.
 * Children are added from back to front, since later ones cover earlier ones. The caller gets
 * references to the parts that change, and has to fill the bar and the percentage and show the
 * notice itself.
 */
#include "content/scenes/splash.h"
#include "services/localization.h"

namespace Drevolt {
using namespace Ui;
namespace {

constexpr const char* kHealthNotice = "健康游戏忠告\n抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n"
                                      "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。";

/// A row of ruined blocks against the dusk.
void AddSkyline(Parent screen, const char* name, Color color, float tallest, int blocks, float seed) {
    Object& row = AddGroup(screen, name, BottomBand(tallest));
    for (int i = 0; i < blocks; ++i) {
        const float left = float(i) / float(blocks), right = float(i + 1) / float(blocks);
        // Heights go in whole tenths of the row, from 0.2 to 1 for noise between 0 and 1. Noise of
        // 0.5 gives 6, so 0.6, which is 282 in a row of 470.
        const float height = std::round(Lerp(2, 10, Noise(float(i) * 0.83f, seed))) / 10;
        // The slight extra width makes neighbours overlap, so no sky shows through a seam.
        AddBox(row, "Block", Share({left, 0}, {right + 0.001f, height}), color);
    }
}

} // namespace

Splash AddSplash(Object& root) {
    Image& sky = AddBox(MakeCanvas(root), "Sky", Fill(), Color::Hex(0x33507F));
    sky.bottomTint = Color::Hex(0x6A5A58);
    AddSkyline(sky, "Far", Color::Hex(0x141E31), 470, 37, 3);
    AddSkyline(sky, "Near", Color::Hex(0x0A101B), 370, 23, 11);
    // Has the colour of the near blocks, so they merge with it. Those of half height or less
    // vanish in it, as 0.5 of 370 is 185, under its 200.
    AddBox(sky, "Ground", BottomBand(200), Color::Hex(0x0A101B));

    AddIcon(sky, "Emblem", At(kMiddle, {0, 330}, {150, 150}), "target", Theme::kAccent);
    AddLabel(sky, "Title", At(kMiddle, {0, 150}, {1400, 240}), "DREVOLT", kTitle.Sized(210).Aligned(kMiddle));
    Label& notice = AddLabel(sky, "HealthNotice", At(kMiddle, {0, -50}, {1400, 150}), kHealthNotice,
                             kParagraph.Aligned(kMiddle).Colored(Theme::kText));
    notice.Self().SetActive(false);

    Object& progress = AddGroup(sky, "Progress", At(kBottomMiddle, {0, 70}, {1100, 84}));
    Label& caption = AddLabel(progress, "Caption", Share({0, 0.4f}, {0.6f, 1}), "", kBody.Colored(Theme::kDimText));
    caption.Self().Add<Localization>().Key = "Loading";
    Label& percentage = AddLabel(progress, "Percentage", Share({0.6f, 0.4f}, {1, 1}), "", kBody.Aligned(kMiddleRight));
    return {AddGauge(progress, "Bar", BottomBand(18)), percentage, notice.Self()};
}

} // namespace Drevolt
