/*
 * Turns taps, drags and calls from code into the state of buttons, toggles and sliders. `SetOn`
 * and `SetValue` are the single way into that state, for the player and for code alike. They store
 * it, bring the objects that show it in line and only then emit `changed`, so listeners find the
 * display up to date.
 */
#include "engine/ui/controls.h"

#include "engine/ui/interface.h"

namespace Drevolt {

void Button::OnClick() {
    GetService<Interface>().controlUsed.Emit();
    clicked.Emit();
}

void Toggle::SetOn(bool on) {
    if (on == on_)
        return;
    on_ = on;
    ShowFace();
    if (group && on) {
        // `current_` is replaced before the old toggle is switched off. It may still name this
        // toggle, if that was switched off and is now on again, hence the second test.
        if (Toggle* previous = std::exchange(group->current_, this); previous && previous != this)
            previous->SetOn(false);
    }
    changed.Emit(on);
}

void Toggle::SetFaces(Object* whenOn, Object* whenOff) {
    whenOn_ = whenOn;
    whenOff_ = whenOff;
    ShowFace();
}

void Toggle::ShowFace() {
    if (whenOn_)
        whenOn_->SetActive(on_);
    if (whenOff_)
        whenOff_->SetActive(!on_);
}

void Toggle::OnClick() {
    GetService<Interface>().controlUsed.Emit();
    SetOn(!on_ || (group && !group->allowsNone));
}

void Slider::SetValue(float value) {
    value = Clamp(wholeNumbers ? std::round(value) : value, min_, max_);
    const bool isNew = std::exchange(value_, value) != value;
    // Needed even when the value stands, as `SetRange` may have moved the ends: 5 is 0.5 of 0 to
    // 10 but 0.25 of 0 to 20.
    ShowValue();
    if (isNew)
        changed.Emit(value);
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    SetValue(value_);
}

void Slider::SetParts(RectTransform& track, RectTransform& fill, RectTransform* handle) {
    track_ = track;
    fill_ = fill;
    handle_ = handle;
    ShowValue();
}

void Slider::OnDrag(const PointerEvent& event) {
    const Placement track = (track_ ? *track_ : RectOf(*this)).Resolve();
    SetValue(Lerp(min_, max_, InverseLerp(track.rect.min.x, track.rect.max.x, track.ToLocal(event.position).x)));
}

void Slider::ShowValue() {
    if (fill_)
        fill_->anchorMax.x = NormalizedValue();
    if (handle_)
        handle_->anchorMin.x = handle_->anchorMax.x = NormalizedValue();
}

} // namespace Drevolt
