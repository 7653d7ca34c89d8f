/*
 * Draws small scenes and judges them by pixels read back from the display or by the triangle count
 * of the last frame. Each test places boxes before the fixture's camera, which sits at the origin
 * unless moved. ColorAt captures the screen anew on each call, so it shows changes made since the
 * last one. Triangle counts rest on a box being 12 triangles and on the fixture's quality level
 * adding none of its own.
 */
#include "drawing_test.h"
#include "engine/render/graphics.h"
#include "engine/render/occlusion.h"
#include "engine/render/picture.h"

namespace Drevolt {
namespace {

TEST_F(DrawingTest, OverlayIsBlendedClippedAndTheRightWayUp) {
    camera->background = kTestBlue;
    auto texture = std::make_shared<Texture>(Int2{1, 2}, Pack(kTestRed));
    texture->At(0, 1) = Pack(kTestGreen.WithAlpha(0.5f));
    // The clip covers the left half while the texture still spans the whole screen, so the
    // background shows at x 0.75. Row 0 of the texture is at the bottom.
    ShowOverScreen(texture, {{}, Screen::Size() * Vec2{0.5f, 1}});
    EXPECT_THAT(ColorAt({0.25f, 0.1f}), LooksLike(kTestRed));
    EXPECT_THAT(ColorAt({0.25f, 0.9f}), LooksLike(Color{0, 0.5f, 0.5f}));
    EXPECT_THAT(ColorAt({0.75f, 0.1f}), LooksLike(kTestBlue));

    texture->At(0, 0) = Pack(kWhite);
    // The texture has been drawn already, so this checks that a later change to its pixels reaches
    // the screen.
    texture->MarkChanged();
    EXPECT_THAT(ColorAt({0.25f, 0.1f}), LooksLike(kWhite));
}

TEST_F(DrawingTest, ThingsAreDrawnWhereTheCameraSaysTheyAre) {
    camera->Self().SetPose({3, 1, -2}, FromEuler(10, 40, 5));
    const Vec3 point = camera->Self().PointToWorld({3, 2, 10});
    AddBox(point, Vec3{0.5f}, kTestRed);
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        // The point is 3 right, 1 up and 10 ahead of the camera in the camera's own axes. The z on
        // screen is that depth of 10, not the distance, which would be about 10.49.
        const Vec3 onScreen = camera->WorldToScreen(point);
        EXPECT_GT(onScreen.x, Screen::Size().x / 2);
        EXPECT_GT(onScreen.y, Screen::Size().y / 2);
        EXPECT_NEAR(onScreen.z, 10, 1e-3f);
        EXPECT_THAT(camera->ScreenToWorld(onScreen), IsNear(point, 1e-3f));
        const Camera::Ray ray = camera->RayThrough(onScreen);
        EXPECT_THAT(Normalized(point - ray.origin), IsNear(ray.direction, 1e-3f));
        for (int quality = 0; quality <= Graphics::kHighestQuality; ++quality) {
            Graphics::SetQuality(quality);
            // Odd levels draw at a size whose shape differs slightly from the 320 by 180 screen,
            // 1.785 against 1.778; the point must still land in the same place.
            Graphics::SetRenderSize(quality % 2 ? Int2{241, 135} : Int2{});
            EXPECT_THAT(ColorOf(point), LooksLike(kTestRed)) << "quality " << quality;
        }
    }
}

TEST_F(DrawingTest, VisibilityFollowsViewMaskAndCullDistanceAsDrawingDoes) {
    camera->cullingMask = MaskOf(0, 19);
    // The limit holds for layer 19 alone: at 150 a box on layer 0 is seen and one on layer 19 is
    // not.
    camera->layerCullDistances[19] = 100;
    struct Case {
        Vec3 position;
        int layer;
        bool visible;
    };
    for (const Case& c : {Case{{0, 0, 150}, 0, true},
                          {{0, 0, -5}, 0, false},
                          {{50, 0, 5}, 0, false},
                          {{0, 0, 5}, 3, false},
                          {{0, 0, 90}, 19, true},
                          {{0, 0, 150}, 19, false}}) {
        MeshRenderer& box = AddBox(c.position, Vec3{1}, kTestRed);
        box.Self().SetLayer(c.layer);
        // Asked before the draw, so the answer cannot come from a frame that already showed this
        // box.
        EXPECT_EQ(box.IsVisible(), c.visible) << c.position.z << " on layer " << c.layer;
        world->Draw();
        EXPECT_EQ(Graphics::LastFrame().triangles, c.visible ? 12 : 0);
        // A box left enabled would add its triangles to the later cases.
        box.SetEnabled(false);
        EXPECT_FALSE(box.IsVisible());
    }
}

TEST_F(DrawingTest, OnlyWhatIsWhollyBehindASolidWallIsLeftOut) {
    // The wall reaches from z 9.5 to 10.5 and 3 to either side. Seen from the origin its edge lies
    // at 3 / 9.5 = 0.316, and the box at x 6.3 reaches 6.8 / 19.5 = 0.349, so part of it shows.
    MeshRenderer& wall = AddBox({0, 0, 10}, {6, 4, 1}, kTestRed);
    wall.Self().Add<Occluder>(Bounds::Around({}, {6, 4, 1}));
    struct Case {
        Vec3 position;
        bool drawn;
    };
    for (const Case& c : {Case{{0, 0, 20}, false},
                          {{0, 0, 10.2f}, true}, // inside the wall itself
                          {{0, 0, 6}, true},
                          {{6.3f, 0, 20}, true}, // peeps round the edge
                          {{0, 4.5f, 20}, true}}) {
        Object& box = AddBox(c.position, Vec3{1}, kTestGreen).Self();
        world->Draw();
        // The wall is always 12 of these; the box adds 12 more when it is drawn.
        EXPECT_EQ(Graphics::LastFrame().triangles, c.drawn ? 24 : 12)
            << c.position.x << ' ' << c.position.y << ' ' << c.position.z;
        box.Destroy();
        Step();
    }
    // The wall's mesh stays and only its hiding stops, so a box where the first case had one is
    // now counted.
    wall.Self().Get<Occluder>()->SetEnabled(false);
    AddBox({0, 0, 20}, Vec3{1}, kTestGreen);
    world->Draw();
    EXPECT_EQ(Graphics::LastFrame().triangles, 24) << "once the wall no longer hides";
}

TEST_F(DrawingTest, AWeaponCameraDrawsOverWallsAndIsNotTheMainCamera) {
    constexpr int kWeaponLayer = 9;
    AddBox({0, 0, 2}, {20, 20, 0.1f}, kTestRed);
    AddBox({0, 0, 5}, Vec3{1}, kTestGreen).Self().SetLayer(kWeaponLayer);
    Camera& weapon = Spawn<Camera>();
    weapon.depth = 1;
    // Keeps the colors already drawn but forgets their depth, so the box at 5 covers the wall at 2
    // and the wall still shows around it.
    weapon.clear = Camera::Clear::Depth;
    weapon.cullingMask = MaskOf(kWeaponLayer);
    // The layers are split between the cameras, so the green box can come from the weapon camera
    // alone.
    camera->cullingMask = ~weapon.cullingMask;
    EXPECT_THAT(ColorAt(), LooksLike(kTestGreen));
    EXPECT_THAT(ColorAt({0.1f, 0.1f}), LooksLike(kTestRed));
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(DrawingTest, APictureAskedForLongBeforeTheFirstDrawnFrameIsStillTaken) {
    AddBox({0, 0, 103}, {20, 1, 6}, kTestGreen);
    Camera& map = Spawn<Camera>({0, 50, 100});
    map.Self().SetEuler({90, 0, 0});
    map.orthographic = true;
    map.clear = Camera::Clear::Color;
    map.background = kTestBlue;
    map.target = Texture::Target({64, 64});
    map.Render();
    // Switched off at once, so the picture has to come from the single Render call and not from a
    // later frame.
    map.SetEnabled(false);
    Run(1);
    ShowOverScreen(map.target);
    // Looking straight down, up in the picture is +z. The box covers z 100 to 106 and the camera
    // is at 100, so green fills the part above the middle only.
    EXPECT_THAT(ColorAt({0.5f, 0.8f}), LooksLike(kTestGreen));
    EXPECT_THAT(ColorAt({0.5f, 0.2f}), LooksLike(kTestBlue));
}

TEST_F(DrawingTest, APictureFitsItsSubjectOnAClearGroundAndOutlivesIt) {
    camera->background = kTestBlue;
    Object& subject = AddBox({40, 7, -90}, {1, 1, 4}, kTestRed).Self();
    subject.SetEuler({30, 70, 0});
    ShowOverScreen(PictureOf(subject, {.size = {64, 64}}));
    // The subject goes before anything has been drawn to the display, so the picture must not need
    // it any more.
    subject.Destroy();
    Step();
    EXPECT_THAT(ColorAt({0.1f, 0.5f}), LooksLike(kTestRed));
    EXPECT_THAT(ColorAt({0.9f, 0.5f}), LooksLike(kTestRed));
    // With the long side of 4 fitted to the width, the side of 1 takes about a quarter of the
    // height, so 0.75 is clear and lets the blue through.
    EXPECT_THAT(ColorAt({0.5f, 0.75f}), LooksLike(kTestBlue));
}

TEST_F(DrawingTest, MeshesSurviveTheirDisplay) {
    AddBox({0, 0, 5}, Vec3{1}, kTestRed);
    world->Draw();
    // The box has been drawn once by now and is not added again, so its mesh must work with the
    // display opened next.
    Display::Close();
    EXPECT_THAT(ColorAt(), LooksLike(kTestRed));
}

} // namespace
} // namespace Drevolt
