// A text broken into lines, shrunk to fit and aligned in a box. It does not depend on the window's size in pixels.
#pragma once

#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/text/fonts.h"
#include "engine/ui/text/rich_text.h"

namespace Drevolt {

struct TextLayout {
    struct Item {
        StyledChar source;
        Glyph glyph;
        float size = 0;
        Vec2 pen; ///< on the baseline, from the box's bottom left

        float Width() const { return glyph.advance * size; }
        /// A picture or a letter that some face draws; what none has takes no room and shows nothing, not a box.
        bool IsDrawn() const { return source.icon || (source.ch > ' ' && glyph.index != 0); }
    };

    TextLayout(std::string_view text, const TextFormat& textFormat, Vec2 boxSize);

    TextFormat format;
    Vec2 box;
    std::vector<Item> items; ///< one for each character
    bool clipped = false;
};

} // namespace Drevolt
