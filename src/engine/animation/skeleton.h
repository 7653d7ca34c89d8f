// The objects that a graph's channels drive, and the mixing of its layers onto them.
#pragma once

#include <span>
#include <vector>

#include "engine/animation/layer_player.h"
#include "engine/scene/object.h"

namespace Drevolt {

class Skeleton {
public:
    /// Takes the bones' present pose as their rest pose. A channel whose bone is missing drives nothing.
    Skeleton(const AnimationGraph& graph, Object& root);

    void Pose(std::span<const LayerPlayer> layers);

private:
    struct Slot {
        Ref<Object> bone;
        AnimationGraph::Channel::Kind kind;
        Quat restRotation;
        Vec3 restVector; ///< position or scale
        Vec4 value;      ///< of the layers mixed so far
        Vec4 sum;        ///< of the layer being mixed, weighted
        float weight = 0;
    };

    std::vector<int> ChannelsOf(const AnimationGraph::Layer& layer, Object& root) const;
    void AddClip(const AnimationGraph::Clip& clip, float progress, float weight);
    void MixLayer(const LayerPlayer& layer, const std::vector<int>& channels);
    static void MixSlot(Slot& slot, float layerWeight, bool additive);
    static void Write(const Slot& slot, Object& bone);

    const AnimationGraph* graph_;
    std::vector<Slot> slots_;                     ///< one for each channel
    std::vector<std::vector<int>> layerChannels_; ///< those that each layer's mask lets through
};

} // namespace Drevolt
