// What the game knows of the device it runs on, and what it can ask of it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/language.h"
#include "engine/scene/signal.h"

namespace Drevolt {

/// One for each world; a test may pose as any phone.
struct Device {
    static Device& Current();

    std::string model;
    std::string graphicsName; ///< empty without a display
    bool supportsInstancing = true;
    bool isAndroid = false;

    bool inForeground = true;
    void SetForeground(bool foreground);
    /// False when the game is sent to the background (a window is minimised), true when it is back.
    Signal<bool> foregroundChanged;
    /// Hands a checked link to the system. A repeatable world only logs it.
    std::function<void(const std::string&)> linkHandler;

    /// English for any language that the game does not speak; every kind of Chinese is Chinese.
    static Language SystemLanguage();
    static bool IsChinese() { return SystemLanguage() == Language::Chinese; }
    /// The folder for preferences and caches.
    static const std::filesystem::path& DataFolder();
    /// Opens an http, https or store ("market://") link. Anything else is refused with a warning.
    static bool OpenLink(const std::string& link);

    // For a `WorldConfig`, from the user's environment; these two need no world.
    static std::string UserLanguageCode();
    static std::filesystem::path UserDataFolder();
};

} // namespace Drevolt
