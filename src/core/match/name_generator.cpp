/*
 * Joins a random word from each of two lists, drawing again while the nickname is among the last
 * 130 given.
 */
#include "core/match/name_generator.h"

#include "engine/data/assets.h"
#include "engine/math/random.h"

namespace Drevolt {

std::string NameGenerator::Next() {
    constexpr std::size_t kRemembered = 130; // the largest battle
    const Data words = Assets::Json("nicknames.json");
    std::string name;
    // The lists must offer more than 130 different names, or this would not end.
    do {
        name = Random::Pick(words["first"].Items()).String();
        name += Random::Pick(words["second"].Items()).String();
    } while (std::ranges::count(recent_, name) > 0);
    if (recent_.size() == kRemembered)
        recent_.erase(recent_.begin());
    return recent_.emplace_back(name);
}

} // namespace Drevolt
