/*
 * Builds a whole valley scene in the current world, by day or by night, and can play it up to the
 * moment of an explosion. OnGround is the one source of height: ground, road, plants, houses and
 * troops all take theirs from it, so a change there moves everything together. RoadX does the same
 * for the course of the road. The constructor sets atmosphere and sun, fills in the scenery and
 * adds the camera last; PlayToTheBlast then relies on the particle systems that AddTroops has left
 * in the world.
 */
#include "valley.h"

#include "engine/data/data.h"
#include "engine/render/atmosphere.h"
#include "engine/render/effects/particles.h"
#include "engine/render/effects/ribbons.h"
#include "engine/render/light.h"
#include "engine/render/models/model.h"
#include "engine/scene/world.h"

namespace Drevolt {
namespace {

constexpr float kLakeLevel = -0.9f;
constexpr Vec3 kLake{-52, 0, 78}, kVillage{14, 0, 62}, kBlast{-9, 0, 42}, kWreck{17, 0, 47};

// Profile points of a "side" are [z, y], with the nose towards +z. The turret is a group of its
// own because AddTroops finds it by name and turns it; being local, its parts are measured from
// the pivot at y = 1.55. Most colours derive from "paint", which the wreck replaces. Repeats count
// from the first place: six wheels, 0.8 apart from z = -2, end at z = 2.
constexpr const char* kTank = R"({
  "palette": "military", "material": {"_Gloss": 0.08},
  "parts": [
    {"side": [[-2.7,0.5],[2.3,0.5],[3,1.05],[1.7,1.55],[-2.9,1.55],[-3,1]], "width": 2.3, "bevel": 0.06, "color": "paint"},
    {"at": [1.4,0,0], "mirror": true, "parts": [
      {"side": [[-2.2,0],[2.1,0],[2.9,0.6],[2.7,1.05],[-2.7,1.05],[-2.9,0.6]], "width": 0.55, "bevel": 0.04, "color": "rubber"},
      {"side": [[-3,0.85],[2.7,0.85],[3.05,1],[2.5,1.3],[-3,1.3]], "width": 0.7, "bevel": 0.04, "color": "paint*0.92"},
      {"at": [0.25,0.42,-2], "repeat": [6, [0,0,0.8]], "cyl": [0.35,0.14], "axis": "x", "sides": 10, "color": "paint*0.85",
       "parts": [{"cyl": [0.12,0.24], "axis": "x", "sides": 6, "color": "steel"}]},
      {"box": [0.45,0.25,0.9], "at": [0,1.42,-2.2], "repeat": [2, [0,0,1.05]], "bevel": 0.03, "color": "canvas"},
      {"cyl": [0.11,0.16], "axis": "z", "at": [-0.1,1.38,2.4], "color": "lamp", "glow": 0.6}]},
    {"cyl": [0.28,0.85], "axis": "x", "at": [0.55,1.4,-3.2], "mirror": true, "sides": 10, "color": "#8c4a2f"},
    {"box": [1.5,0.05,0.09], "at": [0,1.57,-2.7], "repeat": [5, [0,0,0.17]], "color": "gunmetal"}],
  "groups": {"Turret": {"pivot": [0,1.55,0], "local": true, "color": "paint", "parts": [
      {"hull": [[-1.6,1.5,0.5,0.48],[-0.8,2.1,0.8,0.4],[0.6,2.1,0.8,0.4],[1.4,1,0.5,0.35]], "round": 0.4},
      {"lathe": [[0.36,0.75],[0.36,0.95],[0.25,1.02]], "at": [0.4,0,-0.3], "color": "paint*1.1"},
      {"box": [2.12,0.2,0.7], "at": [0,0.4,-0.1], "color": "#3d7fe0"},
      {"rod": [[-0.6,0.7,-1.2],[-0.65,2.4,-1.35],0.014], "sides": 3, "color": "gunmetal"},
      {"lathe": [[0.24,1.2],[0.2,1.8],[0.11,1.85],[0.1,3],[0.15,3.05],[0.15,3.5],[0.09,3.55],[0.08,4.5],[0.13,4.52],[0.13,4.85]],
       "axis": "z", "at": [0,0.38,0], "color": "paint*0.9"}]}}})";

// No group is local here, so pivots and parts are both given in the soldier's own space: the thigh
// turns about y = 0.95 and its rod starts at 0.98. Mirroring the right leg also yields LeftThigh
// and LeftShin, which AddTroops looks up by name. The Muzzle pivot is the front end of the
// barrel's last rod, so move them together.
constexpr const char* kSoldier = R"({
  "palette": "military", "colors": {"cloth": "#4478c4", "kit": "#2f4468", "skin": "#e2ab84"},
  "groups": {"Hips": {"pivot": [0,0.95,0], "color": "cloth", "parts": [
      {"box": [0.34,0.56,0.22], "at": [0,1.2,0], "taper": [1.25,1.1], "bevel": 0.04},
      {"box": [0.39,0.36,0.29], "at": [0,1.24,0], "bevel": 0.04, "color": "kit"},
      {"box": [0.3,0.38,0.18], "at": [0,1.27,-0.22], "bevel": 0.05, "color": "canvas"},
      {"box": [0.1,0.13,0.07], "at": [0.14,0.99,-0.13], "mirror": true, "bevel": 0.015, "color": "canvas*0.85"},
      {"box": [0.19,0.24,0.21], "at": [0,1.61,0.01], "bevel": 0.04, "color": "skin"},
      {"lathe": [[0.155,1.62],[0.14,1.7],[0.1,1.77],[0,1.79]], "color": "kit*1.2"},
      {"rod": [[0.23,1.42,0],[0.3,1.2,0.14],0.07]}, {"rod": [[0.3,1.19,0.12],[0.13,1.32,0.32],0.055]},
      {"rod": [[-0.23,1.42,0],[-0.14,1.24,0.27],0.07]}, {"rod": [[-0.15,1.24,0.25],[0.1,1.37,0.52],0.055]},
      {"side": [[0.05,1.33],[0.27,1.39],[0.38,1.39],[0.42,1.23],[0.49,1.25],[0.46,1.39],[0.7,1.41],[0.7,1.47],[0.05,1.45]],
       "width": 0.05, "at": [0.12,0,0], "color": "gunmetal"},
      {"rod": [[0.12,1.45,0.7],[0.12,1.45,0.95],0.014], "color": "gunmetal"}],
    "groups": {"Muzzle": {"pivot": [0.12,1.45,0.95]},
      "RightThigh": {"pivot": [0.1,0.95,0], "mirror": true, "parts": [{"rod": [[0.1,0.98,0],[0.12,0.48,0],0.1], "taper": 0.8}],
        "groups": {"RightShin": {"pivot": [0.12,0.5,0], "parts": [
          {"rod": [[0.12,0.53,0],[0.12,0.12,0],0.08], "taper": 0.8},
          {"side": [[-0.08,0],[0.19,0],[0.18,0.07],[0.07,0.11],[0.06,0.2],[-0.07,0.2]], "width": 0.12, "at": [0.12,0,0],
           "color": "rubber"}]}}}}}}})";

// The walls go down to y = -1 so that they still reach the ground where it falls away under the
// house. One box makes the windows of two opposite walls by passing through the house: the wall is
// at 3, the frame at 3.05 and the glass at 3.08, and these small steps keep the surfaces from
// coinciding.
constexpr const char* kHouse = R"({
  "colors": {"wall": "#efe2c6", "roof": "#c4573a", "trim": "#6b4a33"},
  "material": {"windows": true, "_Grain": 0.04, "grainSize": 0.5},
  "parts": [
    {"side": [[-3,-1],[3,-1],[3,5],[0,7.2],[-3,5]], "width": 8, "color": "wall", "shade": 0.12},
    {"box": [8.2,1.6,6.2], "color": "#98938a"}, {"box": [8.1,0.18,6.1], "at": [0,2.9,0], "color": "trim"},
    {"side": [[-3.6,4.55],[0,7.2],[3.6,4.55],[3.6,4.85],[0,7.55],[-3.6,4.85]], "width": 8.9, "color": "roof"},
    {"box": [0.8,2,0.8], "at": [2.2,7.2,0.8], "color": "#98938a"}, {"box": [1.1,2.1,6.3], "at": [0,1.3,0], "color": "trim"},
    {"at": [0,1.85,0], "repeat": [2, [0,2.1,0]], "color": "trim", "parts": [
      {"box": [1.2,1.3,6.1], "at": [2.4,0,0], "mirror": true,
       "parts": [{"box": [0.42,1.05,6.16], "at": [0.25,0,0], "mirror": true, "color": "#67808f", "glow": 1}]},
      {"box": [8.1,1.3,1.2], "parts": [{"box": [8.16,1.05,0.42], "at": [0,0,-0.25], "repeat": [2, [0,0,0.5]],
                                        "color": "#67808f", "glow": 1}]}]}]})";

constexpr const char* kNight = R"({
  "ambientSky": "#43527e", "ambientEquator": "#394468", "ambientGround": "#262a3a",
  "fog": true, "fogColor": "#243256", "fogDensity": 0.003,
  "sky": {"_Zenith": "#060b22", "_CloudColor": "#3c4870", "_Clouds": 0.4, "_Night": 1}})";

// The road's middle at depth z. At z = 26 it is 3 * sin(1) + 1.56, about 4.1.
float RoadX(float z) { return 3 * std::sin(z / 26) + z * 0.06f; }
// Measured along x, not square to the road. The road ends at z = 130, and beyond it every place
// counts as infinitely far off.
float OffRoad(Vec3 place) { return place.z > 130 ? INFINITY : std::abs(place.x - RoadX(place.z)); }

// Replaces the given y with the ground's height and keeps x and z. Heights build up with the
// distance from (0, 0, 50): hills begin at 55, peaks at 300.
Vec3 OnGround(Vec3 place) {
    const float out = Distance(Flat(place), {0, 0, 50});
    const float hills = Noise(place.x / 55 + 7, place.z / 55) * 26 * SmoothStep(InverseLerp(55, 230, out));
    // Folds the noise so that 0.5 becomes a crest of 1 and both 0 and 1 become valleys. Squaring
    // sharpens the crest: noise 0.75 gives 0.5, and so 30 of the 120.
    const float ridge = 1 - std::abs(2 * Noise(place.x / 260 + 3, place.z / 260 + 1) - 1);
    const float peaks = (ridge * ridge * 120 + Noise(place.x / 50, place.z / 50) * 35) * InverseLerp(300, 750, out);
    const float bumps = Noise(place.x / 6, place.z / 6) * 0.9f * InverseLerp(4, 16, OffRoad(place));
    // The lake bed is blended in last so that it overrides the rest: -4 up to 22 from the lake's
    // middle, untouched ground from 50. Where the ground would be at 0 it crosses the water level
    // about 41 out, well inside the water's half width of 50.
    return {place.x, Lerp(-4, hills + peaks + bumps, SmoothStep(InverseLerp(22, 50, Distance(Flat(place), kLake)))),
            place.z};
}

// The order of the tests matters: snow comes before rock, so that steep summits stay white. Slopes
// steeper than about 37 degrees (normal.y below 0.8) are rock at any height under the snow. The
// normal must have length 1 and point up.
Color GroundColor(Vec3 place, Vec3 normal) {
    if (place.y > 82 + 20 * Noise(place.x / 30, place.z / 30))
        return Color::Hex(0xf2f5fa);
    if (place.y > 34 + 36 * Noise(place.x / 45, place.z / 45) || normal.y < 0.8f)
        return Color::Hex(0x84868c);
    if (place.y < kLakeLevel + 0.45f)
        return Color::Hex(0xdccb98);
    return Lerp(Color::Hex(0x548c3c), Color::Hex(0x9ab250), Noise(place.x / 17, place.z / 17));
}

/// Strips across: verge, rut, crown, rut, verge.
void AddRoad() {
    constexpr std::array kEdges{-3.0f, -1.7f, -0.8f, 0.8f, 1.7f, 3.0f};
    constexpr float kStep = 1.5f;
    const auto at = [&](std::size_t edge, float z) {
        // Depends only on the edge and z, so neighbouring strips get the same points along their
        // common edge and leave no gap.
        const float wander = (Noise(z * 0.45f, float(edge) * 5.3f) - 0.5f) * 0.7f;
        // The lift keeps the road above the coarser ground triangles and grows with the distance
        // from the camera's end of the road: 0.03 at z = 0, 0.13 at z = 100.
        return OnGround({RoadX(z) + kEdges[edge] + wander, 0, z}) + kUp * (0.03f + z * 0.001f);
    };
    ModelBuilder road;
    for (float z = 0; z < 130; z += kStep)
        for (std::size_t edge = 0; edge + 1 < kEdges.size(); ++edge)
            road.AddFace({at(edge, z), at(edge, z + kStep), at(edge + 1, z + kStep), at(edge + 1, z)},
                         {.color = Color::Hex(edge % 2 ? 0xb5966a : 0xc2a678), .vary = 0.02f});
    road.Build().AddTo(Object::Create("Road")).shadows = ShadowMode::Off;
}

void AddGroundChunk(Vec3 corner, float size, int cells) {
    const float step = size / float(cells);
    const auto at = [&](int x, int z) { return OnGround(corner + Vec3(x, 0, z) * step); };
    // The corner serves as the seed for the colour variation. The abs is needed because converting
    // a negative float to an unsigned integer is undefined.
    ModelBuilder ground(std::uint64_t(std::abs(corner.x * 31 + corner.z)));
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            for (const Polygon& face : {Polygon{at(x, z), at(x, z + 1), at(x + 1, z + 1)},
                                        Polygon{at(x, z), at(x + 1, z + 1), at(x + 1, z)}}) {
                const Vec3 normal = Normalized(Cross(face[1] - face[0], face[2] - face[0]));
                ground.AddFace(face,
                               {.color = GroundColor((face[0] + face[1] + face[2]) / 3.0f, normal), .vary = 0.035f});
            }
    ground.Build().AddTo(Object::Create("Ground")).shadows = ShadowMode::Off;
}

/// Rings of chunks, each three times as coarse as the one inside it.
void AddGround() {
    // Each size covers 6 x 6 chunks, and the larger two leave out the 2 x 2 chunks where the finer
    // ground lies. The offsets make the hole fit: the 48s reach from z = -48 to 240, and the 144s
    // leave out 0 * 144 - 48 = -48 to 2 * 144 - 48 = 240. A change of size or count needs new
    // offsets. Cells are 2, 8 and 24 wide.
    for (float size : {48.0f, 144.0f, 432.0f})
        for (int z = -1; z < 5; ++z)
            for (int x = -3; x < 3; ++x)
                if (size == 48 || std::abs(float(x) + 0.5f) > 1 || z < 0 || z > 1)
                    AddGroundChunk({float(x) * size, 0,
                                    float(z) * size - (size == 48    ? 0
                                                       : size == 144 ? 48
                                                                     : 192)},
                                   size, size == 48 ? 24 : 18);

    Object& lake = Object::Create("Lake");
    lake.SetPose(kLake + kUp * kLakeLevel, FromEuler(90, 0, 0));
    lake.Add<MeshRenderer>(QuadMesh(Vec2{100}), Material::Make(Material::Kind::Water, Color::Hex(0x1f86a8, 0.8f)));
}

Object& Place(Vec3 place, float yaw, float scale = 1) {
    Object& object = Object::Create("Prop");
    object.SetPose(OnGround(place), FromEuler(0, yaw, 0));
    object.SetLocalScale(Vec3{scale});
    return object;
}

void AddPlants(Generator& random) {
    for (int tree = 0; tree < 1450; ++tree) {
        // The product of two random numbers favours small values, so trees crowd towards the near
        // end; the strip they fall in widens with z.
        const float z = 22 + 330 * random.Value() * random.Value();
        const Vec3 place = OnGround({random.Range(-1, 1) * (40 + z), 0, z});
        // Keeps trees off the village and the road, and out of a wedge to the left that leaves the
        // view towards the lake open.
        const bool inTheOpen = Distance(Flat(place), kVillage) < 26 || OffRoad(place) < 14 ||
                               (z < 100 && place.x < 0 && place.x > -z * 0.72f - 2);
        // Rejected trees draw no further random numbers, so changing a condition here shifts the
        // sequence and with it the later trees and all the litter.
        if (!inTheOpen && place.y > 0 && Noise(place.x / 35, place.z / 35) > 0.38f)
            Model::Load(z < 130 && random.Chance(0.35f) ? "scenery/oak" : "scenery/pine")
                ->AddTo(Place(place, random.Range(0, 360), random.Range(0.9f, 1.6f)));
    }
    ModelBuilder litter;
    for (int piece = 0; piece < 900; ++piece) {
        const Vec3 place = OnGround({random.Range(-22, 22), 0, random.Range(3, 42)});
        // Every twentieth piece is a stone, 45 in all, and small ones near the road. The rest
        // become tufts of three blades from one root, except on the road.
        if (piece % 20 == 0) {
            const float size = OffRoad(place) < 7 ? 0.1f : random.Range(0.15f, 0.7f);
            litter.Add(Shapes::Sphere(Vec3{1.3f, 0.8f, 1} * size, 6),
                       {.at = place, .color = Color::Hex(0x999a98), .rough = size * 0.25f});
        } else if (OffRoad(place) > 3.6f) {
            for (int blade = 0; blade < 3; ++blade)
                litter.Add(Shapes::Rod(place, place + Flat(random.Direction()) * 0.17f + kUp * random.Range(0.2f, 0.4f),
                                       0.04f, 0, 3),
                           {.color = Color::Hex(0x9cc458), .shade = 0.25f});
        }
    }
    litter.Build().AddTo(Object::Create("Litter"));
}

void AddVillage(bool night) {
    const Data house = Data::Parse(kHouse, "house");
    const Model red(house), blue(house, {{"roof", Color::Hex(0x4f6a86)}, {"wall", Color::Hex(0xe8c98a)}});
    red.AddTo(Place({17, 0, 60}, 20));
    blue.AddTo(Place({28, 0, 55}, -55));
    blue.AddTo(Place({-4, 0, 76}, -25));
    red.AddTo(Place({14, 0, 88}, 100));

    ModelBuilder lantern, fence;
    lantern.Add(Shapes::Rod({}, {0, 4, 0}, 0.08f, 0.05f), {.color = Color::Hex(0x383c42)});
    lantern.Add(Shapes::Box(Vec3{0.28f}, {.taper = Vec2{1.4f}}), {.at = {0, 4.1f, 0}, .glow = night ? 1.0f : 0});
    for (float z : {24.0f, 44.0f, 64.0f}) {
        Object& post = lantern.Build().AddTo(Place({RoadX(z) + 4.2f, 0, z}, 0)).Self();
        if (night) {
            Light& lamp = post.AddChild("Lamp", {0, 3.8f, 0}).Add<Light>();
            lamp.color = Color::Hex(0xffd596);
            lamp.range = 12;
            lamp.intensity = 1.6f;
        }
    }
    const Part wood{.color = Color::Hex(0x9a7248), .vary = 0.08f};
    for (float z = 10; z < 40; z += 2.5f) {
        // The end of one rail is worked out as the start of the next, so the rails meet at the
        // posts on uneven ground.
        const Vec3 from = OnGround({RoadX(z) + 5, 0, z}), to = OnGround({RoadX(z + 2.5f) + 5, 0, z + 2.5f});
        fence.Add(Shapes::Rod(from, from + kUp * 1.2f, 0.1f, 0.09f, 4), wood);
        for (float height : {0.5f, 0.95f})
            fence.Add(Shapes::Rod(from + kUp * height, to + kUp * height, 0.06f, 0.06f, 4), wood);
    }
    fence.Build().AddTo(Object::Create("Fence"));
}

void AddTroops() {
    const Data tank = Data::Parse(kTank, "tank");
    Model(tank).AddTo(Place({3.6f, 0, 18}, -32)).Find("Turret")->SetLocalEuler({0, 10, 0});
    Object& wreck = Model(tank, {{"paint", Color::Hex(0x4a423c)}}).AddTo(Place(kWreck, 250));
    // This fire starts by itself, whereas the muzzle flashes below wait for Play.
    wreck.AddChild("Fire", {0, 2, 0}).Add<ParticleSystem>("burning", ParticleSystem::Start::WhenEnabled);

    const Model soldier(Data::Parse(kSoldier, "soldier"));
    for (Vec3 place : {Vec3{-2.3f, 0, 9.5f}, {-4.6f, 0, 16}, {-8.5f, 0, 21}, {-1.8f, 0, 27}}) {
        Object& body = Place(place, 42);
        soldier.AddSkinnedTo(body, body);
        // Bones keep the soldier's pose after the mesh is added. The bent legs are shorter, which
        // is why the hips come down from 0.95 to 0.9 below.
        for (auto [bone, bend] : {std::pair{"LeftThigh", -28}, {"LeftShin", 25}, {"RightThigh", 12}, {"RightShin", 22}})
            body.FindDeep(bone)->SetLocalEuler({bend, 0, 0});
        body.Find("Hips")->SetLocalPosition({0, 0.9f, 0});
        Object& muzzle = *body.FindDeep("Muzzle");
        muzzle.Add<ParticleSystem>("muzzle_flash");
        auto& tracer = muzzle.Add<LineRenderer>();
        // The points are in the muzzle's space, so the tracer runs ahead of the barrel whichever
        // way the soldier faces.
        tracer.inWorldSpace = false;
        tracer.points = {{0, 0.2f, 4.5f}, {0, 0, 1.2f}};
        tracer.color = Color::Hex(0xffe08a);
        tracer.endColor = Color::Hex(0xff8a2a, 0);
        tracer.additive = 0.4f;
    }
}

// Advances the world in whole physics steps without drawing, so a time that is no multiple of the
// step is rounded up.
void PassTime(float seconds) {
    for (float waited = 0; waited < seconds; waited += Time::kPhysicsStep)
        World::Current().Step(Time::kPhysicsStep);
}

} // namespace

Valley::Valley(bool night) {
    SceneAtmosphere() = night ? Atmosphere::FromData(Data::Parse(kNight, "night")) : Atmosphere{};
    Light& sun = Object::Create("Sun").Add<Light>(Light::Kind::Sun);
    // By night the light comes from ahead, low and towards the camera; by day it comes from behind
    // on the left.
    sun.Self().SetEuler(night ? Vec3{14, 184, 0} : Vec3{34, 64, 0});
    sun.color = Color::Hex(night ? 0x9db4f0 : 0xfff0d6);
    sun.intensity = night ? 0.45f : 1.35f;

    // A fixed seed, so the plants do not change from run to run.
    Generator random(5);
    AddGround();
    AddRoad();
    AddPlants(random);
    AddVillage(night);
    AddTroops();

    camera = Object::Create("Camera").Add<Camera>();
    camera->Self().SetPose({0, 3.2f, 0}, FromEuler(2, 0, 0));
    camera->fieldOfView = 40;
}

void Valley::PlayToTheBlast() {
    PassTime(5);
    // Collected before the explosion is added, so that it is not played a second time. The list
    // also holds the wreck's fire.
    const Refs<ParticleSystem> guns = FindAll<ParticleSystem>();
    Object& blast = Place(kBlast, 0);
    blast.SetRotation(LookRotation(kUp));
    blast.Add<ParticleSystem>("explosion").Play();
    PassTime(0.3f);
    for (ParticleSystem* gun : guns)
        gun->Play();
    // One more step lets the flashes just started take effect before the scene is looked at.
    World::Current().Step(Time::kPhysicsStep);
}

} // namespace Drevolt
