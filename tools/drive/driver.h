// Runs the current world under a script, at a fixed step and as fast as it can. docs/driver.md lists the commands.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "drive/answer.h"
#include "engine/scene/signal.h"

namespace Drevolt {

/// A command that cannot be carried out.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The words after a command's name. A word with spaces goes in double quotes.
class Arguments {
public:
    explicit Arguments(std::string_view text) : text_(text) {}

    bool HasMore() const;
    std::string Word();
    float Number();
    float NumberOr(float fallback) { return HasMore() ? Number() : fallback; }
    Vec3 Point();
    std::string Rest();

private:
    std::string_view text_;
};

class Driver : public Referable {
public:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr float kDefaultPatience = 30; ///< s

    using Command = std::function<Answer(Arguments&)>;

    Driver();

    /// `name` may be two words ("until scene").
    void AddCommand(std::string name, Command command);
    /// Throws `CommandError` when the command fails.
    Answer Execute(std::string_view line);

    void Step(bool draw = false);
    void Wait(float seconds);
    /// Steps until the condition holds; fails, naming `what`, after `seconds`.
    void Until(const std::function<bool()>& condition, float seconds, std::string_view what);

    /// After every frame, with the milliseconds that it took.
    Signal<float> stepped;

private:
    std::map<std::string, Command, std::less<>> commands_;
};

// The commands, by topic.
void AddTimeCommands(Driver& driver);
void AddBattleCommands(Driver& driver);
void AddPlayerCommands(Driver& driver);
void AddPictureCommands(Driver& driver);
void AddInterfaceCommands(Driver& driver);
void AddVoxelCommands(Driver& driver);

} // namespace Drevolt
