/*
 * Queues requests for paths, answers a few in each frame and shapes the result before it is
 * emitted. A requester stands in the queue once at most, and only while it has a pending query;
 * Answer depends on that. Find picks the nearest graph, takes a route from it, lets the modifiers
 * at work on it and settles the ending.
 */
#include "engine/navigation/path_requester.h"

#include <deque>

#include "engine/math/random.h"
#include "engine/scene/world.h"

namespace Drevolt {
namespace {

/// A count and not a time, so that every run answers on the same frame. A wave of 30 bots waits a quarter second.
constexpr int kAnswersPerFrame = 2;
constexpr float kArcStep = 45;     ///< degrees of a turn for each point on a widened corner
constexpr float kSamePoint = 0.1f; ///< m

template <class Modifier> Modifier* Running(const Object& object) {
    auto* modifier = object.Get<Modifier>();
    return modifier && modifier->IsRunning() ? modifier : nullptr;
}

} // namespace

class PathQueue final : public Service {
public:
    std::deque<Ref<PathRequester>> waiting;

private:
    void Run(Phase phase) override {
        if (phase != Phase::Requests)
            return;
        // Requesters that are gone leave first, so they use up none of this frame's answers.
        std::erase_if(waiting, [](const Ref<PathRequester>& requester) { return !requester; });
        // A request made by a listener waits for the next frame.
        for (auto left = std::min<std::size_t>(waiting.size(), kAnswersPerFrame); left > 0 && !waiting.empty();
             --left) {
            // Taken off the queue before it answers, so that a listener can queue the same
            // requester again. Listeners may also cancel others, hence the test for an empty queue
            // in the loop.
            const Ref<PathRequester> requester = waiting.front();
            waiting.pop_front();
            requester->Answer();
        }
    }
};

void PathRequester::Request(Vec3 from, Vec3 to, GraphMask graphs) {
    // A second request before the answer replaces the query but keeps the place in the queue.
    if (!std::exchange(pending_, Query{from, to, graphs}))
        GetService<PathQueue>().waiting.push_back(this);
}

void PathRequester::Cancel() {
    if (std::exchange(pending_, std::nullopt))
        std::erase_if(GetService<PathQueue>().waiting,
                      [this](const auto& requester) { return requester.Get() == this; });
}

// The pending query is cleared before the listeners run, so a request from one of them counts as
// new.
void PathRequester::Answer() { onPath.Emit(Find(*std::exchange(pending_, std::nullopt))); }

NavPath PathRequester::Find(const Query& query) {
    PathFinder* finder = PathFinder::Current();
    NavGraph* graph = finder ? finder->NearestGraph(query.from, query.graphs) : nullptr;
    Route route = graph ? graph->FindRoute(query.from, query.to, tagPenalties) : Route{};
    if (route.points.empty())
        return {.error = true};

    // The points are already fixed, so the penalties laid here turn later searches on this graph
    // away and leave this path as it is.
    if (auto* alternative = Running<AlternativePathModifier>(Self()))
        alternative->Apply(*graph, route.nodes);
    if (const auto* corners = Running<CornerRadiusModifier>(Self()))
        corners->Apply(*graph, route.points);
    // Comes after the corners are widened, so that the exact target is not shifted. A last point
    // within 0.1 m of it, seen from above, is replaced; otherwise the target follows it, even off
    // the graph.
    if (ending == Ending::Exact) {
        if (Length(Flat(route.points.back() - query.to)) < kSamePoint)
            route.points.pop_back();
        route.points.push_back(query.to);
    }
    return {.points = std::move(route.points)};
}

void CornerRadiusModifier::Apply(const NavGraph& graph, std::vector<Vec3>& points) const {
    if (points.size() < 3 || radius <= 0)
        return;
    std::vector<Vec3> widened{points.front()};
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Vec3 corner = points[i];
        const Vec3 in = Normalized(Flat(corner - points[i - 1])), out = Normalized(Flat(points[i + 1] - corner));
        const float turn = SignedAngle(in, out, kUp);
        // A shortest path hugs whatever it turns round, so the room is on the outside of the turn.
        const Vec3 outside = Cross(in, kUp) * Sign(turn);
        // A turn of 90 degrees gets two points, at 22.5 and 67.5 degrees; one of 10 gets a single
        // point at 5.
        const int arcPoints = std::max(int(std::ceil(std::abs(turn) / kArcStep)), 1);
        for (int step = 0; step < arcPoints; ++step) {
            const Quat along = AroundAxis(turn * (float(step) + 0.5f) / float(arcPoints), kUp);
            // Sliding out from the corner keeps the point on the graph, so a narrow passage gets
            // less than the full radius. Points that a wall pushes together are dropped below.
            const Vec3 point = graph.Slide(corner, corner + along * outside * radius);
            if (Distance(point, widened.back()) > kSamePoint)
                widened.push_back(point);
        }
    }
    widened.push_back(points.back());
    points = std::move(widened);
}

void AlternativePathModifier::Apply(NavGraph& graph, const std::vector<int>& nodes) {
    // The marks of the last path go first, or they would pile up. The amount is then remembered,
    // because penalty may change before the next lift.
    Lift();
    graph_ = graph;
    laid_ = penalty;
    const auto gap = [this] { return Random::Index(1, longestGap + 1); };
    for (int i = gap(); i < int(nodes.size()); i += gap()) {
        graph.Nodes()[nodes[i]].penalty += laid_;
        marked_.push_back(nodes[i]);
    }
}

void AlternativePathModifier::Lift() {
    // The list is emptied as it is read, so a second call does nothing. The penalty may have been
    // set anew meanwhile: taking 5000 from 2000 stops at 0, where the unsigned number would wrap.
    for (int node : std::exchange(marked_, {}))
        if (graph_)
            graph_->Nodes()[node].penalty -= std::min(laid_, graph_->Nodes()[node].penalty);
}

} // namespace Drevolt
