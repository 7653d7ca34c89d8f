// Plays an animation graph on the objects below it, which it finds by name. docs/engine/animation.md explains graphs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/parameter_id.h"
#include "engine/scene/component.h"
#include "engine/scene/signal.h"

namespace Drevolt {

struct AnimationGraph;

/// A humanoid's bones are the objects named "Hips", "Spine", "Chest" and "Head".
enum class HumanBone { Hips = 0, Spine = 7, Chest = 8, Head = 10 };

/// Where a humanoid turns its trunk and head. The turn is added to the pose, which is taken to face straight ahead.
struct Gaze {
    Vec3 point;
    float weight = 0;     ///< of the whole turn
    float bodyWeight = 1; ///< share that the spine and chest take
    float headWeight = 1; ///< share of the rest that the head takes
    float sideAngle = 0;  ///< degrees by which `point` lies to the right of what is really aimed at
};

/// Disabled, it stands still. When its object is deactivated every layer returns to its first state and triggers are
/// dropped; other parameters and the layers' weights stay.
class Animator : public Component {
public:
    /// From a file such as "animations/soldier.json".
    explicit Animator(std::string_view asset);
    explicit Animator(std::shared_ptr<const AnimationGraph> graph);
    ~Animator() override;

    // A parameter that the graph does not declare is ignored and reads as zero.
    void SetFloat(ParameterId parameter, float value);
    void SetInt(ParameterId parameter, int value) { SetFloat(parameter, float(value)); }
    void SetBool(ParameterId parameter, bool value) { SetFloat(parameter, value ? 1 : 0); }
    /// Stays set until a transition takes it.
    void SetTrigger(ParameterId parameter) { SetBool(parameter, true); }
    void ResetTrigger(ParameterId parameter) { SetBool(parameter, false); }
    float GetFloat(ParameterId parameter) const;
    int GetInt(ParameterId parameter) const { return int(GetFloat(parameter)); }
    bool GetBool(ParameterId parameter) const { return GetFloat(parameter) != 0; }

    // A layer that the graph lacks is ignored too.
    int LayerCount() const;
    void SetLayerWeight(int layer, float weight);
    float LayerWeight(int layer) const;

    /// Jumps to the start of a state. An unknown state is logged as an error.
    void Play(std::string_view state, int layer = 0);
    /// Fades to a state over `share` of the length of the one that is playing. Does nothing if it is already there.
    void CrossFade(std::string_view state, float share, int layer = 0);
    /// During a fade, the state that is fading in.
    std::string_view StateName(int layer = 0) const;
    /// Times that state has been played through: 0.5 is halfway.
    float StateProgress(int layer = 0) const;

    /// Calls `call` whenever a clip passes its event of that name.
    void OnEvent(std::string name, Owner owner, std::function<void()> call);
    /// Calls `call` whenever a state of that name is entered, on any layer.
    void OnStateEntered(std::string state, Owner owner, std::function<void()> call);

    /// Null when there is no such bone. Searches the tree: keep the result.
    Object* Bone(HumanBone bone) const;

    float speed = 1;
    bool realTime = false; ///< runs through a pause, for the interface
    bool seen = true;      ///< while false, states and events go on but no bone moves
    Gaze gaze;
    Signal<> beforeGaze; ///< the bones are posed and `gaze` is about to be applied

private:
    friend class AnimationService;
    struct State;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update();

    std::unique_ptr<State> state_;
    Signal<const std::string&> eventPassed_;
    Signal<const std::string&> stateEntered_;
};

} // namespace Drevolt
