/*
 * Answers what the machine and its user's settings are, and passes links to the system. The state
 * that can change sits in a `Device` held by a service, while the language and the data folder are
 * read from the current world's config. UserLanguageCode and UserDataFolder read the environment
 * instead.
 */
#include "engine/platform/device.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include <SDL_error.h>
#include <SDL_misc.h>

#include "engine/data/assets.h"
#include "engine/data/log.h"
#include "engine/platform/display.h"
#include "engine/platform/fatal_errors.h"
#include "engine/scene/world.h"

namespace Drevolt {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// "zh" from "zh_TW.UTF-8" or "zh-Hant".
std::string LanguagePart(const std::string& locale) { return locale.substr(0, locale.find_first_of("_-.@:")); }

std::string ModelName() {
    const std::string name = ReadFile("/sys/class/dmi/id/product_name").value_or("PC");
    // The name ends at the first newline; without one, npos makes substr keep the whole text.
    return name.substr(0, name.find('\n'));
}

void OpenInSystem(const std::string& link) {
    if (SDL_OpenURL(link.c_str()) != 0)
        Log::Warning("Cannot open " + link + ": " + SDL_GetError());
}

void OnlyLog(const std::string& link) { Log::Info("Link: " + link); }

bool IsSafeLink(const std::string& link) {
    const bool knownScheme =
        link.starts_with("http://") || link.starts_with("https://") || link.starts_with("market://");
    // The characters come as unsigned char because iscntrl is undefined for negative values, which
    // the bytes of UTF-8 text can be in a plain char.
    return knownScheme && std::ranges::none_of(link, [](unsigned char c) { return c == ' ' || std::iscntrl(c); });
}

struct DeviceService : Service {
    Device device{.model = ModelName(),
                  .graphicsName = Display::GpuName(),
                  .linkHandler = World::Current().Config().repeatable ? OnlyLog : OpenInSystem};
};

} // namespace

Device& Device::Current() { return GetService<DeviceService>().device; }

void Device::SetForeground(bool foreground) {
    FatalErrors::SetInBackground(!foreground);
    // The new value is in place before the signal goes out, and setting the same value twice emits
    // nothing.
    if (std::exchange(inForeground, foreground) != foreground)
        foregroundChanged.Emit(foreground);
}

Language Device::SystemLanguage() {
    const std::string code = LanguagePart(World::Current().Config().systemLanguage);
    const auto found = std::ranges::find(kLanguages, code, CodeOf);
    return found == kLanguages.end() ? Language::English : *found;
}

const std::filesystem::path& Device::DataFolder() { return World::Current().Config().dataFolder; }

bool Device::OpenLink(const std::string& link) {
    if (!IsSafeLink(link)) {
        Log::Warning("Refused to open a link that is not a web or store address");
        return false;
    }
    Current().linkHandler(link);
    return true;
}

std::string Device::UserLanguageCode() {
    // The first variable that is not empty wins, so LANGUAGE=de:en beats LANG=fr_FR.UTF-8 and
    // gives "de".
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const std::string locale = Environment(name); !locale.empty())
            return LanguagePart(locale);
    return "en";
}

std::filesystem::path Device::UserDataFolder() {
    std::filesystem::path base = Environment("XDG_DATA_HOME");
    // An unset or relative XDG_DATA_HOME falls back to the home folder.
    if (!base.is_absolute())
        base = std::filesystem::path(Environment("HOME")) / ".local/share";
    return std::filesystem::absolute(base / "drevolt");
}

} // namespace Drevolt
