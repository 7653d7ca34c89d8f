// Short ways to say where a widget lies in its parent.
#pragma once

#include "engine/math/math.h"

namespace Drevolt::Ui {

// Anchors, and alignments of text.
inline constexpr Vec2 kTopLeft{0, 1}, kTopMiddle{0.5f, 1}, kTopRight{1, 1};
inline constexpr Vec2 kMiddleLeft{0, 0.5f}, kMiddle{0.5f, 0.5f}, kMiddleRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0}, kBottomMiddle{0.5f, 0}, kBottomRight{1, 0};

/// The fields of a `RectTransform`, and its weight in a row or column.
struct Place {
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 offset;
    Vec2 size;
    float flexible = 0;
};

/// A box `inset` away from the parent's edges at `anchor`. On an axis where the anchor is the middle, the inset goes
/// right or up.
Place At(Vec2 anchor, Vec2 inset, Vec2 size);
/// Like `At`, but the inset is that of the box's middle, which is also its pivot.
Place Around(Vec2 anchor, Vec2 inset, Vec2 size);
Place Centered(Vec2 size);

/// The whole parent, less margins.
Place Fill(float margin = 0);
Place Fill(float left, float top, float right, float bottom);
/// The part of the parent between two corners given as shares of it, less a margin.
Place Share(Vec2 from, Vec2 to, float margin = 0);
/// A strip along one edge, `inset` away from it and `margin` short at both ends.
Place TopBand(float height, float inset = 0, float margin = 0);
Place BottomBand(float height, float inset = 0, float margin = 0);
Place LeftBand(float width, float inset = 0, float margin = 0);
Place RightBand(float width, float inset = 0, float margin = 0);

// In a row, a column or a list, where 0 across the line fills it.
Place Sized(float width, float height);
Place Flexible(float weight = 1, Vec2 size = {});

} // namespace Drevolt::Ui
