// A piece of text. It understands <color=#RRGGBB>, <size=45>, <b> and their closing tags (which may be left out), and
// <sprite=15>, a picture from assets/ui/text_sprites.json. Anything else in angle brackets is shown as it stands.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"

namespace Drevolt {

struct TextLayout;

/// What decides where the glyphs go.
struct TextFormat {
    float size = 36;
    bool bold = false;
    Vec2 alignment{0, 0.5f}; ///< (0, 1) is top left, (0.5, 0.5) the middle
    bool wraps = false;
    float smallestScale = 0.6f; ///< text that does not fit its rect shrinks, down to this share of its size
    bool ellipsis = false;      ///< a line that still does not fit is cut, and ends in "…": for names in cells

    bool operator==(const TextFormat&) const = default;
};

class Label final : public Graphic {
public:
    Label();
    ~Label() override;

    TextFormat format;
    Color shadowColor = kClear;
    Color outlineColor = kClear;

    const std::string& Text() const { return text_; }
    /// Costs a comparison when nothing changes: the text is laid out only when it is drawn or measured.
    void SetText(std::string_view text);
    /// Text from outside, such as a player's name, made safe to put between tags.
    static std::string Literal(std::string_view text);
    /// The text as it reads on the screen, without its tags.
    std::string PlainText() const;

    /// The text overflows its rect even at its smallest.
    bool IsClipped() const;
    /// Where a caret stands before each character of a single line and after the last, in the rect's space.
    std::vector<float> CaretStops() const;
    /// What the letters and pictures cover on the screen, from the baseline's descent to the cap height; empty
    /// without any.
    Rect InkBounds() const;

    void Paint(Painter& painter, const Placement& placement, Color tint) const override;

private:
    const TextLayout& LayoutFor(Vec2 box) const;

    std::string text_;
    mutable std::unique_ptr<TextLayout> layout_;
};

} // namespace Drevolt
