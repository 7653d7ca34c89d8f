/*
 * Edits one line of text, held as whole code points so that the caret can index it. Typing,
 * deleting and `SetText` change the text and the caret, then go through `Changed`, which refreshes
 * the label before it emits. The field being edited is recorded in `Interface::editing` alone, so
 * there is at most one. `SetParts` has to come before the first tap, which reads the label.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/ui/interface.h"
#include "engine/ui/text/fonts.h"
#include "engine/ui/text/rich_text.h"

namespace Drevolt {
namespace {

constexpr float kBlinkPeriod = 1; ///< s

} // namespace

std::string InputField::Text() const { return ToUtf8(text_); }

void InputField::SetText(std::string_view text) {
    std::u32string decoded = FromUtf8(text);
    if (decoded == text_)
        return;
    text_ = std::move(decoded);
    caretIndex_ = int(text_.size());
    Changed();
}

void InputField::SetParts(Label& label, Graphic& caret, Graphic* placeholder) {
    label_ = label;
    caret_ = caret;
    placeholder_ = placeholder;
    Show();
}

bool InputField::IsEditing() const { return GetService<Interface>().editing.Get() == this; }

void InputField::OnPointerDown(const PointerEvent& event) {
    GetService<Interface>().editing = this;
    const float x = RectOf(*label_).Resolve().ToLocal(event.position).x;
    const std::vector<float> stops = label_->CaretStops();
    // Stops and x are both in the label's own coordinates: with stops at 0, 10 and 22, a tap at 17
    // puts the caret at index 2.
    const auto nearest = std::ranges::min_element(stops, {}, [x](float stop) { return std::abs(stop - x); });
    caretIndex_ = int(nearest - stops.begin());
    Show();
}

void InputField::Type(std::string_view text) {
    // One `changed` covers a whole paste. The texts are compared because a full field drops a
    // character without refusing it.
    const std::u32string before = text_;
    bool anyRefused = false;
    for (const char32_t ch : FromUtf8(text))
        anyRefused |= !Insert(ch);
    if (text_ != before)
        Changed();
    if (anyRefused)
        refused.Emit();
}

bool InputField::Insert(char32_t ch) {
    const bool isAllowed =
        digitsOnly ? ch >= U'0' && ch <= U'9' : Fonts::Shows(caretIndex_ == 0 ? 0 : text_[caretIndex_ - 1], ch);
    if (!isAllowed)
        return false;
    if (validator) { // which has the last word on what it is given
        const char32_t taken = validator->Validate(text_, caretIndex_, ch);
        // The validator moves the caret itself, and the next insertion indexes the text with it,
        // so it must stay in range.
        caretIndex_ = std::clamp(caretIndex_, 0, int(text_.size()));
        return taken != 0;
    }
    if (maxLength == 0 || int(text_.size()) < maxLength)
        text_.insert(caretIndex_++, 1, ch);
    return true;
}

void InputField::PressKey(std::string_view key) {
    const int length = int(text_.size());
    if (key == "Return" || key == Input::kBackKey)
        return EndEditing();
    if ((key == "Backspace" && caretIndex_ > 0) || (key == "Delete" && caretIndex_ < length)) {
        // Stepping back first lets both keys erase at the caret: in "abc" with the caret at 2,
        // Backspace removes b and Delete removes c.
        caretIndex_ -= key == "Backspace";
        text_.erase(caretIndex_, 1);
        return Changed();
    }
    if (key == "Left" || key == "Right")
        caretIndex_ = std::clamp(caretIndex_ + (key == "Left" ? -1 : 1), 0, length);
    else if (key == "Home" || key == "End")
        caretIndex_ = key == "Home" ? 0 : length;
    Show();
}

void InputField::EndEditing() {
    if (!IsEditing())
        return;
    // Cleared first, so that `Show` hides the caret and a listener that ends editing again finds
    // nothing to do.
    GetService<Interface>().editing = nullptr;
    Show();
    editEnded.Emit(Text());
}

void InputField::Changed() {
    Show();
    changed.Emit(Text());
}

void InputField::Show() {
    if (!label_)
        return;
    const bool isEditing = IsEditing();
    label_->SetText(Label::Literal(Text()));
    if (placeholder_)
        placeholder_->SetEnabled(text_.empty() && !isEditing);
    caret_->SetEnabled(isEditing);
    if (!isEditing)
        return;
    const std::vector<float> stops = label_->CaretStops();
    caretIndex_ = std::min(caretIndex_, int(stops.size()) - 1);
    // The offset counts from the label's left edge: a stop at -40 in a label that starts at -100
    // gives 60.
    RectOf(*caret_).offset.x = stops[caretIndex_] - RectOf(*label_).Resolve().rect.min.x;
    blinkStart_ = Time::RealNow();
}

void InputField::OnFrame() {
    if (IsEditing())
        caret_->SetEnabled(Wrap(Time::RealNow() - blinkStart_, kBlinkPeriod) < kBlinkPeriod / 2);
}

} // namespace Drevolt
