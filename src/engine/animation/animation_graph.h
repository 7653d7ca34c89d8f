// An animation design made playable: names turned into indices and curves into evenly spaced frames. Shared by all the
// animators that play it.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_design.h"
#include "engine/animation/parameter_id.h"

namespace Drevolt {

struct AnimationGraph {
    static constexpr int kNone = -1;

    struct Channel {
        enum class Kind { Rotation, Position, Scale };

        static Channel Named(const std::string& name);
        /// The value that leaves the bone at rest. A rotation is a quaternion as (x, y, z, w).
        Vec4 Rest() const { return kind == Kind::Scale ? Vec4(1) : Vec4(0, 0, 0, 1); }

        std::string bone;
        Kind kind = Kind::Rotation;
    };

    struct Event {
        float share; ///< of the clip's length
        std::string name;
    };

    struct Clip {
        float length = 1; ///< s
        bool loop = false;
        std::vector<int> channels;
        int frameCount = 2;       ///< the first is at the start, the last at the very end
        std::vector<Vec4> frames; ///< frame after frame, each with a value for every one of `channels`
        std::vector<Event> events;
    };

    struct Motion {
        int clip;
        Vec2 place;
    };

    struct State {
        std::string name;
        std::vector<Motion> motions;
        int blendX = kNone, blendY = kNone;
        float speed = 1;
        int speedParameter = kNone, lengthParameter = kNone;
    };

    struct Condition {
        enum class Test { Equal, Unequal, Less, Greater };
        int parameter;
        Test test;
        float value;
    };

    struct Transition {
        std::vector<int> from;
        int to = 0;
        std::vector<Condition> conditions;
        std::vector<int> triggers; ///< the parameters that taking it resets
        float after = -1;
        float fade = 0;
    };

    struct Layer {
        float weight = 1;
        bool additive = false;
        std::vector<std::string> mask;
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    struct Parameter {
        ParameterId id;
        float initial;
        bool trigger;
    };

    /// Both give `kNone` for an unknown name.
    int FindParameter(ParameterId id) const;
    static int FindState(const Layer& layer, std::string_view name);

    std::string source;
    std::vector<Parameter> parameters;
    std::vector<Channel> channels;
    std::vector<Clip> clips;
    std::vector<Layer> layers;
};

} // namespace Drevolt
