// Reads assets/ui/icons.json.
#include <charconv>
#include <map>

#include "engine/data/assets.h"
#include "engine/ui/paint/vector_icon.h"

namespace Drevolt {
namespace {

using Paths = std::vector<std::vector<Vec2>>;
// Icons are turned about this point, in the coordinates of their paths.
constexpr Vec2 kIconMiddle{50};
// Straight pieces per curve, whatever its length.
constexpr int kCurveSteps = 16;
constexpr float kArcStep = 6; ///< degrees

// Turns a string of one-letter commands and numbers into polylines; curves and arcs are flattened
// as they are read. A letter stays in force until the next one, so "L 10 10 20 20" draws two
// lines, while "M" with two points starts two paths. Read empties the reader and is meant to be
// called once.
class PathReader {
public:
    explicit PathReader(const Data& source) : source_(source), rest_(source.String()) {}

    Paths Read() {
        for (char command = 0; SkipBlanks();) {
            if (std::isalpha(rest_.front())) {
                command = rest_.front();
                rest_.remove_prefix(1);
            }
            Run(command);
            // Closing takes no numbers, so repeating it for a number that follows would never move
            // on. Clearing the command sends such a number to the default case.
            if (command == 'Z')
                command = 0;
        }
        return std::move(paths_);
    }

private:
    void Run(char command) {
        switch (command) {
        case 'M': paths_.push_back({Point()}); break;
        case 'L': Path().push_back(Point()); break;
        case 'Q': Curve({Path().back(), Point(), Point()}); break;
        case 'C': Curve({Path().back(), Point(), Point(), Point()}); break;
        case 'Z': Close(); break;
        case 'A': Arc(); break;
        case 'O': Circle(); break;
        case 'R': RoundedBox(); break;
        default: source_.Fail("has an unknown path command");
        }
    }

    bool SkipBlanks() {
        // With nothing but blanks left, the search returns npos, and the minimum then removes all
        // that remains.
        rest_.remove_prefix(std::min(rest_.find_first_not_of(' '), rest_.size()));
        return !rest_.empty();
    }

    float Number() {
        SkipBlanks();
        float value = 0;
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        if (error != std::errc{})
            source_.Fail("lacks a number");
        rest_.remove_prefix(end - rest_.data());
        return value;
    }

    // Braces evaluate from left to right, so x is read before y; the arguments of an ordinary call
    // have no such order. The curve commands rely on the same rule for their points.
    Vec2 Point() { return {Number(), Number()}; }

    std::vector<Vec2>& Path() {
        if (paths_.empty())
            source_.Fail("draws before it has moved");
        return paths_.back();
    }

    void Close() {
        // Repeats the first point, so that the outline ends where it began.
        Path().push_back(Path().front());
        closed_ = paths_.size();
    }

    void Curve(const std::vector<Vec2>& controls) {
        // Starts at 1 because the path already ends in the first control point.
        for (int step = 1; step <= kCurveSteps; ++step) {
            // De Casteljau's scheme: neighbours are blended until one point is left. Halfway
            // along, controls at 0, 10 and 20 become 5 and 15, then 10.
            std::vector<Vec2> points = controls;
            for (; points.size() > 1; points.pop_back())
                for (std::size_t i = 0; i + 1 < points.size(); ++i)
                    points[i] = Lerp(points[i], points[i + 1], float(step) / kCurveSteps);
            Path().push_back(points.front());
        }
    }

    void AddArc(Vec2 center, float radius, float from, float to) {
        // A full circle takes 60 steps. The absolute value allows arcs that run backwards, and the
        // minimum of one keeps the division below valid for a very short arc.
        const int steps = std::max(int(std::abs(to - from) / kArcStep), 1);
        for (int step = 0; step <= steps; ++step) {
            const float angle = Lerp(from, to, float(step) / steps) * kDegToRad;
            Path().push_back(center + Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    }

    void Arc() {
        // Also true at the very start, when both are 0, so an arc needs no move before it. On an
        // open path the arc's first point is instead joined to the last one by a straight line.
        if (closed_ == paths_.size())
            paths_.emplace_back();
        const Vec2 center = Point();
        const float radius = Number();
        const Vec2 angles = Point();
        AddArc(center, radius, angles.x, angles.y);
    }

    void Circle() {
        paths_.emplace_back();
        const Vec2 center = Point();
        AddArc(center, Number(), 0, 360);
        Close();
    }

    void RoundedBox() {
        paths_.emplace_back();
        const Vec2 corner = Point(), size = Point();
        const float radius = Number();
        // Centres of the corner arcs: a box at (10, 10) of size (80, 60) with radius 5 has them
        // between (15, 15) and (85, 65). The straight sides appear by themselves, where one arc's
        // end joins the next one's start.
        const Vec2 low = corner + radius, high = corner + size - radius;
        float angle = 0;
        for (const Vec2 center : {high, Vec2{low.x, high.y}, low, Vec2{high.x, low.y}}) {
            AddArc(center, radius, angle, angle + 90);
            angle += 90;
        }
        Close();
    }

    Data source_;
    std::string_view rest_;
    Paths paths_;
    std::size_t closed_ = 0; ///< how many paths there were when one was last closed
};

// Works on its own copy, so that each repetition is turned from the layer as read, not from the
// previous one. A quarter turn takes (50, 100) to (0, 50).
VectorIcon::Layer Turned(VectorIcon::Layer layer, float degrees) {
    const float cosine = std::cos(degrees * kDegToRad), sine = std::sin(degrees * kDegToRad);
    for (std::vector<Vec2>& path : layer.paths)
        for (Vec2& point : path) {
            const Vec2 d = point - kIconMiddle;
            point = kIconMiddle + Vec2{d.x * cosine - d.y * sine, d.x * sine + d.y * cosine};
        }
    return layer;
}

std::vector<VectorIcon::Layer> ReadLayers(const Data& row) {
    // Borrows the finished layers of another icon; this row's turn and repeat are then applied on
    // top, but its colour, width and cut are not read.
    if (const Data other = row["icon"])
        return VectorIcon::Named(other.String())->layers;
    const Data stroke = row["stroke"];
    return {{.paths = PathReader(stroke ? stroke : row["fill"]).Read(),
             .strokeWidth = stroke ? row["width"].Float() : 0,
             .color = row["color"].Or(kWhite),
             .cuts = row["cut"].Or(false)}};
}

} // namespace

// Icons stay loaded until the program ends. The atlas tells them apart by address, which must
// therefore not pass to another icon.
std::shared_ptr<const VectorIcon> VectorIcon::Named(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const VectorIcon>, std::less<>> loaded;
    if (const auto found = loaded.find(name); found != loaded.end())
        return found->second;

    const Data rows = Assets::Json("ui/icons.json")[name];
    if (!rows.IsList())
        rows.Fail("is no icon");
    auto icon = std::make_shared<VectorIcon>();
    for (const Data& row : rows.Items()) {
        const int copies = row["repeat"].Or(1);
        // Copies spread evenly over the circle: a repeat of 3 with a turn of 30 gives 30, 150 and
        // 270 degrees. All copies of one layer come before the next layer.
        for (const Layer& layer : ReadLayers(row))
            for (int copy = 0; copy < copies; ++copy)
                icon->layers.push_back(Turned(layer, row["turn"].Or(0.0f) + 360.0f * copy / copies));
    }
    return loaded[std::string(name)] = icon;
}

} // namespace Drevolt
