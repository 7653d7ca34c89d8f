// The one look of every screen: dark translucent panels and an amber accent. Lengths are screen units (1920 x 1080).
#pragma once

#include "engine/math/color.h"

namespace Drevolt::Theme {

inline constexpr Color kAccent = Color::Hex(0xFFC23C);
inline constexpr Color kOnAccent = Color::Hex(0x1C1604); ///< text and icons on the accent
inline constexpr Color kText = Color::Hex(0xF3F6FA);
inline constexpr Color kDimText = Color::Hex(0xA2AEC0);
inline constexpr Color kGood = Color::Hex(0x63DA64);
inline constexpr Color kDanger = Color::Hex(0xE0493E);
inline constexpr Color kTeam0 = Color::Hex(0x386FED);
inline constexpr Color kTeam1 = Color::Hex(0xD38239);

inline constexpr Color kBackdrop = Color::Hex(0x060A11, 0.62f); ///< dims the game behind a dialog
inline constexpr Color kPanel = Color::Hex(0x151C28, 0.92f);
inline constexpr Color kCard = Color::Hex(0x273245, 0.92f); ///< an item on a panel
inline constexpr Color kControl = Color::Hex(0x3B4A63);     ///< a plain button
inline constexpr Color kWell = Color::Hex(0x070B12, 0.72f); ///< what is sunk in: tracks and fields
inline constexpr Color kHudPlate = Color::Hex(0x0B1018, 0.42f);
inline constexpr Color kEdge = Color::Hex(0xFFFFFF, 0.11f);

inline constexpr float kTitleSize = 64;
inline constexpr float kHeadingSize = 44;
inline constexpr float kButtonSize = 38;
inline constexpr float kBodySize = 34;
inline constexpr float kSmallSize = 27;

inline constexpr float kPanelRadius = 18;
inline constexpr float kControlRadius = 12;
inline constexpr float kControlHeight = 96; ///< a smaller control is still touched over 48 dp
inline constexpr float kMargin = 40;        ///< from the screen's or a panel's edge
inline constexpr float kGap = 16;           ///< between neighbours

// Sorting orders of the canvases.
inline constexpr int kCrosshairOrder = -20;
inline constexpr int kHudOrder = -10;
inline constexpr int kScreenOrder = 0;
inline constexpr int kDialogOrder = 10;

} // namespace Drevolt::Theme
