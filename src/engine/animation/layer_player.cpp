/*
 * Moves one layer on, step by step, through a list of playing states whose last entry is the
 * current one. A step may take a transition, announces a newly entered state, shifts weight
 * towards it, advances every playback and notes the events passed. The constructor enters state 0
 * and nothing removes the last entry without adding another, so there is always a current state.
 */
#include "engine/animation/layer_player.h"

#include <utility>

namespace Drevolt {
namespace {

using Graph = AnimationGraph;

constexpr std::size_t kMostPlaybacks = 8; // in a layer whose fades keep being interrupted

float ValueOf(int parameter, LayerPlayer::Parameters parameters, float fallback) {
    return parameter == Graph::kNone ? fallback : parameters[parameter];
}

bool Holds(const Graph::Condition& condition, float value) {
    switch (condition.test) {
    case Graph::Condition::Test::Equal: return value == condition.value;
    case Graph::Condition::Test::Unequal: return value != condition.value;
    case Graph::Condition::Test::Less: return value < condition.value;
    default: return value > condition.value;
    }
}

/// A motion's share falls from 1 at its own place to 0 at any other's. Along one axis that is a plain linear blend.
void ShareOut(const Graph::State& state, LayerPlayer::Parameters parameters, std::vector<float>& shares) {
    const Vec2 point{ValueOf(state.blendX, parameters, 0), ValueOf(state.blendY, parameters, 0)};
    float total = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const Vec2 place = state.motions[i].place;
        shares[i] = 1;
        // The smallest value over all other places counts. With places 0 and 1 on one axis and the
        // point at 0.25, the shares are 0.75 and 0.25. Motions at the same place are skipped,
        // which also avoids a division by zero.
        for (const Graph::Motion& other : state.motions)
            if (const Vec2 away = other.place - place; away != Vec2())
                shares[i] = Clamp(1 - Dot(point - place, away) / LengthSquared(away), 0, shares[i]);
        total += shares[i];
    }
    for (float& share : shares)
        share = total > 0 ? share / total : 1 / float(shares.size());
}

} // namespace

LayerPlayer::LayerPlayer(const Graph& graph, const Graph::Layer& layer)
    : weight(layer.weight), graph_(&graph), layer_(&layer) {
    Enter(0, 0);
}

void LayerPlayer::Enter(int state, float fadeSeconds) {
    if (fadeSeconds <= 0)
        playbacks_.clear();
    // The faintest makes room and the rest are scaled up to fill its part: if it had 0.2, they are
    // divided by 0.8. The newcomer starts at 0, so the sum stays 1.
    if (playbacks_.size() == kMostPlaybacks) {
        const auto faintest = std::ranges::min_element(playbacks_, {}, &Playback::weight);
        const float remaining = 1 - faintest->weight;
        playbacks_.erase(faintest);
        for (Playback& playback : playbacks_)
            playback.weight /= remaining;
    }
    // A single motion keeps this share for good; several are shared out at the next advance. Until
    // then `LengthOf` goes by the first motion.
    std::vector<float> shares(layer_->states[state].motions.size());
    if (!shares.empty())
        shares.front() = 1;
    playbacks_.push_back({state, 0, playbacks_.empty() ? 1.0f : 0.0f, std::move(shares)});
    fadeLength_ = fadeSeconds;
    fadeTime_ = 0;
    // The next advance announces the state, so one entered from outside is reported as well.
    announced_ = false;
}

void LayerPlayer::Advance(float seconds, Parameters parameters, AnimationNews& news) {
    if (const Graph::Transition* transition = DueTransition(parameters)) {
        std::ranges::copy(transition->triggers, std::back_inserter(news.triggersTaken));
        Enter(transition->to, transition->fade);
    }
    if (!std::exchange(announced_, true))
        news.statesEntered.push_back(&layer_->states[Current().state].name);

    Fade(seconds);
    // Read after a possible transition, so a new state counts from 0 and an event at its very
    // start is noted.
    const float from = Current().progress;
    for (Playback& playback : playbacks_) {
        const Graph::State& state = layer_->states[playback.state];
        if (playback.motionShares.size() > 1)
            ShareOut(state, parameters, playback.motionShares);
        const float speed = state.speed * ValueOf(state.speedParameter, parameters, 1);
        // Progress counts times played through, which keeps motions of different lengths in step.
        // Clips of 1 s and 2 s blended equally last 1.5 s, so 0.03 s at normal speed adds 0.02.
        playback.progress += seconds * speed / LengthOf(playback, parameters);
    }
    NoteEvents(from, news);
}

float LayerPlayer::LengthOf(const Playback& playback, Parameters parameters) const {
    const Graph::State& state = layer_->states[playback.state];
    // A length parameter above zero overrides the lengths of the clips.
    if (const float stretched = ValueOf(state.lengthParameter, parameters, 0); stretched > 0)
        return stretched;
    float length = 0;
    for (std::size_t i = 0; i < state.motions.size(); ++i)
        length += playback.motionShares[i] * graph_->clips[state.motions[i].clip].length;
    return length > 0 ? length : 1;
}

const Graph::Transition* LayerPlayer::DueTransition(Parameters parameters) const {
    // Transitions from any state that need no trigger form an order of priority: the first that holds keeps its state.
    bool kept = false;
    for (const Graph::Transition& transition : layer_->transitions) {
        const bool standing = transition.from.empty() && transition.triggers.empty();
        const bool applies = transition.from.empty() || std::ranges::count(transition.from, Current().state) > 0;
        // A negative `after` means no wait. Progress runs on past 1, so a value of 2 waits for two
        // full turns.
        if (!applies || (standing && kept) || (transition.after >= 0 && Current().progress <= transition.after))
            continue;
        const auto holds = [&](const Graph::Condition& c) { return Holds(c, parameters[c.parameter]); };
        if (!std::ranges::all_of(transition.conditions, holds))
            continue;
        if (!standing || transition.to != Current().state)
            return &transition;
        // The state is not entered again and later standing transitions are barred, but those with
        // a trigger or a `from` list can still be taken.
        kept = true;
    }
    return nullptr;
}

void LayerPlayer::Fade(float seconds) {
    if (playbacks_.size() == 1)
        return;
    fadeTime_ += seconds;
    const float before = Current().weight;
    // The length is above zero here, because entering without a fade leaves a single playback.
    const float now = SmoothStep(fadeTime_ / fadeLength_);
    if (now >= 1)
        playbacks_.erase(playbacks_.begin(), playbacks_.end() - 1);
    else
        for (Playback& playback : playbacks_)
            playback.weight *= (1 - now) / (1 - before);
    playbacks_.back().weight = now;
}

void LayerPlayer::NoteEvents(float from, AnimationNews& news) const {
    const std::vector<float>& shares = Current().motionShares;
    if (shares.empty())
        return;
    // Only the strongest motion reports, so a blend of two gaits does not give every footstep
    // twice.
    const auto strongest = std::ranges::max_element(shares) - shares.begin();
    const Graph::Clip& clip = graph_->clips[layer_->states[Current().state].motions[strongest].clip];
    if (clip.events.empty())
        return;
    const float to = Current().progress;
    const int lastTurn = clip.loop ? int(to) : 0;
    // The search starts a turn early because an event with share 1 falls on the next turn's start:
    // at progress 1.0 it still belongs to turn 0. An event exactly at `to` is left to the next
    // step, which begins there, so it is noted once.
    for (int turn = clip.loop ? std::max(0, int(from) - 1) : 0; turn <= lastTurn; ++turn)
        for (const Graph::Event& event : clip.events)
            if (const float at = float(turn) + event.share; from <= at && at < to)
                news.events.push_back(&event.name);
}

} // namespace Drevolt
