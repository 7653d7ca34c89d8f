// Asks the scene's path finder for paths on behalf of one traveller, and the modifiers that rework them.
#pragma once

#include <optional>
#include <vector>

#include "engine/navigation/path_finder.h"
#include "engine/scene/signal.h"

namespace Drevolt {

struct NavPath {
    bool error = false;       ///< there is no graph to search
    std::vector<Vec3> points; ///< from the start to the end; at least one unless `error`
};

/// Answers come at the start of a later frame, a few each frame in the order asked: the same frame in every run.
/// A target that cannot be reached gives a path to the nearest point that can.
class PathRequester final : public Component {
public:
    enum class Ending {
        OnGraph, ///< at the graph's nearest point to the target
        Exact,   ///< goes on from there to the target itself
    };

    Signal<const NavPath&> onPath;
    TagPenalties tagPenalties{}; ///< added for each node entered, by its tag
    Ending ending = Ending::OnGraph;

    /// Replaces a request that is still pending.
    void Request(Vec3 from, Vec3 to, GraphMask graphs);
    /// The pending request is never answered. Disabling the requester does the same.
    void Cancel();
    bool IsPending() const { return pending_.has_value(); }

private:
    friend class PathQueue;

    struct Query {
        Vec3 from;
        Vec3 to;
        GraphMask graphs = 0;
    };

    void OnDisable() override { Cancel(); }
    void Answer();
    NavPath Find(const Query& query);

    std::optional<Query> pending_;
};

/// While enabled, swings the paths of the requester beside it wide round their corners, as far as the graph allows.
class CornerRadiusModifier final : public Component {
public:
    float radius = 1; ///< m

    void Apply(const NavGraph& graph, std::vector<Vec3>& points) const;
};

/// While enabled, makes the last path of the requester beside it a little dearer for everyone, so that vehicles
/// spread over several ways and one that is stuck tries another.
class AlternativePathModifier final : public Component {
public:
    std::uint32_t penalty = 2000; ///< on each marked node
    int longestGap = 4;           ///< at most this many nodes from one mark to the next

    void Apply(NavGraph& graph, const std::vector<int>& nodes);

private:
    void OnDisable() override { Lift(); }
    void Lift();

    Ref<NavGraph> graph_;
    std::vector<int> marked_;
    std::uint32_t laid_ = 0; ///< the penalty as it was when the marks were laid
};

} // namespace Drevolt
