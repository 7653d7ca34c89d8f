/*
 * Creates a battlefield's common objects from one Battlefield record. AddBattleObjects runs the
 * steps in turn; AddNavigation also works alone and returns the PathFinder, under whose object the
 * cover points are then placed. The shapes of the decals are computed pixel by pixel from noise,
 * not loaded. Baked graphs and cover are looked up by the field's name, so renaming a field means
 * baking or moving its files as well.
 */
#include "content/scenes/battle_scene.h"

#include "ai/astar_path_manager.h"
#include "ai/tactical_point_generater.h"
#include "content/player/player.h"
#include "content/weapons/projectiles.h"
#include "core/flow/scene_flow.h"
#include "core/layers.h"
#include "core/world/day_night.h"
#include "core/world/pool_manager.h"
#include "engine/data/assets.h"

namespace Drevolt {
namespace {

/// A ragged blot: solid in the middle, fading out unevenly.
std::shared_ptr<Texture> Blot(float core, float raggedness) {
    constexpr int kSize = 64;
    auto texture = std::make_shared<Texture>(Int2(kSize));
    texture->mipmaps = true;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres are mapped to a square from -1 to 1: column 0 lies at -0.984 and
            // column 63 at 0.984. No centre falls on 0, so there is always a direction to
            // normalize.
            const Vec2 at = (Vec2(x, y) + 0.5f) / (kSize / 2.0f) - 1.0f, heading = Normalized(at);
            // The noise is read by direction, so the outline varies around the blot and closes
            // without a seam. A noise of 0.5 with a raggedness of 0.6 puts the edge at 0.7.
            const float edge = 1 - raggedness * Noise(heading.x * 3 + 7, heading.y * 3 + 7);
            // The ends are given in reverse to make the alpha fall outwards. With an edge of 0.7
            // and a core of 0.8 it is full up to 0.56 and gone at 0.7.
            texture->At(x, y) = Pack(kWhite.WithAlpha(SmoothStep(InverseLerp(edge, core * edge, Length(at)))));
        }
    }
    return texture;
}

/// A burn: a charred core, and soot thrown out in streaks with the ground showing between them, so that it never
/// reads as the soft shadow of something overhead.
std::shared_ptr<Texture> BurnMark() {
    constexpr int kSize = 64;
    constexpr float kShortestStreak = 0.45f, kCharredCore = 0.35f, kCharredShade = 0.45f, kSootCover = 0.8f;
    auto texture = std::make_shared<Texture>(Int2(kSize));
    texture->mipmaps = true;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Vec2 at = (Vec2(x, y) + 0.5f) / (kSize / 2.0f) - 1.0f, heading = Normalized(at);
            const float distance = Length(at), streak = Noise(heading.x * 6 + 3, heading.y * 6 + 3);
            // Squaring the noise makes long streaks rarer: a noise of 0.5 counts as 0.25 and gives
            // a reach of about 0.59.
            const float reach = Lerp(kShortestStreak, 1, streak * streak);
            // This noise is read by position, not direction, so it speckles the soot along a
            // streak as well as across it.
            const float grit = Lerp(0.5f, 1, Noise(at.x * 9 + 11, at.y * 9 + 11));
            const float soot = kSootCover * grit * SmoothStep(InverseLerp(reach, 0.6f * reach, distance));
            const float charred = SmoothStep(InverseLerp(kCharredCore, kCharredCore / 3, distance));
            const float shade = Lerp(1, kCharredShade, charred);
            // Taking the larger alpha keeps the charred middle opaque where the soot is thin. Its
            // shade falls to 0.45 there and rises to 1 outside the core.
            texture->At(x, y) = Pack(Color{shade, shade, shade, std::max(soot, charred)});
        }
    }
    return texture;
}

void AddDecalPools() {
    Object& root = Object::Create("Decals");
    auto& pools = root.Add<PoolManager>();
    // Both effects are looked up by name, so their templates have to be registered before a
    // battlefield is built.
    pools.ImpactPrefab = Templates::Find("Effect/Impact");
    pools.bloodDropPrefab = Templates::Find("Effect/BloodDrop");
    const auto scorch = BurnMark(), splash = Blot(0.8f, 0.6f);
    // The order here becomes the order of poolDrawers: the scorch at 0, the two blood colours at 1
    // and 2. Both bloods share one texture and differ in their material's colour.
    for (const auto& [color, shape] : {std::pair{Color::Hex(0x2E2822, 0.9f), scorch},
                                       {Arsenal::kBloodColors[0].WithAlpha(0.8f), splash},
                                       {Arsenal::kBloodColors[1].WithAlpha(0.8f), splash}}) {
        Object& drawer = root.AddChild("Marks");
        drawer.SetLayer(Layers::kEffects);
        // The renderer starts without a mesh. Marks lie flat on other surfaces, so they cast no
        // shadow.
        drawer.Add<MeshRenderer>(nullptr, Material::Make(Material::Kind::Decal, color, shape)).shadows =
            ShadowMode::Off;
        pools.poolDrawers.push_back(drawer);
    }
}

// A battle opens by day: the day's atmosphere is made current at once, while the night's goes to
// the manager and the night's root is hidden. Scenery that belongs to one time of day goes under
// the matching root.
TimesOfDay AddDayAndNight(const Battlefield& field) {
    SceneAtmosphere() = field.day;
    Object& root = Object::Create("Atmosphere");
    auto& manager = root.Add<DayNightManager>();
    manager.nightAtmosphere = DayNightManager::Atmosphere::Of(field.night);
    manager.EnvBgm = root.Add<AudioSource>(Sounds::Get(field.ambience));
    manager.EnvBgm->loop = manager.EnvBgm->playOnEnable = true;
    const TimesOfDay times{root.AddChild("Day"), root.AddChild("Night")};
    times.night.SetActive(false);
    return times;
}

// Each kind of traveller starts as a copy of the one before, so a change to the foot settings
// reaches all three, and one to the land vehicle's height, slope or step reaches the boat. The
// list puts the boat second, unlike the order of building.
std::vector<NavSettings> GraphsOf(const Battlefield& field) {
    // The area is a cube around the origin, so it limits height as well: a half size of 50 covers
    // 50 m up and 50 m down.
    NavSettings foot{.layers = Layers::kMarkable | MaskOf(Layers::kMapEdge),
                     .waterHeight = field.seaLevel,
                     .waterDepth = 0.5f,
                     .area = Bounds::Around({}, Vec3(2 * field.halfSize)),
                     .seeds = field.landSeeds};
    NavSettings landVehicle = foot;
    landVehicle.agentRadius = 2.4f;
    landVehicle.agentHeight = 3;
    landVehicle.slopeLimit = 25;
    landVehicle.stepHeight = 0.3f;
    landVehicle.cellSize = 0.4f;
    // Soldiers may wade half a metre deep; land vehicles get no such allowance.
    landVehicle.waterDepth = 0;
    NavSettings boat = landVehicle;
    boat.medium = NavSettings::Medium::Water;
    boat.agentRadius = 4;
    boat.cellSize = 1;
    boat.waterDepth = 1;
    boat.seeds = field.waterSeeds;
    return {foot, boat, landVehicle};
}

// If the file can't be read the data is empty, the loop does nothing, and the map simply has no
// baked cover.
void AddBakedCover(Object& parent, const Battlefield& field) {
    const auto text = ReadFile(Assets::BakedPath(CoverPointsFile(field)));
    const Data points = text ? Data::Parse(*text, CoverPointsFile(field)) : Data();
    // An entry is an array of two vectors and a pose number. The number is cast straight to
    // TacticalPose, so reordering that enum changes the meaning of files already baked.
    for (const Data& point : points.Items())
        TacticalPoint::Place(parent, point[0].As<Vec3>(), point[1].As<Vec3>(),
                             TacticalPoint::TacticalPose(point[2].Int()));
}

} // namespace

std::string CoverPointsFile(const Battlefield& field) { return "maps/" + field.name + "/cover.json"; }

PathFinder& AddNavigation(const Battlefield& field) {
    Object& sea = Object::Create("SeaLevel");
    // A field that leaves seaLevel at -1000 still gets this object, far below its ground.
    sea.SetPosition(kUp * field.seaLevel);
    sea.Add<SeaLevel>();

    Object& root = Object::Create("Navigation");
    auto& finder = root.Add<PathFinder>();
    finder.graphSettings = GraphsOf(field);
    finder.cacheFile = Assets::BakedPath("maps/" + field.name + "/navigation.graphs");
    root.Add<AstarPathManager>();
    root.Add<TacticalPointManager>();
    root.Add<TacticalPointGenerater>();
    return finder;
}

TimesOfDay AddBattleObjects(const Battlefield& field) {
    Object::Create("SceneTestAssistant").Add<SceneTestAssistant>();
    AddScoreboard();
    // The view's direction runs from its position to its target, so the two must differ. The
    // defaults, (0, 30, -60) towards the origin, look down at about 27 degrees.
    AddMapCameras({}, field.halfSize, field.viewPosition, LookRotation(field.viewTarget - field.viewPosition));
    AddDecalPools();
    // Navigation has to exist first, because the cover points become children of its object.
    AddBakedCover(AddNavigation(field).Self(), field);
    return AddDayAndNight(field);
}

} // namespace Drevolt
