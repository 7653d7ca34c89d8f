#include "drive/answer.h"

#include <fmt/format.h>

namespace Drevolt {

Answer& Answer::Append(const std::string& members) {
    members_ += (members_.empty() || members.empty() ? "" : ",") + members;
    return *this;
}

std::string Answer::Encode(double value) { return std::isfinite(value) ? fmt::format("{:.6g}", value) : "null"; }

std::string Answer::Encode(std::string_view text) {
    std::string quoted = "\"";
    for (const char byte : text) {
        if (byte == '"' || byte == '\\')
            quoted += {'\\', byte};
        else if (static_cast<unsigned char>(byte) < ' ')
            quoted += fmt::format("\\u{:04x}", int(byte));
        else
            quoted += byte;
    }
    return quoted + '"';
}

} // namespace Drevolt
