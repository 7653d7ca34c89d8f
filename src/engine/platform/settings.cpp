/*
 * Fills the settings once, when the service is constructed, starting from the defaults, so a key
 * left out keeps its own. Each entry of the file goes through `ReadField`, which picks the member
 * by key and has the value checked on the way. An entry that is refused throws out of the
 * constructor, so half-read settings are never handed out.
 */
#include "engine/platform/settings.h"

#include "engine/data/assets.h"
#include "engine/scene/world.h"

namespace Drevolt {
namespace {

std::string Address(const Data& field) {
    const std::string& address = field.String();
    if (!address.starts_with("http://") && !address.starts_with("https://"))
        field.Fail("must start with http:// or https://");
    return address;
}

std::string Host(const Data& field) {
    const std::string address = Address(field);
    // Takes off every slash at the end, not just one: a host followed by "//" loses both. The
    // letters of the scheme make sure that the search finds something.
    return address.substr(0, address.find_last_not_of('/') + 1);
}

float Seconds(const Data& field) {
    constexpr float kShortest = 0.1f, kLongest = 3600;
    const float seconds = field.Float();
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    // Both ends are allowed.
    if (!(seconds >= kShortest && seconds <= kLongest))
        field.Fail("must be a number of seconds from 0.1 to an hour");
    return seconds;
}

// A key that no branch knows is refused, so a misspelt name raises an error instead of quietly
// leaving a default in force.
void ReadField(const Data& field, ServiceSettings& settings) {
    if (field.Key() == "onlineProbe")
        settings.onlineProbe = Address(field);
    else if (field.Key() == "offlineProbe")
        settings.offlineProbe = Address(field);
    else if (field.Key() == "configurationHost")
        settings.configurationHost = Host(field);
    else if (field.Key() == "geolocationHost")
        settings.geolocationHost = Host(field);
    else if (field.Key() == "connectTimeout")
        settings.connectTimeout = Seconds(field);
    else if (field.Key() == "requestTimeout")
        settings.requestTimeout = Seconds(field);
    else if (field.Key() != "adIdentifiers")
        field.Fail("is not a setting");
    else if (!field.IsRecord())
        field.Fail("must be an object of name to identifier");
    else
        for (const Data& identifier : field.Items())
            settings.adIdentifiers[identifier.Key()] = identifier.String();
}

struct SettingsService : Service {
    SettingsService() {
        const std::filesystem::path& path = World::Current().Config().settingsFile;
        // No file named in the configuration is not an error: the defaults stand.
        if (path.empty())
            return;
        std::error_code error;
        // A missing file passes this test, as `exists` is false for it, and is reported by the
        // failed read below.
        if (const auto status = std::filesystem::status(path, error); exists(status) && !is_regular_file(status))
            throw AssetError(path.string() + ": the settings file is not a regular file");
        // Never read whole when it is larger than it could be: it is checked before reading, and reading stops there.
        const std::optional<std::string> text = ReadFile(path, kLargestDocument);
        if (!text)
            throw AssetError(path.string() + ": the settings file cannot be read");
        const Data file = Data::Parse(*text, path.string());
        if (!file.IsRecord())
            file.Fail("must be a JSON object");
        for (const Data& field : file.Items())
            ReadField(field, settings);
    }

    ServiceSettings settings;
};

} // namespace

const ServiceSettings& ServiceSettings::Current() { return GetService<SettingsService>().settings; }

std::string ServiceSettings::AdIdentifier(const std::string& name) const {
    const auto found = adIdentifiers.find(name);
    return found == adIdentifiers.end() ? "local/" + name : found->second;
}

} // namespace Drevolt
