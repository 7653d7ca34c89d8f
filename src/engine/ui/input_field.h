// One line of text that the player types.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/signal.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_handler.h"

namespace Drevolt {

class CharValidator {
public:
    virtual ~CharValidator() = default;
    /// Called for each character typed or pasted. To accept it, put it into `text`, move the caret `pos` and return
    /// it; to refuse it, return 0.
    virtual char32_t Validate(std::u32string& text, int& pos, char32_t ch) = 0;
};

/// A tap starts editing; Return, the back key or a tap elsewhere ends it.
class InputField final : public Control {
public:
    Signal<const std::string&> changed;
    Signal<const std::string&> editEnded;
    Signal<> refused; ///< a character that was typed or pasted was not taken for what it is

    /// Replaces the two rules below. Without one, control and direction characters are refused, and so is whatever no
    /// font can draw.
    std::unique_ptr<CharValidator> validator;
    int maxLength = 0;                        ///< 0 for any
    bool digitsOnly = false;

    std::string Text() const;
    void SetText(std::string_view text); ///< not validated
    /// The caret is a child of the label; the placeholder, which may be null, shows while the field is empty.
    void SetParts(Label& label, Graphic& caret, Graphic* placeholder);

    bool IsEditing() const;
    // From the keyboard, while it is being edited.
    void Type(std::string_view text);
    void PressKey(std::string_view key);
    void EndEditing();

    void OnPointerDown(const PointerEvent& event) override;

private:
    void OnFrame() override;
    void OnDisable() override { EndEditing(); }
    bool Insert(char32_t ch); ///< false when the character is refused for what it is, not for want of room
    void Changed();
    void Show();

    std::u32string text_;
    int caretIndex_ = 0;
    float blinkStart_ = 0;
    Ref<Label> label_;
    Ref<Graphic> caret_;
    Ref<Graphic> placeholder_;
};

} // namespace Drevolt
