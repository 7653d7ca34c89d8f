/*
 * Holds the navigation graphs of a scene and moves them between memory and a cache file. They come
 * from Bake or from LoadCache, which also runs on creation if the file exists. Both replace the
 * whole list, so plain pointers and references to earlier graphs end there. The file is a count
 * followed by the graphs in index order.
 */
#include "engine/navigation/path_finder.h"

#include <fstream>

#include <fmt/format.h>

#include "engine/data/log.h"

namespace Drevolt {
namespace {

Ref<PathFinder> current;

} // namespace

PathFinder* PathFinder::Current() { return current && current->IsRunning() ? current.Get() : nullptr; }

void PathFinder::OnCreate() {
    if (std::error_code ignored; !cacheFile.empty() && std::filesystem::exists(cacheFile, ignored))
        LoadCache();
}

void PathFinder::OnEnable() { current = this; }

void PathFinder::Bake() {
    graphs_.clear();
    for (const NavSettings& settings : graphSettings)
        graphs_.push_back(NavGraph::Bake(settings));
}

bool PathFinder::SaveCache() const {
    // Written beside its place and then renamed, so that an interrupted bake leaves no half file for the build to
    // trust.
    std::filesystem::path draft = cacheFile;
    draft += ".part";
    std::error_code error;
    std::filesystem::create_directories(cacheFile.parent_path(), error);
    std::ofstream out(draft, std::ios::binary);
    // The count takes one byte, so there must be no more than 255 graphs.
    out.put(char(graphs_.size()));
    for (const auto& graph : graphs_)
        graph->Write(out);
    // Closing flushes what is left, so a full disk shows in the stream's state before the draft
    // may replace the old file.
    out.close();
    if (out)
        std::filesystem::rename(draft, cacheFile, error);
    if (out && !error)
        return true;
    Log::Report(fmt::format("{}: the navigation graphs cannot be written", cacheFile.string()));
    return false;
}

bool PathFinder::LoadCache() {
    std::ifstream in(cacheFile, std::ios::binary);
    // A missing or empty file yields -1 here, which becomes no graphs and a failed stream,
    // reported below.
    std::vector<std::unique_ptr<NavGraph>> loaded(std::max(in.get(), 0));
    for (auto& graph : loaded)
        graph = NavGraph::Read(in);
    if (!in || std::ranges::any_of(loaded, [](const auto& graph) { return !graph; })) {
        Log::Report(fmt::format("{}: the navigation graphs are missing or damaged", cacheFile.string()));
        return false;
    }
    graphs_ = std::move(loaded);
    return true;
}

NavGraph& PathFinder::Graph(int index) {
    // Asking for graph 2 of an empty list makes three. Growth moves only the pointers, so
    // references handed out earlier stay good.
    while (GraphCount() <= index)
        graphs_.push_back(std::make_unique<NavGraph>());
    return *graphs_.at(index);
}

NavGraph* PathFinder::NearestGraph(Vec3 position, GraphMask mask) {
    NavGraph* nearest = nullptr;
    float least = INFINITY;
    for (int index = 0; index < GraphCount(); ++index) {
        // A mask of 5 admits graphs 0 and 2. On a tie the lower index wins.
        const auto point = mask >> index & 1 ? graphs_[index]->Nearest(position) : std::nullopt;
        if (point && Distance(point->position, position) < least) {
            least = Distance(point->position, position);
            nearest = graphs_[index].get();
        }
    }
    return nearest;
}

} // namespace Drevolt
