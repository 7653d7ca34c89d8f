// The panel on which the player types his name.
#pragma once

#include "engine/ui/controls.h"
#include "engine/ui/input_field.h"

namespace Drevolt {

/// Takes printable ASCII, up to twelve characters.
class NameCharValidator : public CharValidator {
public:
    char32_t Validate(std::u32string& text, int& pos, char32_t ch) override;
};

/// Its object's first child is shown while no name is stored, and its second once one is.
class NameSetting : public Component {
public:
    Ref<Button> button; ///< confirms
    Ref<InputField> mP_InputField;

    void OnEndEdit(const std::string&);

private:
    void OnEnable() override;
    void OnStart() override;
    void Confirm();
};

} // namespace Drevolt
