// Turns the JSON form of a model into its groups.
#pragma once

#include "engine/data/data.h"
#include "engine/render/models/model.h"

namespace Drevolt {

Data ModelFile(std::string_view name);
std::vector<Model::Group> ReadModelGroups(const Data& model, const Palette& recolored);
/// The parts of the groups that are not hidden.
ModelBuilder Flatten(const std::vector<Model::Group>& groups);

} // namespace Drevolt
