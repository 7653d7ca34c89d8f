/*
 * Turns a building's description into an ordered list of coloured boxes, where a later box paints
 * over an earlier one. A `Body` paints its shell first, then its parts, then its extras, and sends
 * each part to the method named by its first key, once for each floor it is wanted on. Parts on a
 * wall are laid out as patches in the wall's own coordinates, which `Fill` turns into boxes;
 * free-standing parts give their places directly. Both ways end in `Box`, the one place that adds
 * the body's origin and the current shade. A wing is a further `Body` that writes to the same
 * list, so the order of painting runs through the whole building.
 */
#include "content/voxel/building_parts.h"

#include "engine/math/random.h"

namespace Drevolt {
namespace {

// In voxels.
constexpr int kStoreyHeight = 12;
// Cleared above each step of a stair, besides the step itself.
constexpr int kHeadroom = 10;
constexpr Int2 kDoorSize{7, 9};
constexpr Int2 kWindowSize{4, 5};
// From the floor of the storey to the lowest row of the pane: by default a window takes rows 4 to
// 8 of the 12.
constexpr int kWindowHeight = 4;
constexpr int kStairWidth = 5;

constexpr float kLitShare = 0.65f;   ///< of the windows
constexpr float kCourseShade = 0.9f; ///< of every other step of a roof, which would look flat in the sun without

// The order is relied on: `PatchesOf` takes the index of a letter in "fblr" as a side, and
// `DrawStairs` lists its words in the same order.
enum class Side { Front, Back, Left, Right };

/// A rectangle on a wall, as seen from outside.
struct Patch {
    Side side;
    // Along the wall from its left end, and up from the bottom of the body.
    Int2 at;
    Int2 size;

    // The offset may be negative and the part larger than the patch, which is how frames and sills
    // reach beyond a window. Nothing is clipped to the wall.
    Patch Part(Int2 offset, Int2 partSize) const { return {side, at + offset, partSize}; }
};

/// A box-shaped part of a building with its storeys, in whose space its parts are written.
class Body {
public:
    // The list is held by reference and must outlive the body. "size" is width and depth, so
    // `size_.y` runs along z; "height" is that of one storey, not of the building.
    Body(const Data& data, Int3 origin, std::vector<Stroke>& strokes)
        : data_(data), origin_(origin), strokes_(strokes), size_(data["size"].As<Int2>()),
          storeys_(data["storeys"].Or(1)), height_(data["height"].Or(kStoreyHeight)), wall_(data["wall"].Or(1)),
          color_(data["color"].Or("wall")) {
        // Some of these keys, such as "palettes" and "breaks", are not read here, but a design
        // carries them and they have to be let through.
        data.AllowOnly(
            {"like", "palettes", "breaks", "size", "storeys", "height", "wall", "color", "stripes", "parts", "extras"});
    }

    // The order matters, since windows and doors cut into walls that must already be there.
    void Draw() {
        // With 0 storeys there are no walls and no floor, but the parts are still drawn, for
        // things that are not houses.
        if (storeys_ > 0)
            DrawShell();
        for (const char* list : {"parts", "extras"}) {
            const Data parts = data_[list];
            for (const Data& part : parts.Items())
                for (const int floor : FloorsOf(part))
                    DrawPart(part, floor);
        }
    }

private:
    // The first free row above the walls: two storeys of 12 fill rows 0 to 23, and this is 24.
    int Top() const { return storeys_ * height_; }
    int WidthOf(Side side) const { return side == Side::Front || side == Side::Back ? size_.x : size_.y; }

    // Boxes without volume are dropped, so callers may pass sizes that come out as zero or less,
    // such as the ring of a parapet of height 0.
    void Box(Int3 at, Int3 size, const std::string& color) {
        if (size.x > 0 && size.y > 0 && size.z > 0)
            strokes_.push_back({origin_ + at, size, color, shade_});
    }
    /// `inset` from the outside of the walls.
    void Slab(int inset, int y, int height, const std::string& color) {
        Box({inset, y, inset}, {size_.x - 2 * inset, height, size_.y - 2 * inset}, color);
    }
    // The thickness grows inwards from `inset`, and a negative inset lies outside the walls: -1 on
    // a wall 20 wide gives a strip of 22. The four strips overlap at the corners, which does no
    // harm in one colour.
    void Ring(int inset, int thickness, int y, int height, const std::string& color) {
        for (const Side side : {Side::Front, Side::Back, Side::Left, Side::Right})
            Fill({side, {inset, y}, {WidthOf(side) - 2 * inset, height}}, inset, thickness, color);
    }
    /// `depth` 0 is the wall's outer layer; less than that is outside.
    void Fill(const Patch& patch, int depth, int thickness, const std::string& color) {
        // Seen from outside, the back runs against x and the left side against z, so these two are
        // mirrored. A patch 4 wide at 3 on a back wall of 20 starts at x = 20 - 3 - 4 = 13.
        const int along = patch.at.x, y = patch.at.y;
        const int mirrored = WidthOf(patch.side) - along - patch.size.x;
        // On the left and right walls the patch's width runs along z and its thickness along x.
        const Int3 flat{patch.size, thickness}, turned{thickness, patch.size.y, patch.size.x};
        switch (patch.side) {
        case Side::Front: return Box({along, y, depth}, flat, color);
        case Side::Back: return Box({mirrored, y, size_.y - depth - thickness}, flat, color);
        case Side::Left: return Box({depth, y, mirrored}, turned, color);
        case Side::Right: return Box({size_.x - depth - thickness, y, along}, turned, color);
        }
    }

    void DrawShell();
    std::vector<int> FloorsOf(const Data& part) const;
    std::vector<Patch> PatchesOf(const Data& part, Int2 size, int y) const;
    std::vector<Int3> PlacesOf(const Data& part, int floor) const;
    void DrawPart(const Data& part, int floor);

    void DrawBox(const Data& part, int floor);
    void DrawCylinder(const Data& part, int floor);
    void DrawWing(const Data& part, int floor);
    void DrawBand(const Data& part, int floor);
    void DrawCorners(const Data& part, int floor);
    void DrawWindow(const Data& part, int floor);
    void DrawDoor(const Data& part, int floor);
    void DrawPanel(const Data& part, int floor);
    void DrawSign(const Data& part, int floor);
    void DrawAwning(const Data& part, int floor);
    void DrawStairs(const Data& part, int floor);
    void DrawFlatRoof(const Data& part, int floor);
    void DrawGableRoof(const Data& part, int floor);
    void DrawHipRoof(const Data& part, int floor);

    const Data data_;
    const Int3 origin_;
    std::vector<Stroke>& strokes_;
    const Int2 size_;
    const int storeys_, height_, wall_;
    const std::string color_;
    Generator random_;
    float shade_ = 1; ///< of the strokes that follow
};

// The walls, their stripes and the floors. The top stays open until a roof part closes it.
void Body::DrawShell() {
    Ring(0, wall_, 0, Top(), color_);
    if (const Data stripes = data_["stripes"]) {
        const std::string color = stripes[0].String();
        // At least 1, or the loops below would never advance.
        const int width = std::max(stripes[1].Int(), 1);
        if (stripes[2].Or(std::string()) == "upright") {
            for (const Side side : {Side::Front, Side::Back, Side::Left, Side::Right})
                for (int x = width; x + width <= WidthOf(side); x += 2 * width)
                    Fill({side, {x, 0}, {width, Top()}}, 0, 1, color);
        } else {
            // Only whole stripes are painted, beginning one width up: with a width of 3 on 12 rows
            // they are rows 3 to 5 and 9 to 11. They colour the outer layer alone, so the inside
            // keeps the wall's colour.
            for (int y = width; y + width <= Top(); y += 2 * width)
                Ring(0, 1, y, width, color);
        }
    }
    // The ground floor lies one voxel below the walls and reaches under them. Upper floors fill
    // the last row of the storey below, between the walls, so a storey's parts stand on them at
    // exactly `storey * height_`.
    Slab(0, -1, 1, "floor");
    for (int storey = 1; storey < storeys_; ++storey)
        Slab(wall_, storey * height_ - 1, 1, "floor");
}

/// The heights that a part is drawn from.
std::vector<int> Body::FloorsOf(const Data& part) const {
    // In the order of the words below. With three storeys of 12, "upper" gives 12 and 24, "every"
    // gives 0, 12 and 24, and "roof" gives 36. On a single storey "upper" gives nothing, and the
    // part is left out.
    enum Level { Ground, Upper, Every, Roof };
    const Level level = part["level"] ? part["level"].OneOf<Level>({"ground", "upper", "every", "roof"}) : Ground;
    if (level == Ground || level == Roof)
        return {level == Roof ? Top() : 0};
    std::vector<int> floors;
    for (int storey = level == Upper ? 1 : 0; storey < storeys_; ++storey)
        floors.push_back(storey * height_);
    return floors;
}

/// Where a part goes on the walls: at the middles in "x", or "count" times evenly.
std::vector<Patch> Body::PatchesOf(const Data& part, Int2 size, int y) const {
    // The place of a letter here is the value of its `Side`.
    constexpr std::string_view kSideLetters = "fblr";
    std::vector<Patch> patches;
    for (const char letter : part["on"].Or("f")) {
        if (kSideLetters.find(letter) == kSideLetters.npos)
            part["on"].Fail("takes the letters f, b, l and r");
        const Side side = Side(kSideLetters.find(letter));
        std::vector<float> middles = part["x"].List<float>();
        // Used only without "x". Each copy gets an equal share of the wall and stands in its
        // middle: two on a wall of 20 are centred at 5 and 15.
        for (int i = 0, count = part["x"] ? 0 : part["count"].Or(1); i < count; ++i)
            middles.push_back(float(WidthOf(side)) * (float(i) + 0.5f) / float(count));
        // Rounded down, also below zero, so an odd size sits half a voxel to the left: 5 wide
        // around 5 starts at 2.
        for (const float middle : middles)
            patches.push_back({side, {int(std::floor(middle - float(size.x) / 2)), y}, size});
    }
    return patches;
}

/// Where a free-standing part goes: one place in "at" or a list of them, and "repeat" for each.
std::vector<Int3> Body::PlacesOf(const Data& part, int floor) const {
    // A list whose first entry is itself a list holds several places; otherwise "at" is one place,
    // and the origin if left out. "repeat" is a count and a step: 3 times [4, 0, 0] from x = 1
    // gives 1, 5 and 9.
    const Data at = part["at"], repeat = part["repeat"];
    std::vector<Int3> places;
    for (const Int3 first : at&& at[0].IsList() ? at.List<Int3>() : std::vector{at.Or(Int3{})})
        for (int i = 0; i < (repeat ? repeat[0].Int() : 1); ++i)
            places.push_back(first + Int3{0, floor, 0} + (repeat ? repeat[1].As<Int3>() * i : Int3{}));
    return places;
}

// The first key of a part names its kind, so the order of keys in the description matters. Its
// value is the part's main one, often a colour.
void Body::DrawPart(const Data& part, int floor) {
    static const std::map<std::string_view, void (Body::*)(const Data&, int)> kinds = {
        {"box", &Body::DrawBox},         {"cyl", &Body::DrawCylinder},    {"wing", &Body::DrawWing},
        {"band", &Body::DrawBand},       {"corners", &Body::DrawCorners}, {"window", &Body::DrawWindow},
        {"door", &Body::DrawDoor},       {"panel", &Body::DrawPanel},     {"sign", &Body::DrawSign},
        {"awning", &Body::DrawAwning},   {"stairs", &Body::DrawStairs},   {"flat", &Body::DrawFlatRoof},
        {"gable", &Body::DrawGableRoof}, {"hip", &Body::DrawHipRoof},
    };
    const auto kind = part.Size() > 0 ? kinds.find(part.Items().front().Key()) : kinds.end();
    // `Fail` must not return, as the next line uses the entry that was found.
    if (kind == kinds.end())
        part.Fail("must begin with the kind of part that it is");
    (this->*kind->second)(part, floor);
}

void Body::DrawBox(const Data& part, int floor) {
    part.AllowOnly({"box", "size", "at", "repeat", "level"});
    for (const Int3 at : PlacesOf(part, floor))
        Box(at, part["size"].As<Int3>(), part["box"].String());
}

void Body::DrawCylinder(const Data& part, int floor) {
    part.AllowOnly({"cyl", "size", "at", "repeat", "level"});
    // "size" is the diameter and the height, and "at" is the lowest corner of the square around
    // the circle, not its middle. `cut` is rounded down to a multiple of `step`, so that `z` ends
    // at exactly 0 and the last box reaches the front and back. A diameter of 10 gives boxes of 10
    // by 4, 8 by 6, 6 by 8 and 4 by 10.
    const int diameter = part["size"][0].Int(), height = part["size"][1].Int();
    // An octagon, with steps of two where it is large: a true circle would cost twice the triangles.
    const int step = diameter > 10 ? 2 : 1, cut = diameter * 3 / 10 / step * step;
    for (const Int3 at : PlacesOf(part, floor))
        for (int x = 0, z = cut; x <= cut; x += step, z -= step)
            Box(at + Int3{x, 0, z}, {diameter - 2 * x, height, diameter - 2 * z}, part["cyl"].String());
}

// The wing has its own size, storeys and parts, measured from its own corner. Parts listed after
// it paint over it.
void Body::DrawWing(const Data& part, int floor) {
    part.AllowOnly({"wing", "at", "repeat", "level"});
    for (const Int3 at : PlacesOf(part, floor))
        Body(part["wing"], origin_ + at, strokes_).Draw();
}

void Body::DrawBand(const Data& part, int floor) {
    part.AllowOnly({"band", "y", "height", "out", "level"});
    // The band always takes the wall's outer layer too: with an "out" of 2 it is 3 thick.
    const int out = part["out"].Or(0);
    Ring(-out, out + 1, floor + part["y"].Or(0), part["height"].Or(1), part["band"].String());
}

void Body::DrawCorners(const Data& part, int) {
    part.AllowOnly({"corners", "width", "out"});
    // Each post covers `width` of the wall and `out` beyond it on both outer faces: on a side of
    // 20 with width 2 and out 1, they take -1 to 1 and 18 to 20.
    const int out = part["out"].Or(0), width = part["width"].Or(wall_);
    for (const int x : {-out, size_.x - width})
        for (const int z : {-out, size_.y - width})
            Box({x, 0, z}, {width + out, Top(), width + out}, part["corners"].String());
}

// Painted from the outside in: the frame and shutters are whole rectangles, whose middle is then
// cut out with the wall. The glass has to come after the cut, or it would be cleared as well.
void Body::DrawWindow(const Data& part, int floor) {
    part.AllowOnly({"window", "on", "x", "count", "y", "size", "level", "frame", "sill", "shutters", "bar"});
    const bool open = part["window"].OneOf<int>({"glazed", "open"}) == 1;
    const Int2 size = part["size"].Or(kWindowSize);
    for (const Patch& pane : PatchesOf(part, size, floor + part["y"].Or(kWindowHeight))) {
        if (const Data frame = part["frame"])
            Fill(pane.Part(Int2(-1), size + 2), 0, 1, frame.String());
        if (const Data shutters = part["shutters"])
            Fill(pane.Part({-2, 0}, {size.x + 4, size.y}), 0, 1, shutters.String());
        if (const Data sill = part["sill"])
            Fill(pane.Part(Int2(-1), {size.x + 2, 1}), -1, 2, sill.String());
        Fill(pane, 0, wall_, "none");
        // The glass fills only the innermost layer, so in a thicker wall it sits back from the
        // face.
        if (!open)
            Fill(pane, wall_ - 1, 1, random_.Chance(kLitShare) ? "lit" : "glass");
        if (const Data bar = part["bar"])
            Fill(pane.Part({size.x / 2, 0}, {1, size.y}), wall_ - 1, 1, bar.String());
    }
}

void Body::DrawDoor(const Data& part, int floor) {
    part.AllowOnly({"door", "on", "x", "count", "size", "level", "arch", "lamp"});
    const Int2 size = part["size"].Or(kDoorSize);
    const int arch = part["arch"].Or(0);
    for (const Patch& way : PatchesOf(part, size, floor)) {
        // Each step of the arch is one row higher and two columns narrower. A door of 7 by 9 with
        // an arch of 2 opens 7 wide up to 9 rows, 5 up to 10 and 3 up to 11. The whole frame is
        // painted before the cut, since its higher steps would fill the opening again.
        for (int i = 0; i <= arch; ++i)
            Fill(way.Part({i - 1, 0}, {size.x + 2 - 2 * i, size.y + i + 1}), 0, wall_, part["door"].String());
        for (int i = 0; i <= arch; ++i) // from one outside the wall, to get through its bands
            Fill(way.Part({i, 0}, {size.x - 2 * i, size.y + i}), -1, wall_ + 1, "none");
        // Just right of the frame, level with the door's top row, on the outside of the wall.
        if (part["lamp"].Or(false))
            Fill(way.Part({size.x + 1, size.y - 1}, {1, 1}), -1, 1, "lamp");
    }
}

void Body::DrawPanel(const Data& part, int floor) {
    part.AllowOnly({"panel", "on", "x", "count", "y", "size", "out", "level"});
    const int out = part["out"].Or(0);
    // An "out" of 0 recolours the wall's outer layer; more puts the panel wholly in front of it.
    for (const Patch& patch : PatchesOf(part, part["size"].As<Int2>(), floor + part["y"].Or(0)))
        Fill(patch, -out, std::max(out, 1), part["panel"].String());
}

void Body::DrawSign(const Data& part, int floor) {
    part.AllowOnly({"sign", "key", "on", "x", "count", "y", "out", "level"});
    // One character is one voxel, with its colour in "key"; a space leaves the wall as it is. Rows
    // are written from the top, so they are turned over below. The first row's length alone
    // decides how the sign is centred.
    const std::vector<std::string> rows = part["sign"].List<std::string>();
    const Int2 size{part["sign"][0].String().size(), rows.size()};
    for (const Patch& board : PatchesOf(part, size, floor + part["y"].Or(0)))
        for (int row = 0; row < size.y; ++row)
            for (int column = 0; column < int(rows[row].size()); ++column)
                if (const char letter = rows[row][column]; letter != ' ')
                    Fill(board.Part({column, size.y - 1 - row}, Int2(1)), -part["out"].Or(0), 1,
                         part["key"][std::string(1, letter)].String());
}

void Body::DrawAwning(const Data& part, int floor) {
    constexpr int kStripe = 3, kStep = 2;
    part.AllowOnly({"awning", "on", "x", "count", "y", "width", "level"});
    const Data colors = part["awning"];
    const int width = part["width"].Int();
    // Two steps, the lower one further out. They share one layer of depth, 2 voxels from the wall,
    // so that the cloth hangs together. The last stripe is cut to fit: a width of 10 gives 3, 3, 3
    // and 1.
    for (const Patch& cloth : PatchesOf(part, {width, 1}, floor + part["y"].Int())) {
        for (int x = 0; x < width; x += kStripe) {
            const std::string& color = colors[x / kStripe % std::max(colors.Size(), 1)].String();
            const Int2 stripe{std::min(kStripe, width - x), 1};
            Fill(cloth.Part({x, 0}, stripe), -kStep, kStep, color);
            Fill(cloth.Part({x, -1}, stripe), -2 * kStep, kStep + 1, color);
        }
    }
}

/// Cuts its own way through the floor above.
void Body::DrawStairs(const Data& part, int floor) {
    // "at" is the lowest corner of the first step, and the flight climbs from there in the
    // direction "toward".
    part.AllowOnly({"stairs", "at", "toward", "width", "rise", "run", "solid", "level"});
    const Side toward = part["toward"].OneOf<Side>({"front", "back", "left", "right"});
    const int axis = toward == Side::Left || toward == Side::Right ? 0 : 2;
    // By default it climbs one storey.
    const int run = part["run"].Or(2), rise = part["rise"].Or(height_);
    const int stride = toward == Side::Back || toward == Side::Right ? run : -run;
    Int3 size(part["width"].Or(kStairWidth));
    size[axis] = run;
    for (const Int3 foot : PlacesOf(part, floor)) {
        Int3 at = foot;
        // The space is cleared before the step is painted, because it includes the step's own row.
        // With a rise of 12 the last step is in row 11, flush with the floor above, and each step
        // from the second on clears that row over itself.
        for (int step = 0; step < rise; ++step, ++at.y, at[axis] += stride) {
            // A solid stair is filled down to its foot. Otherwise each step after the first
            // reaches one row down, to touch the one before.
            const int below = part["solid"].Or(false) ? step : std::min(step, 1);
            Box(at, {size.x, kHeadroom + 1, size.z}, "none");
            Box(at - Int3{0, below, 0}, {size.x, below + 1, size.z}, part["stairs"].String());
        }
    }
}

void Body::DrawFlatRoof(const Data& part, int) {
    part.AllowOnly({"flat", "parapet", "cap"});
    const int parapet = part["parapet"].Or(0);
    // In the top row of the walls. Behind a parapet it stays between them, so the wall's colour
    // runs on unbroken; without one it covers them to the edge.
    Slab(parapet > 0 ? wall_ : 0, Top() - 1, 1, part["flat"].String());
    Ring(0, wall_, Top(), parapet, color_);
    if (const Data cap = part["cap"])
        Ring(-1, wall_ + 1, Top() + parapet, 1, cap.String());
}

/// The [run, rise] of a roof's steps from the wall upwards; the last goes on to the ridge. The eaves are one more step.
Int2 RoofStep(const Data& part, int step) {
    // Step -1, the eaves, repeats the first entry. A run of at least 1 is what lets the roofs'
    // loops reach the ridge.
    const Data steps = part["steps"];
    return steps ? glm::max(steps[std::clamp(step, 0, steps.Size() - 1)].As<Int2>(), 1) : Int2{2, 1};
}

void Body::DrawGableRoof(const Data& part, int) {
    part.AllowOnly({"gable", "ridge", "steps", "edge", "verge"});
    const bool alongX = part["ridge"].OneOf<int>({"x", "z"}) == 0;
    const int length = alongX ? size_.x : size_.y, span = alongX ? size_.y : size_.x, verge = part["verge"].Or(2);
    const std::string cover = part["gable"].String(), edge = part["edge"].Or(cover);
    // Swaps x and z where the ridge runs along z, so the rest is written for one direction only.
    const auto beam = [&](Int3 at, Int3 size, const std::string& color) { // x along the ridge
        alongX ? Box(at, size, color) : Box({at.z, at.y, at.x}, {size.z, size.y, size.x}, color);
    };
    // Starts one step outside and below the top of the wall. For a span of 12, a top of 24 and
    // steps of [2, 1], the courses begin at -2, 0, 2 and 4 in from the wall, at heights 23 to 26.
    Int2 corner = Int2{0, Top()} - RoofStep(part, 0);
    for (int step = -1; 2 * corner.x < span; corner += RoofStep(part, step++)) {
        const auto [inset, y] = std::pair(corner.x, corner.y);
        // One voxel wider than the run, to lie under the next course and leave no gap, but never
        // wider than what is left between the slopes.
        const int width = std::min(RoofStep(part, step).x + 1, span - 2 * inset), rise = RoofStep(part, step).y;
        // The triangle of wall under each end of the roof, painted first so that the cover lies
        // over its slanting edge.
        for (const int x : {0, length - wall_})
            if (step >= 0)
                beam({x, y, inset}, {wall_, rise, span - 2 * inset}, color_);
        shade_ = step % 2 == 1 ? kCourseShade : 1;
        for (const int z : {inset, span - inset - width}) {
            // The cover is one voxel shorter at each end than the edge beneath it, which leaves a
            // trim along the gables. The eaves keep the edge's colour throughout.
            beam({-verge, y, z}, {length + 2 * verge, rise, width}, edge);
            if (step >= 0)
                beam({1 - verge, y, z}, {length + 2 * verge - 2, rise, width}, cover);
        }
        // The next course begins with wall, which must not take the roof's shade.
        shade_ = 1;
    }
}

void Body::DrawHipRoof(const Data& part, int) {
    part.AllowOnly({"hip", "steps", "edge", "solid"});
    const std::string cover = part["hip"].String();
    // The shorter side decides where the slopes meet; along the longer one a ridge remains.
    const int span = std::min(size_.x, size_.y);
    Int2 corner = Int2{0, Top()} - RoofStep(part, 0);
    for (int step = -1; 2 * corner.x < span; corner += RoofStep(part, step++)) {
        const Int2 size = RoofStep(part, step);
        // What is left across the roof at this height. As the thickness of the ring it fills the
        // course, and it keeps a hollow one from passing the far side.
        const int whole = span - 2 * corner.x;
        shade_ = step % 2 == 1 ? kCourseShade : 1;
        Ring(corner.x, part["solid"].Or(false) ? whole : std::min(size.x + 1, whole), corner.y, size.y,
             step < 0 ? part["edge"].Or(cover) : cover);
    }
    shade_ = 1;
}

} // namespace

// The result is in painting order and must be kept so. Boxes that later ones cover stay in the
// list.
std::vector<Stroke> DrawBuilding(const Data& design) {
    std::vector<Stroke> strokes;
    Body(design, {}, strokes).Draw();
    return strokes;
}

} // namespace Drevolt
