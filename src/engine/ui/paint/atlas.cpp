/*
 * Rasterises each glyph and icon once per size and copies it onto the current page, in shelves
 * from low to high rows. Lookups return a stored entry or add one, and adding opens a new page
 * when the current one is full. Older pages take no more pictures but live on through the entries
 * that share them.
 */
#include "engine/ui/paint/atlas.h"

#include <bit>
#include <utility>

#include "engine/ui/paint/vector_icon.h"

namespace Drevolt {
namespace {

constexpr int kPageSide = 1024;
constexpr int kMostPages = 8;
constexpr int kGutter = 1;
constexpr int kWhiteSide = 4;
constexpr int kLargestIcon = 512;
constexpr int kLargestExactIcon = 80;

/// Small icons are sharpest pixel for pixel. Large ones round up by a tenth, so that one which grows needs few
/// pictures.
int IconSide(float pixels) {
    const int wanted = std::clamp(int(std::ceil(pixels - 0.01f)), 1, kLargestIcon);
    // Steps are an eighth of the power of two below: 100 rounds up in steps of 8 to 104, and 300
    // in steps of 32 to 320.
    const int step = wanted <= kLargestExactIcon ? 1 : int(std::bit_floor(unsigned(wanted))) / 8;
    return (wanted + step - 1) / step * step;
}

} // namespace

// Dropping everything ends the references handed out before, so this must not run while a frame is
// being painted.
void Atlas::BeginFrame() {
    if (pageCount_ > kMostPages)
        *this = {};
}

const Atlas::Entry& Atlas::White() {
    if (!page_)
        NewPage();
    return white_;
}

const Atlas::Entry& Atlas::GlyphEntry(const GlyphRequest& request) {
    // Both maps keep their entries in place as they grow, so a returned reference outlives later
    // additions.
    const auto [entry, isNew] = glyphs_.try_emplace(request.Key());
    if (isNew) {
        const GlyphPicture glyph = Fonts::Rasterise(request);
        entry->second = Add(glyph.picture);
        entry->second.pixels = {Vec2(glyph.corner), Vec2(glyph.corner + glyph.picture.size)};
    }
    return entry->second;
}

const Atlas::Entry& Atlas::IconEntry(const VectorIcon& icon, float pixels) {
    const int side = IconSide(pixels);
    const auto [entry, isNew] = icons_.try_emplace({&icon, side});
    if (isNew)
        entry->second = Add(icon.Rasterise(side));
    return entry->second;
}

void Atlas::NewPage() {
    page_ = std::make_shared<Texture>(Int2{kPageSide}, PackedColor{255, 255, 255, 0});
    ++pageCount_;
    cursor_ = Int2{kGutter};
    shelfHeight_ = 0;
    // Add may have called this function, but does not call it again here: the page and cursor are
    // already set, and the small square fits.
    white_ = Add(Texture(Int2{kWhiteSide}, PackedColor{}));
    // Shrunk to a point in the middle of the square, so that filtering does not reach the texels
    // around it.
    white_.uv = {white_.uv.Center(), white_.uv.Center()};
}

Atlas::Entry Atlas::Add(const Texture& picture) {
    // A picture too wide for the rest of the shelf starts a new one, above the tallest picture so
    // far.
    if (cursor_.x + picture.size.x + kGutter > kPageSide)
        cursor_ = {kGutter, cursor_.y + std::exchange(shelfHeight_, 0) + kGutter};
    if (!page_ || cursor_.y + picture.size.y + kGutter > kPageSide)
        NewPage();
    for (int y = 0; y < picture.size.y; ++y)
        for (int x = 0; x < picture.size.x; ++x)
            page_->At(cursor_.x + x, cursor_.y + y) = picture.At(x, y);
    page_->MarkChanged();

    const Rect uv{Vec2(cursor_) / float(kPageSide), Vec2(cursor_ + picture.size) / float(kPageSide)};
    cursor_.x += picture.size.x + kGutter;
    shelfHeight_ = std::max(shelfHeight_, picture.size.y);
    return {page_, uv};
}

} // namespace Drevolt
