/*
 * Turns the weighted clips of a graph's layers into local transforms on bones. The constructor
 * binds one slot to each channel, in channel order, so a channel's index also finds its slot. Pose
 * then resets the slots, mixes the layers in from first to last and writes the result to the
 * bones. Within a layer, clips are first summed up in `sum` and `weight`, and that average is then
 * blended into `value`, which carries the outcome from one layer to the next.
 */
#include "engine/animation/skeleton.h"

namespace Drevolt {
namespace {

using Kind = AnimationGraph::Channel::Kind;

constexpr float kUnnoticeable = 0.001f; // of a weight

// A bare name is searched for at any depth, while one with a slash is taken as a path from the
// root.
Object* FindBone(Object& root, const std::string& name) {
    if (name == "self")
        return &root;
    return name.find('/') == std::string::npos ? root.FindDeep(name) : root.Find(name);
}

// Channel values keep w last, but Quat is built with w first.
Quat ToQuat(Vec4 value) { return {value.w, value.x, value.y, value.z}; }

/// A rotation and its negation are the same turn; only the one on `other`'s side blends the short way round.
Vec4 OnSideOf(Vec4 other, Vec4 rotation) { return glm::dot(other, rotation) < 0 ? -rotation : rotation; }

// Mixing two unit quaternions gives a shorter one, so the result is brought back to length 1.
Vec4 BlendRotations(Vec4 from, Vec4 to, float t) { return glm::normalize(glm::mix(from, OnSideOf(from, to), t)); }

} // namespace

Skeleton::Skeleton(const AnimationGraph& graph, Object& root) : graph_(&graph) {
    for (const AnimationGraph::Channel& channel : graph.channels) {
        Slot& slot = slots_.emplace_back(Slot{FindBone(root, channel.bone), channel.kind});
        if (!slot.bone)
            continue;
        slot.restRotation = slot.bone->LocalRotation();
        slot.restVector = channel.kind == Kind::Scale ? slot.bone->LocalScale() : slot.bone->LocalPosition();
    }
    // Has to follow the loop above, because ChannelsOf looks at the bones already bound to the
    // slots.
    for (const AnimationGraph::Layer& layer : graph.layers)
        layerChannels_.push_back(ChannelsOf(layer, root));
}

// Lists the slots that a layer may change. An empty mask lets through each channel that has a
// bone; otherwise the bone must be inside one of the named objects. A mask name that is not found
// covers nothing.
std::vector<int> Skeleton::ChannelsOf(const AnimationGraph::Layer& layer, Object& root) const {
    std::vector<int> channels;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const auto covers = [&](const std::string& name) {
            const Object* top = FindBone(root, name);
            return top && slots_[i].bone->IsInside(*top);
        };
        if (slots_[i].bone && (layer.mask.empty() || std::ranges::any_of(layer.mask, covers)))
            channels.push_back(int(i));
    }
    return channels;
}

// The layers must come in the order of the graph's own, as the index also picks the channel list
// made for the layer in the constructor.
void Skeleton::Pose(std::span<const LayerPlayer> layers) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i].value = graph_->channels[i].Rest();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].weight > kUnnoticeable)
            MixLayer(layers[i], layerChannels_[i]);
    // Slots that no layer touched are written too, with their channel's rest value, so nothing
    // lingers from an earlier pose.
    for (const Slot& slot : slots_)
        if (Object* bone = slot.bone)
            Write(slot, *bone);
}

// Clips add to whatever channels they name, masked or not, so the sums are cleared on every slot.
// The mask takes effect in the last loop, where just the layer's own channels go on to MixSlot.
void Skeleton::MixLayer(const LayerPlayer& layer, const std::vector<int>& channels) {
    for (Slot& slot : slots_) {
        slot.sum = {};
        slot.weight = 0;
    }
    for (const LayerPlayer::Playback& playback : layer.Playbacks()) {
        const auto& motions = layer.Design().states[playback.state].motions;
        for (std::size_t i = 0; i < motions.size(); ++i)
            if (const float weight = playback.weight * playback.motionShares[i]; weight > kUnnoticeable)
                AddClip(graph_->clips[motions[i].clip], playback.progress, weight);
    }
    for (int channel : channels)
        if (slots_[channel].weight > 0)
            MixSlot(slots_[channel], layer.weight, layer.Design().additive);
}

void Skeleton::AddClip(const AnimationGraph::Clip& clip, float progress, float weight) {
    // With 5 frames, progress 0.6 gives place 2.4, which is 40% of the way from frame 2 to frame
    // 3.
    const float place = Clamp01(clip.loop ? Wrap(progress, 1) : progress) * float(clip.frameCount - 1);
    // At the end of a clip that does not loop, place is the last frame itself. Stepping back by
    // one keeps `after` inside the data, and the mix factor of 1 still yields the last frame.
    const int frame = std::min(int(place), clip.frameCount - 2);
    const std::size_t count = clip.channels.size();
    // Frames lie one after another, each with one value for each of the clip's channels.
    const Vec4* before = clip.frames.data() + frame * count;
    const Vec4* after = before + count;
    for (std::size_t i = 0; i < count; ++i) {
        Slot& slot = slots_[clip.channels[i]];
        const Vec4 value = glm::mix(before[i], after[i], place - float(frame));
        // Rotations are flipped to the side of the sum so far, since opposite signs would cancel
        // out. The first one meets a sum of zero, whose dot product is 0, and is taken as it is.
        slot.sum += weight * (slot.kind == Kind::Rotation ? OnSideOf(slot.sum, value) : value);
        slot.weight += weight;
    }
}

void Skeleton::MixSlot(Slot& slot, float layerWeight, bool additive) {
    // Where only some of the clips name the channel, the layers below show through by as much.
    const float share = layerWeight * slot.weight;
    // Back from a weighted sum to an average. Clips of weight 0.6 in a layer of weight 0.5 thus
    // count with their full value, but with a share of 0.3.
    const Vec4 value = slot.sum / slot.weight;
    if (!additive) {
        slot.value =
            slot.kind == Kind::Rotation ? BlendRotations(slot.value, value, share) : glm::mix(slot.value, value, share);
    } else if (slot.kind == Kind::Rotation) {
        // Goes from no turn towards the layer's turn by the share, and applies that on top of what
        // the lower layers made.
        const Quat turned = ToQuat(slot.value) * ToQuat(BlendRotations({0, 0, 0, 1}, value, share));
        slot.value = {turned.x, turned.y, turned.z, turned.w};
    } else if (slot.kind == Kind::Position) {
        slot.value += value * share;
    } else {
        // Scales are factors, so the neutral value is 1: a scale of 1.5 at a share of 0.5
        // multiplies by 1.25.
        slot.value *= glm::mix(Vec4(1), value, share);
    }
}

// Values are relative to the rest pose taken in the constructor: rotation and scale multiply it,
// position is added to it.
void Skeleton::Write(const Slot& slot, Object& bone) {
    switch (slot.kind) {
    case Kind::Rotation: return bone.SetLocalRotation(slot.restRotation * ToQuat(slot.value));
    case Kind::Position: return bone.SetLocalPosition(slot.restVector + Vec3(slot.value));
    case Kind::Scale: return bone.SetLocalScale(slot.restVector * Vec3(slot.value));
    }
}

} // namespace Drevolt
