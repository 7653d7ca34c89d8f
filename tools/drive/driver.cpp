#include "drive/driver.h"

#include <charconv>
#include <chrono>
#include <utility>

#include <fmt/format.h>

#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

namespace Drevolt {
namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view WithoutLeadingBlanks(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

} // namespace

bool Arguments::HasMore() const { return !WithoutLeadingBlanks(text_).empty(); }

std::string Arguments::Word() {
    if (!HasMore())
        throw CommandError("an argument is missing");
    text_ = WithoutLeadingBlanks(text_);
    const bool quoted = text_.front() == '"';
    text_.remove_prefix(quoted ? 1 : 0);
    const std::string_view word = text_.substr(0, text_.find_first_of(quoted ? "\"" : kBlanks));
    text_.remove_prefix(std::min(word.size() + 1, text_.size()));
    return std::string(word);
}

float Arguments::Number() {
    const std::string word = Word();
    const char* end = word.data() + word.size();
    float number = 0;
    if (std::from_chars(word.data(), end, number).ptr != end || !std::isfinite(number))
        throw CommandError(fmt::format("\"{}\" is not a number", word));
    return number;
}

Vec3 Arguments::Point() { return Vec3{Number(), Number(), Number()}; }
std::string Arguments::Rest() { return std::string(WithoutLeadingBlanks(std::exchange(text_, {}))); }

Driver::Driver() {
    AddTimeCommands(*this);
    AddBattleCommands(*this);
    AddPlayerCommands(*this);
    AddPictureCommands(*this);
    AddInterfaceCommands(*this);
    AddVoxelCommands(*this);
}

void Driver::AddCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

Answer Driver::Execute(std::string_view line) {
    Arguments arguments(line);
    std::string name = arguments.Word();
    if (!commands_.contains(name) && arguments.HasMore())
        name += " " + arguments.Word();
    const auto found = commands_.find(name);
    if (found == commands_.end())
        throw CommandError(fmt::format("unknown command \"{}\"", name));
    return found->second(arguments);
}

void Driver::Step(bool draw) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    World::Current().Step(kFrame, draw);
    stepped.Emit(std::chrono::duration<float, std::milli>(Clock::now() - start).count());
}

void Driver::Wait(float seconds) {
    for (long frames = std::lround(seconds / kFrame); frames > 0; --frames)
        Step();
}

void Driver::Until(const std::function<bool()>& condition, float seconds, std::string_view what) {
    for (long frames = std::lround(seconds / kFrame); !condition(); --frames) {
        if (frames <= 0)
            throw CommandError(fmt::format("waited {} s in vain for {}", seconds, what));
        Step();
    }
}

void AddTimeCommands(Driver& driver) {
    driver.AddCommand("wait", [&driver](Arguments& arguments) {
        driver.Wait(arguments.Number());
        return Answer();
    });
    driver.AddCommand("until scene", [&driver](Arguments& arguments) {
        const std::string name = arguments.Word();
        driver.Until([&] { return Scenes::Active().name == name; }, arguments.NumberOr(Driver::kDefaultPatience),
                     "the scene " + name);
        return Answer();
    });
}

} // namespace Drevolt
