// Models that are only a rack of named pieces, such as hats, from which others are dressed.
#pragma once

#include "engine/data/assets.h"
#include "engine/render/models/model.h"

namespace Drevolt {

inline Data SoldierTuning() { return Assets::Json("tuning/soldiers.json"); }

/// m: from here on a soldier, who stands a dozen pixels tall, is drawn as a box for each bone.
inline constexpr float kSoldierBoxesFrom = 80;

/// The groups `names` of the model `rack`, in one piece.
inline ModelBuilder Pieces(std::string_view rack, const std::vector<std::string>& names) {
    const auto model = Model::Load(rack);
    ModelBuilder pieces;
    for (const std::string& name : names)
        pieces.Add(model->GroupNamed(name).parts);
    return pieces;
}

} // namespace Drevolt
