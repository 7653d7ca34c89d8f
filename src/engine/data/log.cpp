/*
 * Writes lines to standard error through one spdlog logger and counts errors. Error counts before
 * it looks at the switch, and Report writes without looking at it.
 */
#include "engine/data/log.h"

#include <atomic>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace Drevolt::Log {
namespace {

std::atomic<bool> enabled = true;
std::atomic<int> errors = 0;

void Write(spdlog::level::level_enum level, std::string_view text) {
    // Built on first use, which C++ makes thread-safe; the _mt sink then locks each write.
    static spdlog::logger logger = [] {
        spdlog::logger made("drevolt", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        made.set_pattern("%n: %l: %v");
        return made;
    }();
    // Passed as a string view, not a format string, so braces in the text are printed as they are.
    logger.log(level, spdlog::string_view_t(text.data(), text.size()));
}

} // namespace

void Info(std::string_view text) {
    if (enabled)
        Write(spdlog::level::info, text);
}

void Warning(std::string_view text) {
    if (enabled)
        Write(spdlog::level::warn, text);
}

void Error(std::string_view text) {
    ++errors;
    if (enabled)
        Write(spdlog::level::err, text);
}

void Report(std::string_view text) {
    ++errors;
    Write(spdlog::level::err, text);
}

void SetEnabled(bool on) { enabled = on; }
int ErrorCount() { return errors; }

} // namespace Drevolt::Log
