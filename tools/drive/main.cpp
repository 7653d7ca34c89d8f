// drevolt-drive: the real game under a script. One command a line in, one line of JSON out.
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/game.h"
#include "drive/driver.h"
#include "engine/platform/fatal_errors.h"
#include "engine/platform/temporary_folder.h"

using namespace Drevolt;

namespace {

// Each answer is flushed as it is written, so a caller on a pipe can read it before sending the
// next command. Blank lines and lines whose first character is # get no answer. An exception that
// leaves Execute ends the loop, and the rest of the script goes unread.
void RunScript(Driver& driver) {
    for (std::string line; std::getline(std::cin, line);)
        if (Arguments(line).HasMore() && !line.starts_with('#'))
            std::cout << Answer().Add("ok", true).Include(driver.Execute(line)).Json() << std::endl;
}

} // namespace

int main(int argc, char** argv) {
    FatalErrors::Install();
    WorldConfig config;
    GameOptions options{.ads = false};
    CLI::App app("Plays Drevolt under a script read from standard input.");
    app.add_option("--seed", config.seed, "Seed of the battle");
    app.add_option("--data", config.dataFolder, "Folder for preferences (default: a new temporary one)");
    app.add_option("--language", config.systemLanguage, "System language")
        ->check(CLI::IsMember({"en", "zh", "ja", "ru", "vi"}));
    // The lambda runs during the parse, and only when --size is given; otherwise screenPixels
    // keeps its default.
    app.add_option_function<std::string>(
        "--size", [&](const std::string& size) { config.screenPixels = ParseScreenSize(size); }, "Screen size, WxH");
    app.add_option("--settings", config.settingsFile, "JSON file with the addresses of outside services");
    app.add_option("--tool", options.tool, "Start a developer's tool in place of the game: backup or math");
    app.add_flag("--ads", options.ads, "Load and show ads");
    app.footer(R"(Commands, one a line (docs/driver.md tells more):
  wait S; until scene NAME|visible NAME|alive|settled [S]
  battle MAP MODE [BOTS] [night]; idle; place X Y Z YAW PITCH; give WEAPON; spawn TEMPLATE X Y Z [YAW]; pref KEY [VALUE]
  tap|hold|release NAME; drag NAME DX DY; key|keydown|keyup K; mouse DX DY; type TEXT
  host OBJECT METHOD [TEXT]   calls the game as the host app would, such as: host Menu ShowTolvLoginUi
  state; units; ui; shot FILE; camera X Y Z YAW PITCH [FOV] | off; interface off|on; render N; mesh FILE; report)");

    try {
        // On --help or a bad option the macro returns from main with CLI11's exit code, before any
        // world exists. It catches only CLI11's own parse errors; other standard exceptions reach
        // the handler below.
        CLI11_PARSE(app, argc, argv);
        // Declared before the world so that it is destroyed after it: the folder object must
        // outlive whatever uses its path.
        const TemporaryFolder scratch;
        if (config.dataFolder.empty())
            config.dataFolder = scratch.Path();
        World world(config);
        BootGame(options);
        Driver driver;
        RunScript(driver);
    } catch (const std::exception& error) {
        // By now the driver, the world and the folder have been unwound. The failure goes to
        // standard output, so the reader gets it as one more line of JSON.
        std::cout << Answer().Add("ok", false).Add("error", FatalErrors::Describe(error)).Json() << std::endl;
        return 1;
    }
}
