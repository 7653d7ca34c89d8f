/*
 * Plays a graph on the objects below the animator. Once per animation phase the service updates
 * each running animator: every layer advances, the bones are posed, and only then is the game told
 * what happened. The layers, the parameters and the graph share their indices, so a number found
 * in the graph also fits the animator's own lists. `OnCreate` has to bind the skeleton and the
 * gaze rig before the first update poses anything.
 */
#include "engine/animation/animator.h"

#include <optional>

#include <fmt/format.h>

#include "engine/animation/gaze_rig.h"
#include "engine/animation/skeleton.h"
#include "engine/data/log.h"
#include "engine/scene/world.h"

namespace Drevolt {

struct Animator::State {
    bool HasLayer(int layer) const { return layer >= 0 && layer < int(layers.size()); }

    /// Logs an error and gives `kNone` when there is no such state.
    int Find(std::string_view name, int layer) const {
        // The layer is checked before it is used as an index, so a wrong layer ends in the same
        // log message as a wrong name.
        const int state =
            HasLayer(layer) ? AnimationGraph::FindState(graph->layers[layer], name) : AnimationGraph::kNone;
        if (state == AnimationGraph::kNone)
            Log::Error(fmt::format("{}: layer {} has no state \"{}\"", graph->source, layer, name));
        return state;
    }

    // The layer players keep plain pointers into the graph, so it must live as long as they do.
    std::shared_ptr<const AnimationGraph> graph;
    // One value per parameter of the graph, in its order. Bools and triggers are held as 0 or 1.
    std::vector<float> parameters;
    std::vector<LayerPlayer> layers;
    std::optional<Skeleton> skeleton; ///< bound once the object's tree is whole
    GazeRig gazeRig;
    bool listed = false;
};

// A disabled animator stays in the list and is passed over, so enabling it again adds no second
// entry.
class AnimationService : public Service {
public:
    void Add(Animator& animator) {
        if (!std::exchange(animator.state_->listed, true))
            animators_.push_back(animator);
    }

    void Run(Phase phase) override {
        if (phase != Phase::Animation)
            return;
        // Swept before the loop, so that no index shifts while animators update. The loop goes by
        // index because `Add` may grow the list meanwhile, which would invalidate iterators; an
        // animator added that way still gets its update in this pass.
        std::erase(animators_, nullptr);
        for (std::size_t i = 0; i < animators_.size(); ++i) // an event may enable another animator
            if (Animator* animator = animators_[i]; animator && animator->IsRunning())
                animator->Update();
    }

private:
    Refs<Animator> animators_;
};

Animator::Animator(std::string_view asset) : Animator(LoadGraph(asset)) {}

Animator::Animator(std::shared_ptr<const AnimationGraph> graph) : state_(std::make_unique<State>()) {
    WakeEarly();
    state_->graph = std::move(graph);
    for (const AnimationGraph::Parameter& parameter : state_->graph->parameters)
        state_->parameters.push_back(parameter.initial);
    // Each player enters state 0 as it is built, so a layer needs at least one state.
    for (const AnimationGraph::Layer& layer : state_->graph->layers)
        state_->layers.emplace_back(*state_->graph, layer);
}

// Defined here because `unique_ptr` can only delete `State` where the type is complete.
Animator::~Animator() = default;

void Animator::SetFloat(ParameterId parameter, float value) {
    if (const int index = state_->graph->FindParameter(parameter); index != AnimationGraph::kNone)
        state_->parameters[index] = value;
}

float Animator::GetFloat(ParameterId parameter) const {
    const int index = state_->graph->FindParameter(parameter);
    return index == AnimationGraph::kNone ? 0 : state_->parameters[index];
}

int Animator::LayerCount() const { return int(state_->layers.size()); }

void Animator::SetLayerWeight(int layer, float weight) {
    if (state_->HasLayer(layer))
        state_->layers[layer].weight = Clamp01(weight);
}

float Animator::LayerWeight(int layer) const { return state_->HasLayer(layer) ? state_->layers[layer].weight : 0; }

// Without a fade the states still fading out are dropped at once. Playing the current state again
// restarts it.
void Animator::Play(std::string_view state, int layer) {
    if (const int index = state_->Find(state, layer); index != AnimationGraph::kNone)
        state_->layers[layer].Enter(index, 0);
}

void Animator::CrossFade(std::string_view state, float share, int layer) {
    const int index = state_->Find(state, layer);
    if (index == AnimationGraph::kNone)
        return;
    LayerPlayer& player = state_->layers[layer];
    // The share becomes seconds here: 0.25 of a state that lasts 2 s gives a fade of 0.5 s. The
    // length leaves the state's speed out of account.
    if (index != player.Current().state)
        player.Enter(index, share * player.LengthOf(player.Current(), state_->parameters));
}

std::string_view Animator::StateName(int layer) const {
    if (!state_->HasLayer(layer))
        return {};
    return state_->graph->layers[layer].states[state_->layers[layer].Current().state].name;
}

float Animator::StateProgress(int layer) const {
    return state_->HasLayer(layer) ? state_->layers[layer].Current().progress : 0;
}

// One signal carries all names, so each subscriber hears every one and drops those that are not
// its own.
static std::function<void(const std::string&)> OnlyFor(std::string name, std::function<void()> call) {
    return [name = std::move(name), call = std::move(call)](const std::string& happened) {
        if (happened == name)
            call();
    };
}

void Animator::OnEvent(std::string name, Owner owner, std::function<void()> call) {
    eventPassed_.Subscribe(owner, OnlyFor(std::move(name), std::move(call)));
}

void Animator::OnStateEntered(std::string state, Owner owner, std::function<void()> call) {
    stateEntered_.Subscribe(owner, OnlyFor(std::move(state), std::move(call)));
}

Object* Animator::Bone(HumanBone bone) const {
    switch (bone) {
    case HumanBone::Hips: return Self().FindDeep("Hips");
    case HumanBone::Spine: return Self().FindDeep("Spine");
    case HumanBone::Chest: return Self().FindDeep("Chest");
    case HumanBone::Head: return Self().FindDeep("Head");
    }
    return nullptr;
}

void Animator::OnCreate() {
    state_->skeleton.emplace(*state_->graph, Self());
    state_->gazeRig = GazeRig(*this);
}

void Animator::OnEnable() { GetService<AnimationService>().Add(*this); }

// While the object is still active only the component was switched off, and everything stays where
// it is for resuming.
void Animator::OnDisable() {
    if (Self().IsActive())
        return;
    for (LayerPlayer& layer : state_->layers)
        layer.Enter(0, 0);
    for (std::size_t i = 0; i < state_->parameters.size(); ++i)
        if (state_->graph->parameters[i].trigger)
            state_->parameters[i] = 0;
}

void Animator::Update() {
    // The names in it point into the graph, so they stay valid even if a handler changes the state
    // of a layer.
    AnimationNews news;
    const float seconds = speed * (realTime ? Time::RealDelta() : Time::Delta());
    for (LayerPlayer& layer : state_->layers)
        layer.Advance(seconds, state_->parameters, news);
    for (int trigger : news.triggersTaken) // only now, so that one trigger can move several layers
        state_->parameters[trigger] = 0;

    // The order matters: the old turn is taken off before posing, and the new one is added to the
    // finished pose. While unseen, the bones keep their last turn, which the next seen update
    // undoes.
    if (seen) {
        state_->gazeRig.Undo();
        state_->skeleton->Pose(state_->layers);
        beforeGaze.Emit();
        state_->gazeRig.Apply(gaze, Self());
    }

    for (const std::string* state : news.statesEntered)
        stateEntered_.Emit(*state);
    for (const std::string* event : news.events)
        eventPassed_.Emit(*event);
}

} // namespace Drevolt
