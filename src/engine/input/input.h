// The named buttons and axes that the game reads. The touch controls (engine/ui/touch_controls.h) and the keys of
// assets/input/bindings.json feed the same names. Every answer stays the same throughout a frame.
#pragma once

#include <string>
#include <string_view>

#include "engine/input/input_event.h"

namespace Drevolt::Input {

/// A press shorter than a frame is held for one frame.
bool Held(std::string_view button);
bool WentDown(std::string_view button);
bool WentUp(std::string_view button);
/// -1..1 for a stick; for a swipe or the mouse, how far it moved in this frame.
float Axis(std::string_view axis);

inline constexpr std::string_view kBackKey = "Escape"; ///< also a phone's back key
bool KeyWentDown(std::string_view key);
/// The first key bound to a button; empty for none.
std::string KeyOf(std::string_view button);

/// Queues an event for the start of the next frame.
void Post(InputEvent event);

// What a control calls; the game sees it from the next frame's start.
void Press(std::string_view button); ///< counted: a button is held until every press is released
void Release(std::string_view button);
void HoldAxis(std::string_view axis, float value);   ///< until it is set again
void NudgeAxis(std::string_view axis, float amount); ///< for one frame

/// Makes the mouse a finger for good (`--touch`): the pointer is never captured.
void SetTouchOnly(bool touchOnly);
/// The mouse steers the view and has no pointer. True while the look pad is uncovered, unless fingers are in use.
bool IsPointerCaptured();

} // namespace Drevolt::Input
