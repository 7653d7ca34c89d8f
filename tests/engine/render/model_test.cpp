/*
 * Builds models from short JSON snippets and checks them in two ways: by the volume, bounds and
 * colours of the flattened mesh, and by drawing them and reading colours at known points. The same
 * groups are tried as separate objects and as bones of one skinned mesh, which must look alike
 * when a group is turned. Parse and WithPart turn the snippets into models for the tests.
 */
#include "engine/render/models/model.h"

#include "drawing_test.h"
#include "engine/data/assets.h"

namespace Drevolt {
namespace {

using ModelTest = DrawingTest;

Model Parse(const std::string& json, const Palette& recolored = {}) {
    return Model(Data::Parse(json, "m.json"), recolored);
}
Model WithPart(const std::string& part) { return Parse(R"({"parts": [{)" + part + "}]}"); }

/// Right only for a closed mesh whose faces all look outwards.
float Volume(const Mesh& mesh) {
    // For a closed mesh the choice of this point cancels out. It lies off the origin because faces
    // in a plane through the point add nothing, and a missing one would go unnoticed.
    constexpr Vec3 kFrom{3, -5, 7};
    float volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](int n) { return mesh.positions[mesh.indices[i + n]]; };
        const Vec3 area = Cross(corner(1) - corner(0), corner(2) - corner(0));
        // The winding must agree with the stored normal. A triangle without area fails too, as its
        // product is 0.
        EXPECT_GT(Dot(area, mesh.normals[mesh.indices[i]]), 0);
        // Signed volume of the tetrahedron from kFrom to this triangle; faces that look towards
        // kFrom count as negative.
        volume += Dot(corner(0) - kFrom, area) / 6;
    }
    return volume;
}

TEST_F(ModelTest, EveryShapeIsAClosedSolidOfItsSize) {
    struct Case {
        std::string part;
        float volume;
        Vec3 far; ///< corner of its bounds
    };
    const float root2 = std::sqrt(2.0f);
    // The volumes can be worked out by hand. A cube of 2 with bevel 1 is an octahedron, 4 / 3. A
    // round shape with 4 sides has a square section of area 2 r * r, so the pointed cylinder has 2
    // * 3 / 3 = 2 and the lathe ring (8 - 2) * 1 = 6. The bevelled side shrinks from 3 x 3 to 1 x
    // 1 over a depth of 1 both ways, 2 * 13 / 3. Its outline runs the other way round from the one
    // before, and both must face outwards.
    for (const Case& c : std::vector<Case>{
             {R"("box": [1,2,3])", 6, {0.5f, 1, 1.5f}},
             {R"("box": 2, "bevel": 1)", 4.0f / 3, {1, 1, 1}},
             {R"("box": [2,2,6], "axis": "z", "taper": 0, "shift": [0,3])", 8, {1, 3, 3}},
             {R"("box": 1, "at": [-2,0,0], "scale": [-1,1,1], "mirror": true)", 2, {2.5f, 0.5f, 0.5f}},
             {R"("box": 1, "at": [0,0,2], "repeat": [2, [0,0,2]], "ring": [4, "y"])", 8, {4.5f, 0.5f, 4.5f}},
             {R"("at": [1,0,0], "rot": [0,90,0], "parts": [{"box": 1, "at": [0,0,2]}])", 1, {3.5f, 0.5f, 0.5f}},
             {R"("wedge": [1,2,3])", 3, {0.5f, 1, 1.5f}},
             {R"("cyl": [1,3], "sides": 4, "axis": "x", "taper": 0)", 2, {1.5f, 1 / root2, 1 / root2}},
             {R"("rod": [[0,0,0],[0,3,0],1], "sides": 4)", 6, {1 / root2, 3, 1 / root2}},
             {R"("sphere": [1,3,1], "sides": 4)", 4, {1 / root2, 3, 1 / root2}},
             {R"("lathe": [[1,0],[2,0],[2,1],[1,1],[1,0]], "sides": 4)", 6, {root2, 1, root2}},
             {R"("side": [[0,0],[3,0],[3,2],[2,2],[2,1],[1,1],[1,2],[0,2]], "width": 2)", 10, {1, 2, 3}},
             {R"("side": [[0,0],[0,3],[3,3],[3,0]], "width": 2, "bevel": 1)", 26.0f / 3, {1, 3, 3}},
             {R"("hull": [[0,2,2],[4,2,2,1]], "round": 1)", 8, {1, 2, 4}},
         }) {
        SCOPED_TRACE(c.part);
        const std::shared_ptr<Mesh> mesh = WithPart(c.part).Flattened().Build().mesh;
        EXPECT_NEAR(Volume(*mesh), c.volume, 1e-3f);
        EXPECT_THAT(mesh->bounds.max, IsNear(c.far, 1e-3f));
    }
}

TEST_F(ModelTest, AMistakeIsReportedWithItsField) {
    // Each part has one mistake, paired with the text that must appear in the message next to the
    // file name given by Parse.
    for (const auto& [part, field] : {std::pair{R"("box": 1, "colour": "#ffffff")", "colour"},
                                      {R"("box": 1, "color": "mauve")", "mauve"},
                                      {R"("cyl": [1,1], "sides": 2)", "sides"},
                                      {R"("side": [[0,0],[1,1],[1,0]])", "width"},
                                      {R"("at": [0,0,0])", "no shape"}}) {
        const std::string json = part; // older compilers cannot capture a structured binding
        EXPECT_THAT([&] { WithPart(json); }, testing::ThrowsMessage<AssetError>(testing::AllOf(
                                                 testing::HasSubstr("m.json"), testing::HasSubstr(field))));
    }
}

// The arm starts at x = 1 and its rotation turns its local z to +x, so the box reaches from x = 1
// to 3 with the hand at 3. Mirroring adds LeftArm and LeftHand on the other side, where the hand
// is at x = -3.
constexpr const char* kArms = R"({"colors": {"sleeve": "#ff0000"}, "groups": {
    "RightArm": {"pivot": [1,0,0], "rot": [0,90,0], "mirror": true, "local": true, "color": "sleeve",
        "parts": [{"box": [0.5,0.5,2], "at": [0,0,1], "finish": "unlit", "vary": 0}],
        "groups": {"RightHand": {"pivot": [0,0,2]}}}}})";

TEST_F(ModelTest, GroupsTurnAboutTheirPivotsAsObjectsAndAsBones) {
    camera->Self().SetPosition({0, 0, -8});
    for (bool skinned : {false, true}) {
        SCOPED_TRACE(skinned);
        const Model model = Parse(kArms, {{"sleeve", kTestGreen}});
        Object& body = Object::Create("Body");
        skinned ? model.AddSkinnedTo(body, body).Self() : model.AddTo(body);
        Object& hand = *body.Find("LeftArm/LeftHand");
        EXPECT_THAT(hand.Position(), IsNear(Vec3{-3, 0, 0}, 1e-4f));
        EXPECT_THAT(hand.Forward(), IsNear(-kRight, 1e-4f));
        EXPECT_THAT(ColorOf({-2.5f, 0, 0}), LooksLike(kTestGreen));

        // Turned upwards, the left arm reaches from (-1, 0, 0) to (-1, 2, 0). The right arm must
        // stay where it was.
        hand.Parent()->SetRotation(LookRotation(kUp));
        EXPECT_THAT(ColorOf({-2.5f, 0, 0}), LooksLike(kBlack));
        EXPECT_THAT(ColorOf({-1, 1.5f, 0}), LooksLike(kTestGreen));
        EXPECT_THAT(ColorOf({2.5f, 0, 0}), LooksLike(kTestGreen));
        // Hidden, so that it does not stand in the picture of the next round.
        body.SetActive(false);
    }
}

TEST_F(ModelTest, ASkinnedMeshIsVisibleWhereItsBonesAre) {
    Object& body = Object::Create("Body");
    body.SetPosition({0, 0, -50});
    const SkinnedMeshRenderer& renderer = Parse(kArms).AddSkinnedTo(body, body);
    EXPECT_FALSE(renderer.IsVisible());
    // Only the bone comes into view while the body stays at z = -50, so visibility has to follow
    // the bones and not the object.
    body.Find("LeftArm")->SetPosition({0, 0, 5});
    EXPECT_TRUE(renderer.IsVisible());
}

TEST_F(ModelTest, ASkinnedMeshFarOffIsABoxForEachBoneThatFollowsIt) {
    constexpr float kBoxesFrom = 5;
    const Model model = Parse(R"({"colors": {"sleeve": "#00ff00", "cuff": "#ff0000"}, "groups": {
        "RightArm": {"pivot": [1,0,0], "rot": [0,90,0], "mirror": true, "local": true, "color": "sleeve",
            "parts": [{"box": [0.5,0.5,2], "at": [0,0,1], "finish": "unlit", "vary": 0},
                      {"cyl": [0.2, 0.3], "axis": "z", "at": [0,0,2.15], "color": "cuff", "finish": "unlit"}]}}})");
    Object& body = Object::Create("Body");
    body.SetPosition({0, 0, 8});
    model.AddSkinnedTo(body, body, kBoxesFrom);
    EXPECT_THAT(ColorOf({2, 0, 8}), LooksLike(kTestGreen)) << "in the colour that most of the arm has";
    // One box of 12 triangles for each of the two arms; the cuffs get none of their own.
    EXPECT_EQ(Graphics::LastFrame().triangles, 2 * 12);

    body.Find("RightArm")->SetLocalPosition({1, 2, 0});
    EXPECT_THAT(ColorOf({2, 2, 8}), LooksLike(kTestGreen));
    EXPECT_THAT(ColorOf({2, 0, 8}), LooksLike(kBlack));

    body.SetPosition({0, 0, kBoxesFrom - 1});
    world->Draw();
    EXPECT_GT(Graphics::LastFrame().triangles, 2 * 12) << "near, it is whole again";
}

TEST_F(ModelTest, ChangingARenderersOwnMaterialLeavesTheOthersAlone) {
    const Model model = Parse(R"({"parts": [{"box": 0.1}, {"box": 1, "finish": "unlit", "vary": 0, "tint": 2}]})");
    Object &left = model.AddTo(Object::Create("Left")), &right = model.AddTo(Object::Create("Right"));
    left.SetPosition({-1, 0, 5});
    right.SetPosition({1, 0, 5});
    // Material 1 belongs to the second, larger box, which hides the small one. Yellow base times
    // magenta tint leaves red, {1, 0, 0}, so the test needs both properties to take effect.
    left.Get<Renderer>()->OwnMaterial(1).SetColor("_BaseColor", {1, 1, 0});
    left.Get<Renderer>()->OwnMaterial(1).SetColor("_Tint2", {1, 0, 1});
    EXPECT_THAT(ColorOf(left.Position()), LooksLike(kTestRed));
    EXPECT_THAT(ColorOf(right.Position()), LooksLike(kWhite));
}

TEST_F(ModelTest, AUsedModelIsPlacedAndTakesItsUsersColours) {
    const Model model = Parse(R"({"colors": {"bark": "#ff0000", "needles": "#ff0000"},
                                  "parts": [{"use": "scenery/pine", "at": [30,0,0]}]})");
    const std::shared_ptr<Mesh> mesh = model.Flattened().Build().mesh;
    EXPECT_NEAR(mesh->bounds.Center().x, 30, 0.5f);
    // Pure red has no green, so a vertex that kept a colour of the pine's own with any green in it
    // would fail here.
    EXPECT_THAT(mesh->colors, testing::Each(testing::Field(&PackedColor::g, 0)));
}

} // namespace
} // namespace Drevolt
