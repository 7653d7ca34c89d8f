// The root of a screen, and the components that change how a whole branch of it is shown.
#pragma once

#include "engine/ui/rect_transform.h"

namespace Drevolt {

/// Covers the screen wherever its object hangs, even under another canvas. While it is disabled its contents are
/// neither drawn nor touched, but their objects stay active.
class Canvas final : public Component {
public:
    Canvas() { WakeEarly(); }

    int sortingOrder = 0; ///< higher is on top; of two equals, the one created later
    /// While it is shown, the canvases under it are neither drawn nor touched: a screen that nothing shows through.
    bool hidesLower = false;

private:
    void OnCreate() override;
};

/// Cuts what is under it off at its own rect.
class ClipRect final : public Component {};

/// Makes its object and everything under it translucent.
class Fader final : public Component {
public:
    float opacity = 1;
    float withPointer = 1;  ///< a factor while fingers or the mouse's pointer are in use
    float withKeyboard = 1; ///< a factor while the pointer is captured

    float Opacity() const;
};

} // namespace Drevolt
