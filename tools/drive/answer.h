// The JSON record that a command answers with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace Drevolt {

/// Built by chaining: `Answer().Add("hp", 100).Add("position", position)`.
class Answer {
public:
    template <class T> Answer& Add(std::string_view key, const T& value) {
        return Append(Encode(key) + ":" + Encode(value));
    }
    Answer& Include(const Answer& other) { return Append(other.members_); }
    std::string Json() const { return "{" + members_ + "}"; }

private:
    Answer& Append(const std::string& members);

    static std::string Encode(std::nullptr_t) { return "null"; }
    static std::string Encode(bool value) { return value ? "true" : "false"; }
    static std::string Encode(std::integral auto value) { return std::to_string(value); }
    static std::string Encode(double value);
    static std::string Encode(std::string_view text);
    static std::string Encode(const char* text) { return Encode(std::string_view(text)); }
    static std::string Encode(Vec3 v) { return Encode(std::vector{v.x, v.y, v.z}); }
    static std::string Encode(const Answer& record) { return record.Json(); }
    template <class T> static std::string Encode(const std::vector<T>& items) {
        std::string list;
        for (const T& item : items)
            list += (list.empty() ? "" : ",") + Encode(item);
        return "[" + list + "]";
    }

    std::string members_;
};

} // namespace Drevolt
