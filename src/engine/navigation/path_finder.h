// The navigation graphs of a map. A scene has one path finder; `PathRequester` is how a traveller asks it the way.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/navigation/nav_graph.h"

namespace Drevolt {

/// Bit i stands for graph i.
using GraphMask = std::uint32_t;

class PathFinder final : public Component {
public:
    PathFinder() { WakeEarly(); }
    static PathFinder* Current(); ///< the one enabled last; null in a scene without any

    std::vector<NavSettings> graphSettings; ///< what `Bake` makes, one graph for each
    std::filesystem::path cacheFile;        ///< when set and present, loaded as the component is created

    /// Replaces all graphs with ones baked from the scene's static colliders. Takes seconds.
    void Bake();
    /// Both report a failure to the log and return false; a failed load keeps the present graphs.
    bool SaveCache() const;
    bool LoadCache();

    int GraphCount() const { return int(graphs_.size()); }
    /// A graph that is neither baked nor loaded has no nodes.
    NavGraph& Graph(int index);
    /// Of the graphs in the mask, the one that comes nearest to a position; null when none has nodes.
    NavGraph* NearestGraph(Vec3 position, GraphMask mask);

private:
    void OnCreate() override;
    void OnEnable() override;

    std::vector<std::unique_ptr<NavGraph>> graphs_;
};

} // namespace Drevolt
