// Runs smooth curves through a clip's keys and samples them into frames.
#pragma once

#include <functional>

#include "engine/animation/animation_graph.h"

namespace Drevolt {

/// `channelIndex` gives the graph's number for a channel's name.
AnimationGraph::Clip SampleClip(const ClipDesign& design, const std::function<int(const std::string&)>& channelIndex);

} // namespace Drevolt
