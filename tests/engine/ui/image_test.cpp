/*
 * Checks pictures by the colour found at a point, given as shares of the screen from its lower
 * left corner. A red image covers the blue ground, so blue shows wherever the image leaves off.
 */
#include "content/ui/kit.h"
#include "engine/render/drawing_test.h"

namespace Drevolt {
namespace {

using namespace Ui;

class ImageTest : public DrawingTest {
protected:
    Image& ground = Ui::AddBox(MakeCanvas(Object::Create("Screen")), "Ground", Fill(), kTestBlue);
    // ground must be declared first, as it is the parent used here.
    Image& image = Ui::AddBox(ground, "Image", Fill(), kTestRed);
};

TEST_F(ImageTest, AFillCoversItsShare) {
    struct Case {
        Image::Fill fill;
        float amount;
        Vec2 filled, empty;
    };
    // Clockwise starts at the top: a quarter fills the upper right, and three quarters leave the
    // upper left empty.
    for (const Case& test : {Case{Image::Fill::FromLeft, 0.3f, {0.28f, 0.5f}, {0.32f, 0.5f}},
                             Case{Image::Fill::FromBottom, 0.3f, {0.5f, 0.28f}, {0.5f, 0.32f}},
                             Case{Image::Fill::Clockwise, 0.25f, {0.7f, 0.55f}, {0.7f, 0.45f}},
                             Case{Image::Fill::Clockwise, 0.75f, {0.3f, 0.45f}, {0.3f, 0.55f}}}) {
        image.fill = test.fill;
        image.fillAmount = test.amount;
        EXPECT_THAT(ColorAt(test.filled), LooksLike(kTestRed)) << test.amount;
        EXPECT_THAT(ColorAt(test.empty), LooksLike(kTestBlue)) << test.amount;
    }
}

TEST_F(ImageTest, ACamerasTargetIsShownUprightAndInProportion) {
    camera->target = Texture::Target({64, 64});
    camera->background = kTestRed;
    // The box spans heights 0 to 10, so green belongs above red. The square target keeps its
    // shape, which leaves blue at the sides.
    AddBox({0, 5, 10}, {40, 10, 1}, kTestGreen);
    image.Self().SetActive(false);
    AddPicture(ground, "View", Fill(), camera->target);
    EXPECT_THAT(ColorAt({0.5f, 0.7f}), LooksLike(kTestGreen));
    EXPECT_THAT(ColorAt({0.5f, 0.3f}), LooksLike(kTestRed));
    EXPECT_THAT(ColorAt({0.1f, 0.7f}), LooksLike(kTestBlue));
}

} // namespace
} // namespace Drevolt
