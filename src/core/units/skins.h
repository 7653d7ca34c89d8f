// Picks which of a template's heads and bodies a soldier wears, and turns his head.
#pragma once

#include "engine/animation/animator.h"

namespace Drevolt {

class Unit;

/// A bot's random head and body. Lists ending in 0 are on the animated model, those ending in 1 on the ragdoll.
class WatchManSkin : public Component {
public:
    Refs<Object> head0, head1, body0, body1;
    int _headIndex = 0, _bodyIndex = 0;
    Ref<Unit> unit;

private:
    void OnStart() override;
};

/// The skin that the player chose, on one of his models.
class LocalPlayerWatchManSkin : public Component {
public:
    struct SkinType {
        Ref<Object> head, body;
    };

    std::vector<SkinType> skinTypes;
    Ref<Unit> unit; ///< missing on the menu's model
    bool isRagDoll = false;

    /// An index out of range hides every skin.
    void SetSkin(int index);

private:
    void OnStart() override;
};

/// A ZuzuzoRoz's random head, on its standing object and on its ragdoll.
class FaceSkin : public Component {
public:
    Refs<Object> head0, head1;
    int _headIndex = 0;
    Ref<Unit> unit;

private:
    void OnStart() override;
};

/// Makes the animator beside it look where the body wants.
class ApplyIk : public Component {
public:
    Ref<Animator> animator;
    Vec3 LookPoint;
    float sideAngle = 0; ///< degrees by which `LookPoint` lies to the right of the aim
    bool RotateBody = true;
    float IkWeight = 0;

private:
    void OnCreate() override;
};

} // namespace Drevolt
