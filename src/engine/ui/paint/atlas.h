// Glyphs and icons, rasterised at the size in pixels at which they are first drawn and packed into shared textures.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>

#include "engine/render/texture.h"
#include "engine/ui/text/fonts.h"

namespace Drevolt {

struct VectorIcon;

class Atlas {
public:
    struct Entry {
        std::shared_ptr<const Texture> page;
        Rect uv;
        Rect pixels; ///< of a glyph, from its pen position
    };

    /// Starts afresh if sizes that are no longer in use have piled up.
    void BeginFrame();
    const Entry& GlyphEntry(const GlyphRequest& request);
    const Entry& IconEntry(const VectorIcon& icon, float pixels);
    /// A white texel, so that plain shapes can join the batch of the text around them.
    const Entry& White();

private:
    Entry Add(const Texture& picture);
    void NewPage();

    std::unordered_map<std::uint64_t, Entry> glyphs_;
    std::map<std::pair<const VectorIcon*, int>, Entry> icons_;
    std::shared_ptr<Texture> page_;
    Entry white_;
    int pageCount_ = 0;
    Int2 cursor_;
    int shelfHeight_ = 0;
};

} // namespace Drevolt
