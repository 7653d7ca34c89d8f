// What the game remembers between runs: integers, floats and texts by key. Reads come from memory; all that one frame
// writes reaches the disk together at its end, or not at all.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/signal.h"

namespace Drevolt::Preferences {

// A key that is absent, or holds no value of the type asked for, reads as the fallback. A number reads as either kind
// of number, and so does a text that is one ("123"), each held to the range of the type asked for.
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = "");
bool Has(std::string_view key);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
/// Adds to a stored count, stopping short of overflow. Until it is saved, the change is kept as an amount, so that a
/// save read only later (see `IsSaving`) gets it on top of what it holds: coins earned are added, coins spent taken.
void AddInt(std::string_view key, int amount);

/// Makes this frame's commit wait for the disk, so that it outlasts a power cut as well as a crash.
void Flush();

/// False while what is set cannot reach the disk. It is tried again after a second, and after pauses that double up to
/// half a minute while it keeps failing. The game writes only to a save that it has read in this run, or made itself:
/// one that is missing, late, locked, unreadable or in a folder that may not be looked into is looked for again at
/// each try. Once it is read, its values replace those set meanwhile, which came from the defaults, and what was
/// added meanwhile is added to them.
bool IsSaving();
/// Raised when a save that could not be read at the start has been read at last: what is on show came from the
/// defaults, and is to be shown again.
Signal<>& ReadLate();

} // namespace Drevolt::Preferences
