/*
 * Works out the anchors, pivot, offset and size of a rect from a few lengths. On an axis where
 * both anchors coincide, the size is the length itself; where they lie apart, it is added to the
 * distance between them, so margins come out negative.
 */
#include "content/ui/place.h"

namespace Drevolt::Ui {

Place At(Vec2 anchor, Vec2 inset, Vec2 size) {
    // Insets are flipped at the right and top: {10, 20} at kTopRight becomes an offset of {-10,
    // -20}.
    const Vec2 inwards{anchor.x > 0.5f ? -1 : 1, anchor.y > 0.5f ? -1 : 1};
    return {anchor, anchor, anchor, inset * inwards, size};
}

Place Around(Vec2 anchor, Vec2 inset, Vec2 size) {
    Place place = At(anchor, inset, size);
    place.pivot = kMiddle;
    return place;
}

Place Centered(Vec2 size) { return At(kMiddle, {}, size); }

Place Fill(float margin) { return Share(kBottomLeft, kTopRight, margin); }

Place Fill(float left, float top, float right, float bottom) {
    // Uneven margins move the middle: 10 on the left and 30 on the right give an offset of -10 and
    // a size of -40.
    return {kBottomLeft, kTopRight, kMiddle, Vec2{left - right, bottom - top} / 2.0f,
            -Vec2{left + right, top + bottom}};
}

Place Share(Vec2 from, Vec2 to, float margin) { return {from, to, kMiddle, {}, Vec2{-2 * margin}}; }

Place TopBand(float height, float inset, float margin) {
    return {kTopLeft, kTopRight, kTopMiddle, {0, -inset}, {-2 * margin, height}};
}

Place BottomBand(float height, float inset, float margin) {
    return {kBottomLeft, kBottomRight, kBottomMiddle, {0, inset}, {-2 * margin, height}};
}

Place LeftBand(float width, float inset, float margin) {
    return {kBottomLeft, kTopLeft, kMiddleLeft, {inset, 0}, {width, -2 * margin}};
}

Place RightBand(float width, float inset, float margin) {
    return {kBottomRight, kTopRight, kMiddleRight, {-inset, 0}, {width, -2 * margin}};
}

Place Sized(float width, float height) { return Centered({width, height}); }

Place Flexible(float weight, Vec2 size) {
    Place place = Centered(size);
    place.flexible = weight;
    return place;
}

} // namespace Drevolt::Ui
