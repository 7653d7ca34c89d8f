// One layer of one animator: the state that it is in, and those that it is still fading out of.
#pragma once

#include <span>
#include <vector>

#include "engine/animation/animation_graph.h"

namespace Drevolt {

/// What happened during an update, kept until the animator is in a fit state to call the game.
struct AnimationNews {
    std::vector<const std::string*> statesEntered;
    std::vector<const std::string*> events;
    std::vector<int> triggersTaken;
};

class LayerPlayer {
public:
    struct Playback {
        int state = 0;
        float progress = 0;              ///< times played through
        float weight = 1;                ///< those of a layer add up to 1
        std::vector<float> motionShares; ///< these too
    };
    using Parameters = std::span<const float>;

    LayerPlayer(const AnimationGraph& graph, const AnimationGraph::Layer& layer);

    void Enter(int state, float fadeSeconds);
    /// Takes at most one transition, then moves on.
    void Advance(float seconds, Parameters parameters, AnimationNews& news);

    const AnimationGraph::Layer& Design() const { return *layer_; }
    const std::vector<Playback>& Playbacks() const { return playbacks_; }
    const Playback& Current() const { return playbacks_.back(); }
    /// The seconds that a playback takes to go through once at normal speed.
    float LengthOf(const Playback& playback, Parameters parameters) const;

    float weight;

private:
    const AnimationGraph::Transition* DueTransition(Parameters parameters) const;
    void Fade(float seconds);
    void NoteEvents(float from, AnimationNews& news) const;

    const AnimationGraph* graph_;
    const AnimationGraph::Layer* layer_;
    std::vector<Playback> playbacks_;
    float fadeLength_ = 0, fadeTime_ = 0; ///< s
    bool announced_ = false;
};

} // namespace Drevolt
