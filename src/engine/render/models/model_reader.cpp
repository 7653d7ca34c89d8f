/*
 * Reads a model's data into a flat list of groups, with parents before children and parts already
 * in the model's space. Frame, paint and palette are handed down by value through nested parts and
 * groups, so a change made inside one does not reach its neighbours. Each part is read once and
 * added for each of its copies, together with the parts nested in it. A part can also use another
 * model, which is read by a reader of its own, flattened, and merged into the group at hand.
 */
#include "engine/render/models/model_reader.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/data/assets.h"
#include "engine/render/known_fields.h"

namespace Drevolt {
namespace {

using Shapes::Axis;

// Eight uses inside one another pass and the ninth fails, which ends a model that leads back to
// itself.
constexpr int kDeepestUse = 8;
constexpr int kMostCopies = 256;
constexpr int kMostSides = 64;
const Mat4 kMirror = Placement({}, {}, {-1, 1, 1});

/// What a part takes over from whatever encloses it.
struct Surroundings {
    // Borrowed: it points to the caller's palette or to a local one in `Read`, and must not be
    // kept beyond that call.
    const Palette* palette;
    Mat4 frame;
    Part paint;
    int useDepth = 0;
};

// Both ends are allowed.
int IntWithin(const Data& value, int low, int high) {
    if (value.Int() < low || value.Int() > high)
        value.Fail(fmt::format("must be from {} to {}", low, high));
    return value.Int();
}

Axis ReadAxis(const Data& name) { return name ? name.OneOf<Axis>({"x", "y", "z"}) : Axis::Y; }

/// One number stands for both.
Vec2 ReadPair(const Data& value, Vec2 fallback) { return value.IsNumber() ? Vec2{value.Float()} : value.Or(fallback); }

std::vector<Vec2> ReadProfile(const Data& points, int fewest) {
    if (points.Size() < fewest)
        points.Fail(fmt::format("needs at least {} points", fewest));
    return points.List<Vec2>();
}

// The first shape found in this order wins. A taper scales the second radius: a "cyl" of radius
// 0.2 with a taper of 0.5 ends at 0.1.
Shape ReadShape(const Data& part) {
    const auto sides = [&](int usual) { return part["sides"] ? IntWithin(part["sides"], 3, kMostSides) : usual; };
    const Axis axis = ReadAxis(part["axis"]);
    const float bevel = part["bevel"].Or(0.0f);
    const Vec2 taper = ReadPair(part["taper"], Vec2{1});
    if (const Data size = part["box"])
        return Shapes::Box(size.As<Vec3>(), {bevel, taper, part["shift"].Or(Vec2{}), axis});
    if (const Data size = part["wedge"])
        return Shapes::Wedge(size.As<Vec3>());
    if (const Data size = part["cyl"])
        return Shapes::Cylinder(size[0].Float(), size[0].Float() * taper.x, size[1].Float(), sides(8), axis);
    if (const Data rod = part["rod"])
        return Shapes::Rod(rod[0].As<Vec3>(), rod[1].As<Vec3>(), rod[2].Float(), rod[2].Float() * taper.x, sides(6));
    if (const Data radii = part["sphere"])
        return Shapes::Sphere(radii.As<Vec3>(), sides(8));
    if (const Data profile = part["lathe"])
        return Shapes::Lathe(ReadProfile(profile, 2), sides(8), axis);
    if (const Data profile = part["side"])
        return Shapes::Extrude(ReadProfile(profile, 3), part["width"].Float(), bevel, taper.x);
    if (const Data rows = part["hull"]) {
        std::vector<Shapes::Rib> ribs;
        for (const Data& row : rows.Items())
            ribs.push_back({row[0].Float(), row[1].Float(), row[2].Float(), row[3].Or(0.0f), row[4].Or(1.0f)});
        return Shapes::Hull(ribs, part["round"].Or(0.5f));
    }
    // A part that only holds others or uses a model is valid and gives an empty shape, which adds
    // no faces.
    if (!part["parts"] && !part["use"])
        part.Fail("has no shape");
    return {};
}

/// "#RRGGBB", a name of the palette, or either with a brightness: "steel*0.8".
Color ReadColor(const Data& value, const Palette& palette) {
    const std::string_view text = value.String();
    const std::string_view name = text.substr(0, text.find('*'));
    float brightness = 1;
    // Without a * the name is the whole text and the brightness stays 1. The number must follow
    // directly, since `from_chars` skips no spaces.
    if (name != text && std::from_chars(text.begin() + name.size() + 1, text.end(), brightness).ec != std::errc{})
        value.Fail("needs a number after the *");
    // The palette is asked first, so a name in it wins over whatever `Color::Parse` would accept.
    const auto named = palette.find(name);
    const std::optional<Color> color = named != palette.end() ? named->second : Color::Parse(name);
    if (!color)
        value.Fail(fmt::format("\"{}\" is no colour of the palette", name));
    return color->Shaded(brightness);
}

Part ReadPaint(const Data& part, const Surroundings& around) {
    // Starts from the enclosing paint and replaces what the part names. Placement is left at its
    // defaults, since it travels in the frame instead.
    Part paint = around.paint;
    if (const Data color = part["color"])
        paint.color = ReadColor(color, *around.palette);
    if (const Data finish = part["finish"])
        paint.finish = finish.OneOf<Finish>({"solid", "unlit", "glass", "additive"});
    if (const Data tint = part["tint"])
        paint.tint = IntWithin(tint, 0, 3);
    part.Read("vary", paint.vary);
    part.Read("shade", paint.shade);
    part.Read("rough", paint.rough);
    part.Read("glow", paint.glow);
    return paint;
}

/// The placement of each copy of a part: its own, then repeated, then turned into a ring, then mirrored.
std::vector<Mat4> ReadCopies(const Data& part) {
    std::vector<Mat4> copies{Placement(part["at"].Or(Vec3{}), part["rot"].Or(Vec3{}), part["scale"].Or(Vec3{1}))};
    const auto multiply = [&](int count, const Mat4& step) {
        const std::size_t originals = copies.size();
        // The loop runs on into the copies it has just added, so each lies one step further than
        // the last. Two originals with a count of 3 make six: the third and fourth are one step
        // away, the last two are two steps away. A count of 1 adds none.
        for (std::size_t i = 0; i < originals * (count - 1); ++i)
            copies.push_back(step * copies[i]);
    };
    if (const Data repeat = part["repeat"])
        multiply(IntWithin(repeat[0], 1, kMostCopies), Placement(repeat[1].As<Vec3>()));
    if (const Data ring = part["ring"]) {
        const int count = IntWithin(ring[0], 1, kMostCopies);
        Vec3 turn;
        // A ring of 6 turns by 60 degrees each time, about the origin of the enclosing space and
        // not about the part itself.
        turn[int(ReadAxis(ring[1]))] = 360.0f / float(count);
        multiply(count, Placement({}, turn));
    }
    if (part["mirror"].Or(false))
        multiply(2, kMirror);
    return copies;
}

// Changes only the first match, so "LeftArm" becomes "RightArm". A name with neither word stays as
// it is, and both twins then bear it.
std::string OtherSide(std::string name) {
    constexpr std::string_view kLeftName = "Left", kRightName = "Right";
    if (const std::size_t left = name.find(kLeftName); left != std::string::npos)
        return name.replace(left, kLeftName.size(), kRightName);
    if (const std::size_t right = name.find(kRightName); right != std::string::npos)
        return name.replace(right, kRightName.size(), kLeftName);
    return name;
}

// Good for one `Read`, which moves the groups out. `groups_` grows as the tree is walked, while
// `frameRotation_` is set on the way into a local group and put back on the way out.
class Reader {
public:
    explicit Reader(const Palette& recolored) : recolored_(recolored) {}

    std::vector<Model::Group> Read(const Data& model, Surroundings around) {
        RequireKnownFields(model, {"palette", "colors", "material", "scale", "parts", "groups"});
        const Palette palette = PaletteOf(model, *around.palette);
        // The local palette lives until `ReadContents` has returned, and nothing in the groups
        // refers to it.
        around.palette = &palette;
        around.frame *= Placement({}, {}, Vec3{model["scale"].Or(1.0f)});
        // The first group is the model itself. It must exist before the contents are read, because
        // they go into the newest group.
        groups_.emplace_back();
        ReadContents(model, around, false);
        return std::move(groups_);
    }

private:
    Palette PaletteOf(const Data& model, Palette inherited) const {
        Palette palette = model["palette"] ? LoadPalette(model["palette"].String()) : Palette{};
        // The right side is read before the name is stored, so "steel" may be defined as
        // "steel*0.8" of the named palette. These colours see only this model's own palette:
        // recolouring "steel" does not change one derived from it here.
        for (const Data& color : model["colors"].Items())
            palette[color.Key()] = ReadColor(color, palette);
        // The model that uses this one has the last word on a name, and the caller the word after that.
        Palette merged = recolored_;
        // `merge` brings in only names that are still absent, so whatever is merged earlier wins.
        merged.merge(inherited);
        merged.merge(palette);
        return merged;
    }

    /// Into the newest group.
    void ReadContents(const Data& holder, const Surroundings& around, bool mirrored) {
        // An index and not a reference, because reading a group grows `groups_` and can move its
        // elements.
        const int index = int(groups_.size()) - 1;
        for (const Data& part : holder["parts"].Items())
            ReadPart(part, around, groups_[index].parts);
        for (const Data& group : holder["groups"].Items()) {
            ReadGroup(group, index, around, mirrored);
            if (group["mirror"].Or(false)) {
                Surroundings twin = around;
                // Mirrors across x = 0 of the enclosing frame. `mirrored` is flipped and not just
                // set, so a twin inside a twin gets its written name back.
                twin.frame *= kMirror;
                ReadGroup(group, index, twin, !mirrored);
            }
        }
    }

    void ReadGroup(const Data& group, int parent, Surroundings around, bool mirrored) {
        RequireKnownFields(group, {"pivot", "rot", "hidden", "mirror", "local", "color", "tint", "parts", "groups"});
        const Vec3 pivot = group["pivot"].Or(Vec3{}), turn = group["rot"].Or(Vec3{});
        // Without a pivot of its own, a group takes its parent's. A mirror keeps turns about x and
        // reverses those about y and z, so (10, 20, 30) becomes (10, -20, -30).
        groups_.push_back({.name = mirrored ? OtherSide(group.Key()) : group.Key(),
                           .parent = parent,
                           .pivot = group["pivot"] ? Vec3(around.frame * Vec4(pivot, 1)) : groups_[parent].pivot,
                           .rotation = frameRotation_ * FromEuler(mirrored ? turn * Vec3{1, -1, -1} : turn),
                           .hidden = group["hidden"].Or(false),
                           .parts = ModelBuilder(groups_.size())});
        const Quat outerRotation = frameRotation_;
        if (group["local"].Or(false)) {
            // Contents of a local group are given from its pivot and along its axes. The turn goes
            // in as written, since the frame already holds any mirroring, whereas `rotation` had
            // to be mirrored by hand.
            around.frame *= Placement(pivot, turn);
            frameRotation_ = groups_.back().rotation;
        }
        around.paint = ReadPaint(group, around);
        ReadContents(group, around, mirrored);
        // This is a member and not part of `around`, so it must be put back or the next sibling
        // would start out turned.
        frameRotation_ = outerRotation;
    }

    void ReadPart(const Data& part, const Surroundings& around, ModelBuilder& into) const {
        RequireKnownFields(part, {"box",   "wedge", "cyl",   "rod",    "sphere", "lathe", "side",   "hull",
                                  "parts", "use",   "sides", "axis",   "bevel",  "taper", "shift",  "width",
                                  "round", "at",    "rot",   "scale",  "repeat", "ring",  "mirror", "color",
                                  "vary",  "shade", "rough", "finish", "tint",   "glow"});
        const Shape shape = ReadShape(part);
        Surroundings inner = around;
        inner.paint = ReadPaint(part, around);
        // Nested parts are repeated with each copy: three children in a ring of four make twelve.
        // All go into the same builder, so they move with the group.
        for (const Mat4& copy : ReadCopies(part)) {
            inner.frame = around.frame * copy;
            into.Add(shape, inner.paint, inner.frame);
            for (const Data& child : part["parts"].Items())
                ReadPart(child, inner, into);
            if (const Data used = part["use"])
                ReadUse(used, inner, into);
        }
    }

    void ReadUse(const Data& name, Surroundings around, ModelBuilder& into) const {
        if (++around.useDepth > kDeepestUse)
            name.Fail("uses itself");
        // The frame was handed to the inner reader, so the result is already in place and is added
        // without one. Only the parts survive, not the used model's groups or its material.
        into.Add(Flatten(Reader(recolored_).Read(ModelFile(name.String()), around)));
    }

    const Palette& recolored_;
    std::vector<Model::Group> groups_;
    Quat frameRotation_; ///< of the innermost "local" group
};

} // namespace

Data ModelFile(std::string_view name) { return Assets::Json(fmt::format("models/{}.json", name)); }

std::vector<Model::Group> ReadModelGroups(const Data& model, const Palette& recolored) {
    // The outermost call starts with the caller's colours, no enclosing paint and a use depth of
    // 0.
    return Reader(recolored).Read(model, {&recolored});
}

ModelBuilder Flatten(const std::vector<Model::Group>& groups) {
    ModelBuilder whole;
    std::vector<bool> shown;
    for (const Model::Group& group : groups) {
        // A hidden group hides everything below it: a hand that is not hidden itself is still left
        // out with a hidden arm. The parent's entry is there already, because parents come first.
        shown.push_back(!group.hidden && (group.parent < 0 || shown[group.parent]));
        if (shown.back())
            whole.Add(group.parts);
    }
    return whole;
}

} // namespace Drevolt
