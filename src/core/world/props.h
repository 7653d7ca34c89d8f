// Small components used across the battle.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"

namespace Drevolt {

/// Plays one of its clips, never the same twice in a row.
class AudioList : public Component {
public:
    std::vector<Clip> list;
    Ref<AudioSource> audioSource; ///< the one beside it unless set
    int temp = 0;                 ///< the clip played last

    void AudioPlay();

private:
    void OnStart() override;
};

/// A billboard.
class LookAtCamera : public Component {
    void OnStart() override { Self().SetLocalScale({-1, 1, 1}); } // it is seen from its front, so it reads mirrored
    void OnFrame() override;
};

/// Plays a sound whenever the animator beside it enters a state.
class PlaySoundScript : public Component {
public:
    std::string state;
    Clip soundClip;

private:
    void OnCreate() override;
};

/// Where an armoured car would show its team. It looks the same for every team.
class CampMarker : public Component {
public:
    Ref<Renderer> MarkerRenderer;

    void SetCamp(int /*team*/) {}
};

// Markers without behaviour.
class PositionLight : public Component {};
class EditAnimator : public Component {};

} // namespace Drevolt
