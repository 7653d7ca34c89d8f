/*
 * Checks shadows, lamps, fog, sky and decals by reading the colour of points on a grey floor. The
 * tests on kept shadow maps also compare triangle counts between frames, because a shadow map that
 * is drawn again shows up as extra triangles. Those tests first let casters come to rest and draw
 * a few frames, so that the count they compare with is a steady one.
 */
#include "drawing_test.h"
#include "engine/render/atmosphere.h"
#include "engine/render/light.h"

namespace Drevolt {
namespace {

constexpr Color kGrey{0.6f, 0.6f, 0.6f};

/// Looks down on a grey floor. The sun shines along +x at 45 degrees.
class LightingTest : public DrawingTest {
protected:
    LightingTest() {
        // The floor's top lies at y = 0, and the camera, 8 up and 8 back, looks straight at the
        // origin.
        floor = AddBox({0, -0.5f, 0}, {400, 1, 400}, kGrey, Finish::Solid);
        camera->Self().SetPose({0, 8, -8}, FromEuler(45, 0, 0));
        sun = Object::Create("Sun").Add<Light>(Light::Kind::Sun);
        sun->Self().SetEuler({45, 90, 0});
    }

    // The limit lies between the floor's lit and shaded red. ColorOf draws a frame, so
    // Graphics::LastFrame() afterwards tells of that one.
    bool IsShaded(Vec3 point) const { return ColorOf(point).r < 0.45f; }

    Ref<MeshRenderer> floor;
    Ref<Light> sun;
};

TEST_F(LightingTest, AShadowFollowsItsCasterWhetherKeptOrMoving) {
    // With the sun at 45 degrees along +x, a box 3 to the left and 3 up drops its shadow right on
    // the spot.
    constexpr Vec3 kFirstSpot{0, 0, 0}, kSecondSpot{0, 0, 3}, kToCaster{-3, 3, 0};
    MeshRenderer& box = AddBox(kFirstSpot + kToCaster, Vec3{1}, kGrey, Finish::Solid);
    EXPECT_TRUE(IsShaded(kFirstSpot));
    Run(1); // it comes to rest
    EXPECT_TRUE(IsShaded(kFirstSpot));

    for (auto [from, to] : {std::pair{kFirstSpot, kSecondSpot}, {kSecondSpot, kFirstSpot}}) {
        box.Self().SetPosition(to + kToCaster);
        EXPECT_FALSE(IsShaded(from));
        EXPECT_TRUE(IsShaded(to));
    }

    box.shadows = ShadowMode::ShadowsOnly;
    Run(11);
    EXPECT_TRUE(IsShaded(kFirstSpot));
    // The line of sight through the box's centre meets the floor at (-4.8, 0, 4.8), which is lit,
    // so a hidden box leaves the colour of lit floor.
    EXPECT_THAT(ColorOf(kFirstSpot + kToCaster), LooksLike(ColorOf(kSecondSpot))) << "the box itself shows";
    box.Self().Destroy();
    Step();
    EXPECT_FALSE(IsShaded(kFirstSpot));
}

TEST_F(LightingTest, AShadowMapDrawnAfreshIsSpreadOverFramesAndThenShows) {
    // Far more casters than a frame may spend on a fresh map, ahead of where the camera will go.
    constexpr Vec3 kSpot{0, 0, 160}, kToCasters{-3, 3, 0};
    // The casters spread away from the sun, across the strips a fresh map is drawn in, and none stands between the
    // camera and the spot.
    constexpr int kRows = 55, kColumns = 55;
    constexpr float kSpacing = 0.45f;
    for (int i = 0; i < kRows * kColumns; ++i) {
        // Rows run from -27 to 27. The box in row 0, column 0 stands exactly at kSpot + kToCasters
        // and is the one that shades kSpot.
        const int row = i / kColumns - kRows / 2, column = i % kColumns;
        AddBox(kSpot + kToCasters + Vec3{float(-column) * kSpacing, 0, float(row) * kSpacing}, Vec3{0.25f}, kGrey,
               Finish::Solid);
    }
    const auto moveAndDraw = [&](Vec3 to) {
        camera->Self().SetPosition(to);
        world->Draw();
        return Graphics::LastFrame().triangles;
    };
    const Vec3 kStart = camera->Self().Position(), kThere = kStart + kSpot;
    Run(1);                                      // they come to rest
    const int wholeRedraw = moveAndDraw(kThere); // the first frame draws its maps whole
    // Stay away long enough that the maps for kThere have to be drawn afresh on the return.
    for (int frame = 0; frame < 30; ++frame)
        moveAndDraw(kStart);

    int costliest = moveAndDraw(kThere);
    bool shaded = false;
    for (int frame = 0; frame < 20 && !shaded; ++frame) {
        costliest = std::max(costliest, moveAndDraw(kThere));
        shaded = IsShaded(kSpot);
    }
    EXPECT_TRUE(shaded);
    int settled = 0;
    for (int frame = 0; frame < 10; ++frame)
        settled = moveAndDraw(kThere);
    // Less the settled count, what remains is the work on fresh maps. The costliest counted frame
    // must do under half of what the whole redraw did.
    EXPECT_LT(costliest - settled, (wholeRedraw - settled) / 2);
}

TEST_F(LightingTest, ACameraThatTakesTheScreenOverGoesOnWithItsShadows) {
    constexpr Vec3 kSpot{0, 0, 0}, kToCaster{-3, 3, 0};
    AddBox(kSpot + kToCaster, Vec3{1}, kGrey, Finish::Solid);
    Run(1); // it comes to rest
    world->Draw();
    world->Draw();
    const int steady = Graphics::LastFrame().triangles;

    Camera& next = Spawn<Camera>();
    next.clear = Camera::Clear::Color;
    // The pose is the same, so the maps kept for the first camera fit this one too.
    next.Self().SetPose(camera->Self().Position(), camera->Self().Rotation());
    camera->SetEnabled(false);
    EXPECT_TRUE(IsShaded(kSpot));
    EXPECT_EQ(Graphics::LastFrame().triangles, steady) << "no shadow map was drawn afresh";
}

TEST_F(LightingTest, WhatComesToRestAddsItsShadowWithoutRedrawingWhatIsKept) {
    // Scenery of many triangles all round the spot, merged into one mesh, as the map's chunks are.
    ModelBuilder scenery;
    // Of the 1600 places, the 81 with x and z both from -2 to 2 stay empty, so that no scenery
    // shades the spot. The other 1519 boxes make a redraw far dearer than the 100 triangles
    // allowed below.
    for (int row = 0; row < 40; ++row)
        for (int column = 0; column < 40; ++column)
            if (const Vec3 at{float(column) / 2 - 10, 0.1f, float(row) / 2 - 10};
                std::max(at.x, at.z) > 2 || std::min(at.x, at.z) < -2)
                scenery.Add(Shapes::Box(Vec3{0.2f}), {.color = kGrey, .vary = 0, .finish = Finish::Solid},
                            Placement(at));
    scenery.Build().AddTo(Object::Create("Scenery"));
    Run(1);
    world->Draw();
    world->Draw();
    const int steady = Graphics::LastFrame().triangles;

    constexpr Vec3 kSpot{0, 0, 0}, kToCaster{-3, 3, 0};
    AddBox(kSpot + kToCaster, Vec3{1}, kGrey, Finish::Solid);
    world->Draw();
    Run(1); // it comes to rest unseen, and is added with the next frame
    EXPECT_TRUE(IsShaded(kSpot));
    EXPECT_LT(Graphics::LastFrame().triangles - steady, 100) << "the scenery's shadow was drawn again";
}

TEST_F(LightingTest, ADistantBuildingLosesItsShadowWithItsMesh) {
    MeshRenderer& building = AddBox({-20, 10, 120}, Vec3{20}, kGrey, Finish::Solid);
    camera->Self().SetPose({0, 40, 0}, FromEuler(20, 0, 0));
    EXPECT_TRUE(IsShaded({0, 0, 120}));
    // Local y runs from -10 to 10, so the cut at -9 brings the roof from 20 down to 1. The shadow
    // then ends at x = -9 instead of 10, short of the point looked at.
    for (Vec3& position : building.mesh->positions)
        position.y = std::min(position.y, -9.0f);
    building.mesh->MarkChanged();
    EXPECT_FALSE(IsShaded({0, 0, 120}));
}

TEST_F(LightingTest, LampsLightWhatIsInTheirRangeAndCone) {
    sun->SetEnabled(false);
    Light& lamp = Spawn<Light>({0, 2, 0});
    lamp.Self().SetEuler({90, 0, 0});
    lamp.intensity = 4;
    lamp.range = 6;
    // (2, 0, 0) is 2.8 from the lamp, while (7, 0, 0) is 7.3 away and beyond the range of 6. For
    // the spot below, (2, 0, 0) lies 45 degrees off the axis and outside the cone.
    EXPECT_FALSE(IsShaded({2, 0, 0}));
    EXPECT_TRUE(IsShaded({7, 0, 0}));
    lamp.kind = Light::Kind::Spot;
    EXPECT_FALSE(IsShaded({0, 0, 0}));
    EXPECT_TRUE(IsShaded({2, 0, 0}));
}

TEST_F(LightingTest, FogHidesTheDistanceAndATintColoursTheSky) {
    camera->clear = Camera::Clear::Sky;
    camera->Self().SetEuler({});
    Atmosphere& air = SceneAtmosphere();
    air.sky->clouds = 0;
    air.fogColor = kTestRed;
    air.fogDensity = 0.05f;
    EXPECT_THAT(ColorOf({0, 0, 100}), testing::Not(LooksLike(kTestRed)));
    air.fog = true;
    EXPECT_THAT(ColorOf({0, 0, 100}), LooksLike(kTestRed));

    air.fog = false;
    EXPECT_FALSE(air.sky->HasProperty("_Tint"));
    air.sky->SetColor("_SkyTint", kTestGreen);
    air.sky->SetFloat("_Exposure", air.sky->GetFloat("_Exposure") + 3);
    EXPECT_THAT(ColorAt({0.5f, 0.9f}), LooksLike(kTestGreen));
}

TEST_F(LightingTest, AMarkShowsOnTheSurfaceItLiesIn) {
    Object& mark = Object::Create("Mark");
    mark.SetEuler({90, 0, 0});
    const auto blot = Texture::Painted({32, 32}, [](Vec2 place) { return Length(place) < 0.5f ? kBlack : kClear; });
    auto& renderer = mark.Add<MeshRenderer>(QuadMesh(Vec2{4}), Material::Make(Material::Kind::Decal, kWhite, blot));
    EXPECT_THAT(ColorOf({}), LooksLike(kBlack));
    EXPECT_THAT(ColorOf({1.5f, 0, 0}), LooksLike(ColorOf({3, 0, 0})));
    // 0.375 of the quad's width of 4 is 1.5, so the middle of the blot moves from x = 0 to x =
    // 1.5.
    renderer.OwnMaterial().SetTextureOffset("_BaseMap", {-0.375f, 0});
    EXPECT_THAT(ColorOf({1.5f, 0, 0}), LooksLike(kBlack));
}

} // namespace
} // namespace Drevolt
