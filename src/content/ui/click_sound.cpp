/*
 * Plays a click each time the interface reports a used control, through one audio source that is
 * made at the first click.
 */
#include "content/ui/click_sound.h"

#include "engine/ui/interface.h"

namespace Drevolt::Ui {

ClickSound::ClickSound() {
    GetService<Interface>().controlUsed.Subscribe(this, [this] { Play(); });
}

void ClickSound::Play() {
    if (!source_) {
        Object& object = Object::Create("ClickSound");
        object.KeepAcrossScenes();
        source_ = object.Add<AudioSource>();
    }
    source_->PlayOneShot(Sounds::Get("click"));
}

} // namespace Drevolt::Ui
