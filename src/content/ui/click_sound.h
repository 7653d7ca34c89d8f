// The click of every button and toggle. It outlives the scene, so a button that loads another is still heard.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/world.h"

namespace Drevolt::Ui {

class ClickSound final : public Service {
public:
    ClickSound();

private:
    void Play();

    Ref<AudioSource> source_;
};

} // namespace Drevolt::Ui
