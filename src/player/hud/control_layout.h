// Where the player has put the on-screen controls, and the menu panel on which he moves them. A position is stored as
// "x,y" in screen units, under the control's name followed by "UserSetting" or "FactorySetting".
#pragma once

#include <string>

#include "engine/ui/pointer_handler.h"

namespace Drevolt {

/// Moves a control to the player's position for it, or else to the factory one. It stays where it is when that text is
/// missing, malformed or off the screen.
void PlaceAsStored(RectTransform& control, const std::string& name);

class Dragable : public PointerHandler {
public:
    void OnDrag(const PointerEvent& event) override { RectOf(*this).SetScreenPosition(event.position); }
};

class ButtonLayOutPanel : public Component {
public:
    Ref<RectTransform> Fire1, Reload, Fire2, Jump, Crouch, Use, Fire11, Joystick;

    /// Stores the authored positions as the factory layout, on the first run only. Works while the panel is hidden.
    void Init();
    void LoadUserSetting();
    void SaveUserSetting();
    void SetFactorySetting();
    static void BackBtnMenu();

private:
    struct Movable {
        std::string name;
        RectTransform& rect;
    };

    void OnEnable() override;
    void OnStart() override;
    std::vector<Movable> Controls() const;

    std::vector<Vec2> authoredOffsets_;
};

} // namespace Drevolt
