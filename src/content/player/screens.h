// The builders behind the template "PlayingUI". Each adds its objects under `parent`.
#pragma once

#include "content/ui/touch_kit.h"

namespace Drevolt {

class OperatingInterface;
class WeaponCustomPanel;

/// Each of these two gives the place that it keeps for the minimap.
RectTransform& AddHud(Object& parent);
RectTransform& AddLoadoutPanel(Object& parent);
void AddPauseMenu(Object& parent);
void AddMinimap(Object& parent, RectTransform& inHud, RectTransform& inLoadoutPanel);

// Their larger parts.
void AddTouchControls(OperatingInterface& hud);
void AddRanking(OperatingInterface& hud);
WeaponCustomPanel& AddCustomSetEditor(Ui::Parent parent, Ui::Place place);
Button& AddBattlePauseButton(Ui::Parent parent, Ui::Place place);

inline constexpr Color kReadoutPlate = Color::Hex(0x1B2536, 0.78f);
inline constexpr float kMinimapSize = 760; ///< in the loadout panel; the HUD shows it scaled down

} // namespace Drevolt
