// Clips and state machines as their author writes them: key poses and names. Read one from a file, build one in code,
// or read one and change it; `CompileGraph` makes it playable. docs/engine/animation.md explains every field.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/data.h"

namespace Drevolt {

struct AnimationGraph;

/// Values by channel, each relative to the bone's rest pose: "Head" turns by Euler angles, "Head.pos" moves, and
/// "Head.scale" scales.
using KeyPose = std::map<std::string, Vec3>;

struct ClipDesign {
    float length = 0; ///< s; 0 for the time of the last key
    bool loop = false;
    bool linear = false; ///< straight from key to key, in place of a smooth curve
    /// Whole poses by time: a channel that one key names is at rest in the keys that leave it out.
    std::map<float, KeyPose> keys;
    /// Channels with key times of their own.
    std::map<std::string, std::map<float, Vec3>> tracks;
    std::multimap<float, std::string> events;
};

struct StateDesign {
    struct Motion {
        std::string clip;
        Vec2 place; ///< the values of `blend` at which it plays alone
    };

    std::string name;
    std::vector<Motion> motions;    ///< none leaves the layers below as they are
    std::vector<std::string> blend; ///< up to two parameters
    float speed = 1;
    std::string speedParameter;  ///< a further factor on the speed
    std::string lengthParameter; ///< when above 0, the seconds that the clip is stretched to
};

struct TransitionDesign {
    std::vector<std::string> from; ///< none: any state
    std::string to;
    std::string when;   ///< such as "moving & !crouched & seated type == 2"
    float after = -1;   ///< share of the state that must have been played
    float fade = 0.15f; ///< s
};

struct LayerDesign {
    float weight = 1;
    bool additive = false;
    std::vector<std::string> mask;   ///< only these bones and those below them; none for all
    std::vector<StateDesign> states; ///< it starts in the first
    std::vector<TransitionDesign> transitions;
};

struct AnimationDesign {
    std::string source; ///< names the design in errors
    std::map<std::string, float> parameters;
    std::vector<std::string> triggers;
    std::map<std::string, ClipDesign> clips;
    std::vector<LayerDesign> layers;
};

// All three throw `AssetError`.
AnimationDesign ReadAnimationDesign(const Data& file, std::string source);
std::shared_ptr<const AnimationGraph> CompileGraph(const AnimationDesign& design);
/// A file under assets/, compiled once for each run of the program.
std::shared_ptr<const AnimationGraph> LoadGraph(std::string_view asset);

} // namespace Drevolt
