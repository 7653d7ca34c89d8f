/*
 * Turns a clip's authored keys into evenly spaced frames. Whole poses and single tracks are merged
 * into one track per channel, and a curve through each track is read at every frame's time.
 * Rotations are interpolated as Euler angles and become quaternions only afterwards, so a full
 * turn is not lost. The order of the track map sets both the clip's channel list and the place of
 * each value within a frame.
 */
#include "engine/animation/clip_sampling.h"

#include <utility>

namespace Drevolt {
namespace {

using Channel = AnimationGraph::Channel;
using Track = std::map<float, Vec3>;

constexpr float kFramesPerSecond = 60;
constexpr int kFewestFrames = 32; // so that a short kick keeps its shape

/// A curve through keys that never overshoots them, and eases in and out at the ends of a clip that does not loop.
class KeyCurve {
public:
    // Needs at least one key, with times rising, as a map gives them. Keys are repeated before the
    // slopes are worked out, so that those at the seam of a loop have neighbours. The outermost
    // keys keep a slope of zero, which is what eases a clip that does not loop.
    KeyCurve(const Track& track, float length, bool loop, bool linear) : linear_(linear) {
        for (const auto& [time, value] : track)
            keys_.push_back({time, value});
        if (loop)
            ContinueAround(length);
        for (std::size_t i = 1; i + 1 < keys_.size(); ++i)
            keys_[i].slope = MeanSlope(SlopeAfter(i - 1), SlopeAfter(i));
    }

    // Outside the keys the nearest one's value holds.
    Vec3 At(float time) const {
        const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::time);
        if (next == keys_.begin() || next == keys_.end())
            return next == keys_.end() ? keys_.back().value : next->value;
        const Key &a = *(next - 1), &b = *next;
        const float span = b.time - a.time;
        const float t = (time - a.time) / span;
        if (linear_)
            return Lerp(a.value, b.value, t);
        // A cubic Hermite curve. The second term vanishes at both keys and only sets the slopes
        // there; `span` converts them from per second to per unit of `t`.
        return Lerp(a.value, b.value, SmoothStep(t)) + span * t * (1 - t) * ((1 - t) * a.slope - t * b.slope);
    }

private:
    struct Key {
        float time;
        Vec3 value, slope;
    };

    /// Repeats the keys before and after the clip. A key at the very end that differs from the one at the start (a
    /// full turn) carries on from there.
    void ContinueAround(float length) {
        Vec3 gain;
        // With 0 at 0 s and 360 at 1 s in a loop of 1 s, the gain is 360 and the end key goes,
        // because the next turn's first key lands on the same time with the same value.
        if (keys_.size() > 1 && keys_.back().time - keys_.front().time >= length) {
            gain = keys_.back().value - keys_.front().value;
            keys_.pop_back();
        }
        const std::vector<Key> once = std::exchange(keys_, {});
        // Two turns each way are needed: if a single key at 0 s is left, the span up to the end
        // takes its last slope from the key two turns on.
        for (float turn : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f})
            for (const Key& key : once)
                keys_.push_back({key.time + turn * length, key.value + turn * gain});
    }

    Vec3 SlopeAfter(std::size_t i) const {
        return (keys_[i + 1].value - keys_[i].value) / (keys_[i + 1].time - keys_[i].time);
    }

    /// The harmonic mean, which is flat at a peak and small enough elsewhere not to overshoot.
    static Vec3 MeanSlope(Vec3 before, Vec3 after) {
        // Slopes of 1 and 3 give 1.5. Where the signs differ or one slope is zero, the result
        // stays zero.
        Vec3 slope;
        for (int axis = 0; axis < 3; ++axis)
            if (before[axis] * after[axis] > 0)
                slope[axis] = 2 * before[axis] * after[axis] / (before[axis] + after[axis]);
        return slope;
    }

    std::vector<Key> keys_;
    bool linear_;
};

std::map<std::string, Track> TracksOf(const ClipDesign& design) {
    std::map<std::string, Track> tracks;
    for (const auto& [time, pose] : design.keys)
        for (const auto& [channel, value] : pose)
            tracks[channel][time] = value;
    // A channel that a pose leaves out is at rest in that pose, not carried over from its
    // neighbours. `emplace` keeps the values that are already there.
    for (auto& [channel, track] : tracks)
        for (const auto& [time, pose] : design.keys)
            track.emplace(time, Vec3(Channel::Named(channel).Rest()));
    // A channel's own track replaces what the poses gave it. Empty ones are skipped, so every
    // track returned has a key, which the curve and `LengthOf` rely on.
    for (const auto& [channel, track] : design.tracks)
        if (!track.empty())
            tracks[channel] = track;
    return tracks;
}

float LengthOf(const ClipDesign& design, const std::map<std::string, Track>& tracks) {
    if (design.length > 0)
        return design.length;
    float last = design.keys.empty() ? 0 : design.keys.rbegin()->first;
    for (const auto& [channel, track] : tracks)
        last = std::max(last, track.rbegin()->first);
    if (!design.events.empty())
        last = std::max(last, design.events.rbegin()->first);
    // A single pose at time 0 lasts 1 s, so that dividing by the length works.
    return last > 0 ? last : 1;
}

Vec4 FrameValue(Channel::Kind kind, Vec3 authored) {
    if (kind != Channel::Kind::Rotation)
        return {authored, 1};
    const Quat rotation = FromEuler(authored);
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

} // namespace

AnimationGraph::Clip SampleClip(const ClipDesign& design, const std::function<int(const std::string&)>& channelIndex) {
    const std::map<std::string, Track> tracks = TracksOf(design);
    AnimationGraph::Clip clip{.length = LengthOf(design, tracks), .loop = design.loop};
    for (const auto& [time, name] : design.events)
        clip.events.push_back({Clamp01(time / clip.length), name});
    // If no track has a second key, two equal frames are enough. Otherwise 1 s gives 61 frames,
    // and 0.2 s gives 33 instead of 13.
    if (std::ranges::any_of(tracks, [](const auto& track) { return track.second.size() > 1; }))
        clip.frameCount = 1 + std::max(kFewestFrames, int(std::lround(clip.length * kFramesPerSecond)));

    clip.frames.resize(clip.frameCount * tracks.size());
    for (const auto& [name, track] : tracks) {
        const KeyCurve curve(track, clip.length, design.loop, design.linear);
        const Channel::Kind kind = Channel::Named(name).kind;
        for (int frame = 0; frame < clip.frameCount; ++frame) {
            const float time = clip.length * float(frame) / float(clip.frameCount - 1);
            // The channels already listed give this one's place: with 3 tracks, the second one's
            // value in frame 2 is at 2 * 3 + 1 = 7. So the channel may be added only after its
            // frames.
            clip.frames[frame * tracks.size() + clip.channels.size()] = FrameValue(kind, curve.At(time));
        }
        clip.channels.push_back(channelIndex(name));
    }
    return clip;
}

} // namespace Drevolt
