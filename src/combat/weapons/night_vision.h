// Night-vision goggles. They turn the whole atmosphere green, so only the player's work.
#pragma once

#include "combat/weapons/toggleable_item.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Drevolt {

class NVDevice : public ToggleableItem {
public:
    Ref<Image> GreenMask; ///< blacks the screen out while switching
    Clip enableClip, disableClip;
    bool enabled = false; ///< night vision is on
    Process toggleProcess{0.5f};
    Ref<Canvas> canvas;

    void Equip(Unit& wearer) override;
    void Toggle() override;

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnDisable() override;
};

} // namespace Drevolt
