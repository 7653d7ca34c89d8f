// Buttons, toggles and sliders. They hold behaviour only; content/ui/kit.h gives them their looks.
#pragma once

#include <string>

#include "engine/scene/signal.h"
#include "engine/ui/pointer_handler.h"

namespace Drevolt {

class Button final : public Control {
public:
    Signal<> clicked;
    /// A key that clicks it. Of the buttons that could be tapped, the topmost gets the key.
    std::string shortcut;

    void OnClick() override;
    bool YieldsToScrolling() const override { return true; }
};

/// Of the toggles that name it, at most one is on.
class ToggleGroup final : public Component {
public:
    bool allowsNone = false; ///< a tap on the one that is on switches it off

private:
    friend class Toggle;
    Ref<class Toggle> current_;
};

class Toggle final : public Control {
public:
    Signal<bool> changed;   ///< by a tap or by `SetOn`
    Ref<ToggleGroup> group; ///< set it before `SetOn`

    bool IsOn() const { return on_; }
    void SetOn(bool on);
    /// The objects that are shown while it is on and while it is off; either may be null.
    void SetFaces(Object* whenOn, Object* whenOff);

    void OnClick() override;
    bool YieldsToScrolling() const override { return true; }

private:
    void ShowFace();

    bool on_ = false;
    Ref<Object> whenOn_;
    Ref<Object> whenOff_;
};

/// Runs from left to right.
class Slider final : public Control {
public:
    Signal<float> changed; ///< by a finger, by `SetValue` or by a range that no longer holds the value
    bool wholeNumbers = false;

    float Value() const { return value_; }
    void SetValue(float value); ///< clamped to the range
    float NormalizedValue() const { return InverseLerp(min_, max_, value_); }
    float Min() const { return min_; }
    float Max() const { return max_; }
    void SetRange(float min, float max);
    /// The fill and the handle (which may be null) are children of the track, which the finger is measured along.
    void SetParts(RectTransform& track, RectTransform& fill, RectTransform* handle);

    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;

private:
    void ShowValue();

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    Ref<RectTransform> track_;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

} // namespace Drevolt
