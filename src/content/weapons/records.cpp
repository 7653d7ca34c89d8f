/*
 * Resolves records that build on others and keeps the finished items in one list. Items and
 * projectiles take the same path and differ only in the file that holds their bases.
 */
#include "content/weapons/records.h"

#include <fmt/format.h>

#include "engine/data/assets.h"

namespace Drevolt::Arsenal {
namespace {

// Follows "like" to its end: if a is like b and b is like c, the result is a over b over c. Each
// base is sought in `bases`, so an item can be like a family but not like another item.
Data Layered(const Data& row, const Data& bases) {
    const Data like = row["like"];
    if (!like)
        return row;
    if (!bases[like.String()])
        like.Fail("names no record");
    return row.Over(Layered(bases[like.String()], bases));
}

} // namespace

Data WeaponRecord(const Data& row) { return Layered(row, Assets::Json("weapons/families.json")); }
Data ProjectileRecord(const Data& row) { return Layered(row, Assets::Json("weapons/projectiles.json")); }

// Built on the first call and never changed after, so references to its records stay valid; the
// weapon builders keep such references.
const std::vector<Data>& Items() {
    static const std::vector<Data> items = [] {
        std::vector<Data> layered;
        for (const Data& row : Assets::Json("weapons/items.json").Items())
            layered.push_back(WeaponRecord(row));
        return layered;
    }();
    return items;
}

const Data& Item(std::string_view name) {
    const auto item = std::ranges::find(Items(), name, [](const Data& row) { return row["name"].String(); });
    if (item == Items().end())
        throw AssetError(fmt::format("There is no weapon named \"{}\"", name));
    return *item;
}

} // namespace Drevolt::Arsenal
