/*
 * Runs the platform layer against real files, a link handler that records, and a child process
 * short of memory. The settings tests write services.json, restart the world and look at what it
 * loaded or at the error raised. The file tests count what a write leaves in the data folder, and
 * check that a read which cannot finish fails loudly.
 */
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/data/assets.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class SystemTest : public WorldTest {
protected:
    // Null means no file at all. The old file is removed first, so a case cannot see what the case
    // before it wrote.
    const ServiceSettings& SettingsFrom(const char* json) {
        config.settingsFile = dataFolder.Path() / "services.json";
        fs::remove(config.settingsFile);
        if (json) {
            EXPECT_EQ(WriteFileWhole(config.settingsFile, json), "");
        }
        Restart();
        return ServiceSettings::Current();
    }
};

TEST_F(SystemTest, SettingsReplaceOnlyWhatTheyName) {
    const ServiceSettings& settings =
        SettingsFrom(R"({"configurationHost": "https://example.org/", "adIdentifiers": {"banner": "b-1"}})");
    EXPECT_EQ(settings.configurationHost, "https://example.org");
    EXPECT_EQ(settings.geolocationHost, kLocalHost);
    EXPECT_EQ(settings.AdIdentifier("banner"), "b-1");
    // Names missing from the file still get identifiers that differ from each other.
    EXPECT_NE(settings.AdIdentifier("first"), settings.AdIdentifier("second"));
}

TEST_F(SystemTest, BadSettingsNameTheFileAndTheField) {
    // Each pair holds the file's text and a piece of the message it must raise: no file, broken
    // JSON, a wrong type, an address that is not a web one, an unknown field.
    const std::pair<const char*, const char*> cases[] = {{nullptr, "cannot be read"},
                                                         {"{", "parse error"},
                                                         {R"({"onlineProbe": 3})", "onlineProbe"},
                                                         {R"({"offlineProbe": "file:///x"})", "offlineProbe"},
                                                         {R"({"probe": "http://a"})", "probe"}};
    for (const auto& bad : cases)
        EXPECT_THAT([&] { SettingsFrom(bad.first); }, testing::ThrowsMessage<AssetError>(testing::AllOf(
                                                          HasSubstr("services.json"), HasSubstr(bad.second))));
}

TEST_F(SystemTest, OpensOnlyWebAndStoreLinks) {
    std::vector<std::string> opened;
    Device::Current().linkHandler = [&](const std::string& link) { opened.push_back(link); };
    for (const char* link : {"https://a.org/?b=1&c", "file:///etc/passwd", "--help", "market://details?id=a",
                             "javascript:alert(1)", "http://a.org/\n--flag", ""})
        Device::OpenLink(link);
    EXPECT_THAT(opened, testing::ElementsAre("https://a.org/?b=1&c", "market://details?id=a"));
}

TEST_F(SystemTest, WritesAFileWholeOrLeavesNothingBehind) {
    const fs::path folder = dataFolder.Path() / "pics";
    const fs::path file = folder / (Md5("abc") + ".png");
    EXPECT_EQ(file.filename(), "900150983cd24fb0d6963f7d28e17f72.png");
    EXPECT_EQ(WriteFileWhole(file, "a long first version"), "");
    // The shorter text goes over the longer one on purpose: written in place without cutting, the
    // file would read "second first version".
    EXPECT_EQ(WriteFileWhole(file, "second"), "");
    EXPECT_EQ(ReadFile(file), "second");

    EXPECT_THAT(WriteFileWhole(folder, "over a folder"), HasSubstr("pics"));
    // The two entries are the folder and its picture; a temporary file left by any of the writes
    // would make three.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dataFolder.Path()), {}), 2);
}

TEST_F(SystemTest, AFileIsReadWholeOrNotAtAllAndNeverCutShortForWantOfMemory) {
    EXPECT_THROW(ReadFile("/proc/self/maps", 10), AssetError) << "it is said to hold no bytes, and holds more";
#if !defined(__SANITIZE_ADDRESS__) // whose allocator gives up on the spot
    const fs::path large = dataFolder.Path() / "large";
    std::ofstream(large).close();
    fs::resize_file(large, 256 << 20);
    // The limit is set in a child, so the test process keeps its own memory.
    const pid_t child = fork();
    if (child == 0) {
        std::ifstream pages("/proc/self/statm");
        rlim_t held = 0;
        pages >> held;
        // The first number in statm is the size in pages: 10000 pages of 4096 bytes give a limit
        // of 40960000 + 16777216 bytes, too little for another 256 MiB.
        const rlimit room{.rlim_cur = held * rlim_t(sysconf(_SC_PAGESIZE)) + (16 << 20), .rlim_max = RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &room);
        try {
            _exit(ReadFile(large) ? 2 : 3);
        } catch (const std::bad_alloc&) {
            _exit(0);
        }
    }
    int status = -1;
    waitpid(child, &status, 0);
    // The number printed is the raw wait status, so exit code 2 shows as 512.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "0 for out of memory, 2 for a short file: " << status;
#endif
}

} // namespace
} // namespace Drevolt
