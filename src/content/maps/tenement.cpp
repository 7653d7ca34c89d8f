// Town houses that only have an outside, in the colours and the measures of the building kit.
#include "content/maps/props.h"
#include "content/voxel/building_design.h"

namespace Drevolt {
namespace {

// In metres.
constexpr float kStorey = 3, kPlinth = 0.75f, kBay = 3.1f;
constexpr Vec2 kPane{1.25f, 1.5f}, kShopWindow{2.4f, 1.7f}, kDoor{1.5f, 2.3f};
constexpr float kPaneRelief = 0.07f; ///< enough not to flicker from across the map

constexpr float kLitShare = 0.4f, kPitchedShare = 0.45f, kShopShare = 0.5f;

class Tenement {
public:
    Tenement(const Data& plan, Generator& random);

    PropLook look;

private:
    Part Painted(std::string_view color, Vec3 at = {}) const {
        return {.at = at, .color = BuildingColor(palette_, color), .vary = 0.01f};
    }
    void AddBand(Detail detail, float y, float height, float out, std::string_view color);
    void AddPitchedRoof();
    void AddFlatRoof();
    void AddFacade(float yaw, float width, float out, bool isFront);
    void AddPanel(Detail detail, const Mat4& frame, Vec2 size, float out, const Part& part);
    void AddWindow(const Mat4& frame, Vec2 size);

    Generator& random_;
    std::string palette_;
    Vec2 size_;
    int storeys_;
    float height_;
};

Tenement::Tenement(const Data& plan, Generator& random)
    : random_(random), palette_(plan["palettes"][random.Index(0, plan["palettes"].Size())].String()),
      size_(plan["size"].As<Vec2>()), storeys_(random.Index(plan["storeys"][0].Int(), plan["storeys"][1].Int() + 1)),
      height_(float(storeys_) * kStorey + 0.5f) {
    const Vec3 body{size_.x, height_, size_.y};
    Part wall = Painted("wall", kUp * (height_ / 2));
    wall.color = wall.color.Shaded(random.Range(0.92f, 1.04f));
    wall.shade = 0.1f;
    look.details[kFar].Add(Shapes::Box(body), wall);
    look.boxes.push_back(Bounds::Around(wall.at, body));
    look.hidesBehindBoxes = true;
    AddBand(kMid, kPlinth / 2, kPlinth, 0.1f, "base");
    AddBand(kMid, kStorey + 0.1f, 0.25f, 0.2f, "trim");
    AddBand(kFar, height_, 0.4f, 0.3f, "trim");
    if (random.Chance(kPitchedShare))
        AddPitchedRoof();
    else
        AddFlatRoof();
    for (const char side : plan["windows"].String()) {
        const auto quarter = std::string_view("flbr").find(side);
        AddFacade(90 * float(quarter), size_[quarter % 2], size_[1 - quarter % 2] / 2, side == 'f' || side == 'l');
    }
}

void Tenement::AddBand(Detail detail, float y, float height, float out, std::string_view color) {
    look.details[detail].Add(Shapes::Box({size_.x + 2 * out, height, size_.y + 2 * out}), Painted(color, kUp * y));
}

void Tenement::AddPitchedRoof() {
    const float rise = random_.Range(2.4f, 3.4f), inset = random_.Range(4, 9);
    const Vec2 taper = glm::max(1.0f - inset / size_, 0.05f);
    look.details[kFar].Add(Shapes::Box({size_.x, rise, size_.y}, {.taper = taper}),
                           Painted("roof", kUp * (height_ + 0.2f + rise / 2)));
    look.boxes.push_back(Bounds::Around(kUp * (height_ + rise / 2), {size_.x * taper.x, rise, size_.y * taper.y}));
    for (const float side : {-1.0f, 1.0f})
        look.details[kMid].Add(Shapes::Box({0.8f, rise + 1.2f, 1.4f}),
                               Painted("base", {side * size_.x * 0.28f, height_ + rise / 2 + 0.6f, side}));
}

void Tenement::AddFlatRoof() {
    AddBand(kFar, height_ + 0.25f, 0.2f, -0.3f, "tar");
    const Vec3 corner = Vec3{size_.x, 0, size_.y} * random_.Range(0.15f, 0.25f);
    look.details[kFar].Add(Shapes::Box({3, 2.4f, 3.5f}), Painted("wall2", corner + kUp * (height_ + 1.4f)));
    look.details[kMid].Add(Shapes::Box({2.2f, 1.1f, 1.4f}), Painted("stone", kUp * (height_ + 0.85f) - corner));
}

/// `frame` is on the wall, with z out of it.
void Tenement::AddPanel(Detail detail, const Mat4& frame, Vec2 size, float out, const Part& part) {
    Polygon face;
    for (const Vec2 corner : {Vec2{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        face.emplace_back(frame * Vec4(corner * size / 2.0f, out, 1));
    look.details[detail].AddFace(face, part);
}

void Tenement::AddWindow(const Mat4& frame, Vec2 size) {
    Part pane = Painted("glass");
    pane.vary = 0.15f;
    pane.glow = random_.Chance(kLitShare) ? random_.Range(0.5f, 1) : 0;
    AddPanel(kFar, frame, size, kPaneRelief, pane);
    AddPanel(kNear, frame, size + 0.4f, kPaneRelief / 2, Painted("trim"));
}

void Tenement::AddFacade(float yaw, float width, float out, bool isFront) {
    const int bays = int(width / kBay);
    const bool shop = isFront && random_.Chance(kShopShare), balconies = isFront && !shop;
    for (int bay = 0; bay < bays; ++bay) {
        const auto frameAt = [&](float y) {
            return Placement({}, {0, yaw, 0}) * Placement({(float(bay) - float(bays - 1) / 2) * kBay, y, out});
        };
        if (isFront && bay == bays / 2) {
            AddPanel(kMid, frameAt(kDoor.y / 2), kDoor, 0.18f, Painted("accent"));
            AddPanel(kNear, frameAt(kDoor.y / 2), kDoor + 0.5f, 0.14f, Painted("trim"));
        } else {
            AddWindow(frameAt(1.8f), shop ? kShopWindow : kPane);
        }
        if (shop)
            look.details[kMid].Add(Shapes::Wedge({kBay, 0.55f, 1.3f}),
                                   Painted(bay % 2 ? "white" : "accent", {0, 0, 0.65f}), frameAt(kStorey));
        for (int storey = 1; storey < storeys_; ++storey) {
            AddWindow(frameAt(float(storey) * kStorey + 1.7f), kPane);
            if (balconies && bay % 3 == 0)
                look.details[kNear].Add(Shapes::Box({2.1f, 0.85f, 0.8f}), Painted("accent", {0, 0.7f, 0.4f}),
                                        frameAt(float(storey) * kStorey));
        }
    }
}

} // namespace

PropLook MakeTenement(const Data& plan, Generator& random) { return Tenement(plan, random).look; }

} // namespace Drevolt
