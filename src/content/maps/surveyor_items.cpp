// What the items of a plan are: groups, props, buildings, vehicles, patches and roads.
#include "content/maps/surveyor.h"
#include "content/voxel/building_design.h"
#include "content/voxel/buildings.h"

namespace Drevolt {
namespace {

// In metres.
constexpr float kPassage = 1.3f; ///< left between solid things that are strewn, so that nobody is wedged
constexpr float kDoorstep = 2;
constexpr float kParkingRadius = 4.5f;
constexpr float kBendStep = 7;
constexpr float kTallestCover = 2.6f;
constexpr float kFinePaint = 1.6f; ///< wide or less

/// "barracks:falu" is a design and its palette.
std::string DesignIn(const std::string& name) { return name.substr(0, name.find(':')); }

/// Cuts the corners until they are curves, and then spaces the places evenly.
Outline Rounded(Outline path) {
    for (int pass = 0; pass < 3; ++pass) {
        Outline finer{path.front()};
        for (std::size_t i = 1; i < path.size(); ++i)
            for (const float share : {0.25f, 0.75f})
                finer.push_back(Lerp(path[i - 1], path[i], share));
        finer.push_back(path.back());
        path = std::move(finer);
    }
    const float length = LengthOf(path), steps = std::ceil(length / kBendStep);
    Outline even;
    for (float step = 0; step <= steps; ++step)
        even.push_back(StandAlong(path, length * step / steps).place);
    return even;
}

Outline Rectangle(const Stand& stand, Vec2 size) {
    Outline corners;
    for (const Vec2 corner : {Vec2{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        corners.push_back(stand.ToMap(corner * size / 2.0f));
    return corners;
}

Data OneOf(const Data& choices, Generator& random) {
    return choices.IsList() ? choices[random.Index(0, choices.Size())] : choices;
}

float Between(const Data& range, Generator& random, float fallback) {
    return range.IsList() ? random.Range(range[0].Float(), range[1].Float()) : range.Or(fallback);
}

} // namespace

bool Surveyor::Put(const Data& item, Stand stand, std::optional<LandUse::Use> tolerated) {
    const Data name = OneOf(item["put"], random_);
    stand.yaw += Between(item["yaw"], random_, 0);
    stand.scale *= Between(item["scale"], random_, 1);
    if (item["y"])
        stand.height = item["y"].Float();
    if (tolerated && !Suits(item, stand.place, item["room"].Or(name ? RadiusOf(name) * stand.scale : 1), *tolerated))
        return false;

    if (name)
        PutNamed(name, stand);
    if (item["patch"])
        PutPatch(item, stand);
    if (const Data vehicle = item["vehicle"]) {
        layout_.vehicles.push_back({vehicle.String(), stand});
        land_.Claim({stand.place}, kParkingRadius, LandUse::kSolid);
        land_.Claim({stand.ToMap({0, 2 * kParkingRadius})}, kParkingRadius, LandUse::kKept);
    }
    for (const Data& inner : item["items"].Items())
        Read(inner, stand);
    return true;
}

const Prop* Surveyor::FindProp(const std::string& name) {
    if (const auto known = layout_.catalogue.find(name); known != layout_.catalogue.end())
        return &known->second;
    const Data data = Prop::Find(name);
    return data ? &layout_.catalogue.try_emplace(name, data, layout_.palette).first->second : nullptr;
}

float Surveyor::RadiusOf(const Data& name) {
    if (const Data group = layout_.plan["groups"][name.String()])
        return group["room"].Or(3.0f);
    if (const Prop* prop = FindProp(name.String()))
        return prop->radius;
    return Length(Flat(BuildingFootprint(DesignIn(name.String())))) / 2;
}

void Surveyor::PutNamed(const Data& name, const Stand& stand) {
    if (const Data group = layout_.plan["groups"][name.String()])
        Read(group, stand);
    else if (const Prop* prop = FindProp(name.String()))
        PutProp(*prop, stand);
    else
        PutBuilding(name, stand);
}

void Surveyor::PutProp(const Prop& prop, Stand stand) {
    stand.scale *= random_.Range(prop.sizes.x, prop.sizes.y);
    if (prop.spins)
        stand.yaw = random_.Range(0, 360);
    const PropLook& look = prop.looks[random_.Index(0, int(prop.looks.size()))];
    layout_.props.push_back({&prop, &look, stand});

    const auto claim = [&](const Plot& plot, float margin) {
        land_.Claim(plot, margin + kPassage, LandUse::kSpaced);
        land_.Claim(plot, margin, LandUse::kSolid);
    };
    if (look.hull)
        claim({stand.place}, prop.radius * stand.scale);
    for (const Bounds& box : look.boxes) {
        const Plot plot{stand.ToMap(PlaceOf(box.Center())), PlaceOf(box.Size()) * stand.scale, stand.yaw};
        claim(plot, 0);
        if (prop.levels)
            layout_.terrain.Level(plot);
    }
}

void Surveyor::PutBuilding(const Data& name, const Stand& stand) {
    const std::string design = DesignIn(name.String());
    if (!BuildingDesign::All().contains(design))
        name.Fail("is no group, prop or building");
    const std::vector<std::string> palettes = BuildingPalettes(design);
    layout_.buildings.push_back({design,
                                 design == name.String() ? palettes[random_.Index(0, int(palettes.size()))]
                                                         : name.String().substr(design.size() + 1),
                                 stand});

    const Vec3 size = BuildingFootprint(design);
    const Plot plot{stand.place, PlaceOf(size), stand.yaw};
    if (!stand.height)
        layout_.terrain.Level(plot);
    land_.Claim(plot, kDoorstep + (size.y > kTallestCover ? 1 : -0.5f), LandUse::kSpaced);
    land_.Claim(plot, 0, LandUse::kSolid);
}

void Surveyor::PutPatch(const Data& item, const Stand& stand) {
    const Vec2 size = item["size"].As<Vec2>();
    Outline outline = item["sides"] ? Outline() : Rectangle(stand, size);
    for (int side = 0; side < item["sides"].Or(0); ++side) {
        const float angle = 2 * kPi * float(side) / item["sides"].Float();
        outline.push_back(stand.ToMap(Vec2{std::cos(angle), std::sin(angle)} * size / 2.0f));
    }
    layout_.paints.push_back({outline, MapColor(OneOf(item["patch"], random_), layout_.palette), item["layer"].Or(0),
                              std::min(size.x, size.y) <= kFinePaint});
    if (item["keep"].Or(false))
        land_.Claim({stand.place, size * stand.scale, stand.yaw}, 0, LandUse::kKept);
}

void Surveyor::PutRoad(const Data& item, const Stand& frame) {
    const Data style = layout_.plan["roads"][item["road"].String()];
    if (!style)
        item["road"].Fail("is no kind of road");
    const Outline corners = ReadPath(item["path"], frame);
    const Outline path = style["winding"].Or(false) ? Rounded(corners) : corners;
    const float width = style["width"].Float();
    if (style["graded"].Or(false))
        layout_.terrain.Grade(path, width);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float length = Distance(path[i - 1], path[i]);
        const Stand middle = StandAlong({path[i - 1], path[i]}, length / 2);
        land_.Claim({middle.place, {length, 0}, middle.yaw}, width / 2, LandUse::kKept);
    }
    // Lanes of one rank share a layer, so that where roads meet no verge lies across a carriageway.
    int layer = style["layer"].Or(1);
    for (const Data& lane : style["lanes"].Items())
        PaintLane(path, lane, layer++);
    if (item["name"])
        roads_[item["name"].String()] = path;
}

void Surveyor::PaintLane(const Outline& path, const Data& lane, int layer) {
    lane.AllowOnly({"color", "width", "offset", "ragged", "dash", "fine"});
    const Color color = MapColor(lane["color"], layout_.palette);
    const float width = lane["width"].Float(), ragged = lane["ragged"].Or(0.0f);
    const bool fine = lane["fine"].Or(width <= kFinePaint);
    for (const float offset : lane["offset"] ? lane["offset"].List<float>() : std::vector{0.0f}) {
        if (const Data dash = lane["dash"]) {
            for (float along = dash[1].Float() / 2; along < LengthOf(path); along += dash[1].Float())
                layout_.paints.push_back(
                    {Rectangle(StandAlong(path, along).Moved({0, offset}), {dash[0].Float(), width}), color, layer,
                     fine});
            continue;
        }
        const auto edge = [&](std::size_t i, float side) {
            const Vec2 way = Normalized(path[std::min(i + 1, path.size() - 1)] - path[i - std::min<std::size_t>(i, 1)]);
            const float stray = ragged * (2 * Noise(path[i].x + side * 9 + offset, path[i].y) - 1);
            return path[i] + Vec2{-way.y, way.x} * (offset + side * width / 2 + stray);
        };
        for (std::size_t i = 1; i < path.size(); ++i)
            layout_.paints.push_back({{edge(i - 1, -1), edge(i, -1), edge(i, 1), edge(i - 1, 1)}, color, layer, fine});
    }
}

} // namespace Drevolt
