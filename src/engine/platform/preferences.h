// What the game remembers between runs: integers, floats and texts by key. Reads come from memory; all that one frame
// writes reaches the disk together at its end, or not at all.
#pragma once

#include <string>
#include <string_view>

namespace Drevolt::Preferences {

// A key that is absent, or holds another type, reads as the fallback.
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = "");
bool Has(std::string_view key);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

/// Makes this frame's commit wait for the disk, so that it outlasts a power cut as well as a crash.
void Flush();

/// False while what is set cannot reach the disk. It is tried again every second. While the file cannot even be read
/// (a lock that lasts, a file that may not be read), it is read again every second and nothing is saved until it has
/// been: then what it holds replaces what was set meanwhile, so that defaults never replace the real progress.
bool IsSaving();

} // namespace Drevolt::Preferences
