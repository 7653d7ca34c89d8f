// For files that are written by hand, where a misspelt field would otherwise just do nothing.
#pragma once

#include "engine/data/data.h"

namespace Drevolt {

inline void RequireKnownFields(const Data& record, std::initializer_list<std::string_view> known) {
    if (!record.IsRecord())
        record.Fail("must be a record");
    for (const Data& field : record.Items())
        if (std::ranges::count(known, field.Key()) == 0)
            field.Fail("is not a known field");
}

} // namespace Drevolt
