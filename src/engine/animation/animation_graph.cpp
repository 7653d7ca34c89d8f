/*
 * Compiles a design into a graph in which names have become indexes. Parameters go in first
 * because states and conditions look them up, and a layer's states go in before its transitions
 * for the same reason. Clips and channels get their numbers when they are first used. A name that
 * can't be found throws an AssetError, and LoadGraph keeps finished graphs by asset.
 */
#include "engine/animation/animation_graph.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/animation/clip_sampling.h"
#include "engine/data/assets.h"

namespace Drevolt {
namespace {

using Graph = AnimationGraph;
using Test = Graph::Condition::Test;

std::string_view Trimmed(std::string_view text) {
    while (text.starts_with(' '))
        text.remove_prefix(1);
    while (text.ends_with(' '))
        text.remove_suffix(1);
    return text;
}

class GraphCompiler {
public:
    explicit GraphCompiler(const AnimationDesign& design) : design_(design) {}

    Graph Compile() {
        graph_.source = design_.source;
        for (const auto& [name, initial] : design_.parameters)
            graph_.parameters.push_back({ParameterId(name), initial, false});
        // A trigger is a parameter too: it starts at 0 and is marked by its flag, so conditions
        // name it like any other.
        for (const std::string& name : design_.triggers)
            graph_.parameters.push_back({ParameterId(name), 0, true});
        for (const LayerDesign& layer : design_.layers)
            graph_.layers.push_back(CompileLayer(layer));
        return std::move(graph_);
    }

private:
    [[noreturn]] void Fail(std::string_view problem, std::string_view name) const {
        // A layer joins the graph only once it is compiled, so the count of finished layers is the
        // index of the one that fails.
        throw AssetError(fmt::format("{}: layers[{}]: {} \"{}\"", design_.source, graph_.layers.size(), problem, name));
    }

    int Parameter(std::string_view name) const {
        const int index = graph_.FindParameter(ParameterId(name));
        if (index == Graph::kNone)
            Fail("unknown parameter", name);
        return index;
    }
    // An empty name means that the state doesn't use the parameter, while an unknown one is still
    // an error.
    int OptionalParameter(const std::string& name) const { return name.empty() ? Graph::kNone : Parameter(name); }

    int State(const Graph::Layer& layer, const std::string& name) const {
        const int index = Graph::FindState(layer, name);
        if (index == Graph::kNone)
            Fail("unknown state", name);
        return index;
    }

    int Channel(const std::string& name) {
        // The number offered is the next free index. It is kept only if the name is new, and the
        // channel is then appended at once, so map and vector stay in step.
        const auto [entry, added] = channels_.emplace(name, int(graph_.channels.size()));
        if (added)
            graph_.channels.push_back(Graph::Channel::Named(name));
        return entry->second;
    }

    /// Only the clips that some state plays are sampled.
    int Clip(const std::string& name) {
        const auto design = design_.clips.find(name);
        if (design == design_.clips.end())
            Fail("unknown clip", name);
        const auto [entry, added] = clips_.emplace(name, int(graph_.clips.size()));
        // Sampling calls back into Channel, so the graph gets channels only from clips that are in
        // use. It never adds a clip, so the index taken above still fits.
        if (added)
            graph_.clips.push_back(SampleClip(design->second, [this](const std::string& c) { return Channel(c); }));
        return entry->second;
    }

    Graph::Layer CompileLayer(const LayerDesign& design) {
        Graph::Layer layer{design.weight, design.additive, design.mask};
        for (const StateDesign& state : design.states)
            layer.states.push_back(CompileState(state));
        // A layer starts in its first state, so one without states gets an empty state that plays
        // nothing.
        if (layer.states.empty())
            layer.states.emplace_back();
        for (const TransitionDesign& transition : design.transitions)
            layer.transitions.push_back(CompileTransition(layer, transition));
        return layer;
    }

    Graph::State CompileState(const StateDesign& design) {
        Graph::State state{.name = design.name,
                           .speed = design.speed,
                           .speedParameter = OptionalParameter(design.speedParameter),
                           .lengthParameter = OptionalParameter(design.lengthParameter)};
        // Several clips need a parameter to choose between them, and a place has just two
        // coordinates.
        if (design.blend.size() > 2 || (design.blend.empty() && design.motions.size() > 1))
            Fail("one or two parameters must blend the clips of", design.name);
        if (!design.blend.empty())
            state.blendX = Parameter(design.blend[0]);
        if (design.blend.size() == 2)
            state.blendY = Parameter(design.blend[1]);
        for (const StateDesign::Motion& motion : design.motions) {
            // A clip plays alone at its place, which two clips can't both do. With two parameters,
            // an entry without y counts as y = 0 here.
            if (std::ranges::count(state.motions, motion.place, &Graph::Motion::place) > 0)
                Fail("two clips have the same place in", design.name);
            state.motions.push_back({Clip(motion.clip), motion.place});
        }
        return state;
    }

    Graph::Transition CompileTransition(const Graph::Layer& layer, const TransitionDesign& design) const {
        Graph::Transition transition{.to = State(layer, design.to), .after = design.after, .fade = design.fade};
        // An empty list stays empty and stands for any state.
        for (const std::string& name : design.from)
            transition.from.push_back(State(layer, name));
        // Cuts the text at each '&'. "moving & seated type == 2" gives "moving " and then " seated
        // type == 2"; the spaces are trimmed later. The last part has no '&', so both the cut and
        // the removal are limited to the text's length. An empty text gives no conditions.
        for (std::string_view rest = design.when; !rest.empty();) {
            const std::size_t end = std::min(rest.find('&'), rest.size());
            const Graph::Condition& condition = transition.conditions.emplace_back(Condition(rest.substr(0, end)));
            // Lists the triggers that must be set, written as "fire" or "fire != 0". One that must
            // not be set, as in "!fire", is a condition but isn't listed.
            if (graph_.parameters[condition.parameter].trigger && condition.test == Test::Unequal)
                transition.triggers.push_back(condition.parameter);
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        return transition;
    }

    Graph::Condition Condition(std::string_view text) const {
        static constexpr std::pair<std::string_view, Test> kSigns[] = {
            {"==", Test::Equal}, {"!=", Test::Unequal}, {"<", Test::Less}, {">", Test::Greater}};
        text = Trimmed(text);
        // The text is split at the sign and not at spaces, because a parameter's name may contain
        // them, like "seated type". There is no "<=": the "<" matches, "= 2" is left as the
        // number, and Number rejects it.
        for (const auto& [sign, test] : kSigns)
            if (const std::size_t at = text.find(sign); at != std::string_view::npos)
                return {Parameter(Trimmed(text.substr(0, at))), test, Number(Trimmed(text.substr(at + sign.size())))};
        // Reached only without a sign, so "!=" is never taken for a negation. "!crouched" becomes
        // crouched == 0 and a plain "moving" becomes moving != 0. The name must follow the '!'
        // directly, since it isn't trimmed again.
        if (text.starts_with('!'))
            return {Parameter(text.substr(1)), Test::Equal, 0};
        return {Parameter(text), Test::Unequal, 0};
    }

    float Number(std::string_view text) const {
        float number = 0;
        const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
        // The number must fill the text, so "2x" and an empty text both fail.
        if (error != std::errc() || end != text.end())
            Fail("a condition needs a number, not", text);
        return number;
    }

    const AnimationDesign& design_;
    Graph graph_;
    std::map<std::string, int> channels_, clips_;
};

} // namespace

Graph::Channel Graph::Channel::Named(const std::string& name) {
    // Cuts at the last dot, so "Arm.L.pos" moves the bone "Arm.L". A name without either suffix is
    // a turn and keeps its dots as part of the bone.
    const std::string bone = name.substr(0, name.rfind('.'));
    if (name.ends_with(".pos"))
        return {bone, Kind::Position};
    if (name.ends_with(".scale"))
        return {bone, Kind::Scale};
    return {name, Kind::Rotation};
}

int Graph::FindParameter(ParameterId id) const {
    const auto found = std::ranges::find(parameters, id, &Parameter::id);
    return found == parameters.end() ? kNone : int(found - parameters.begin());
}

int Graph::FindState(const Layer& layer, std::string_view name) {
    const auto found = std::ranges::find(layer.states, name, &State::name);
    return found == layer.states.end() ? kNone : int(found - layer.states.begin());
}

std::shared_ptr<const AnimationGraph> CompileGraph(const AnimationDesign& design) {
    return std::make_shared<const AnimationGraph>(GraphCompiler(design).Compile());
}

std::shared_ptr<const AnimationGraph> LoadGraph(std::string_view asset) {
    static std::map<std::string, std::shared_ptr<const AnimationGraph>> graphs;
    // The entry is made before the graph is compiled. If compiling throws, it stays empty and the
    // next call tries again.
    auto& graph = graphs[std::string(asset)];
    if (!graph)
        graph = CompileGraph(ReadAnimationDesign(Assets::Json(asset), fmt::format("assets/{}", asset)));
    return graph;
}

} // namespace Drevolt
