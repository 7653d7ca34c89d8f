// The records of assets/weapons/, each laid over those that it is "like".
#pragma once

#include "engine/data/data.h"

namespace Drevolt::Arsenal {

Data WeaponRecord(const Data& row);
Data ProjectileRecord(const Data& row);
/// The items of the shop, in order.
const std::vector<Data>& Items();
const Data& Item(std::string_view name); ///< throws `AssetError` when there is none

} // namespace Drevolt::Arsenal
