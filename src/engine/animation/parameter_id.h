// The name of an animator parameter, hashed by the compiler: `static constexpr ParameterId moving{"moving"};`.
#pragma once

#include <cstdint>
#include <string_view>

namespace Drevolt {

class ParameterId {
public:
    constexpr ParameterId(const char* name) : ParameterId(std::string_view(name)) {}
    constexpr explicit ParameterId(std::string_view name) {
        for (char letter : name)
            hash_ = (hash_ ^ std::uint8_t(letter)) * kFnvPrime;
    }
    constexpr bool operator==(const ParameterId&) const = default;

private:
    static constexpr std::uint64_t kFnvBasis = 0xcbf29ce484222325, kFnvPrime = 0x100000001b3;
    std::uint64_t hash_ = kFnvBasis;
};

} // namespace Drevolt
