/*
 * Lists what is on the screen by walking the shown canvases, as painting does. `ShowingRects`
 * gathers the visits in drawing order with the fading worked into their opacity; `VisibleItems`
 * keeps those that draw or can be touched, and `FindVisible` picks by name. Nothing is cached, so
 * each call gives the state of that moment.
 */
#include "engine/ui/inspect.h"

#include "engine/scene/screen.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/walk.h"

namespace Drevolt {
namespace {

std::vector<Visit> ShowingRects() {
    std::vector<Visit> showing;
    Walk(GetService<Interface>().ShownCanvases(), [&](Visit& visit) {
        if (visit.Parts().fader)
            visit.opacity *= visit.Parts().fader->Opacity();
        // A stretch of nothing, such as an empty bar, still counts where it lies.
        const Rect bounds = visit.VisibleBounds();
        if (bounds.min.x <= bounds.max.x && bounds.min.y <= bounds.max.y)
            showing.push_back(visit);
        return true;
    });
    return showing;
}

bool IsCutByTheScreen(const Visit& visit) {
    // An edge may stick out by one unit before it counts as cut. Anything under a `ClipRect` is
    // exempt.
    const Rect bounds = visit.placement.ScreenBounds(), screen{Vec2{-1}, Screen::Size() + 1.0f};
    return !visit.rect->Self().GetInParents<ClipRect>() && bounds.Intersection(screen) != bounds;
}

bool IsTappable(const PointerHandler& handler) {
    const auto* control = dynamic_cast<const Control*>(&handler);
    return (!control || control->interactable) && GetService<Interface>().TouchPointOf(handler);
}

} // namespace

std::vector<InterfaceItem> VisibleItems() {
    std::vector<InterfaceItem> items;
    for (const Visit& visit : ShowingRects()) {
        const RectTransform::Parts& parts = visit.Parts();
        // A handler that has faded out is still listed, so opacity counts for drawing alone.
        const bool isDrawn = parts.graphic && parts.graphic->IsEnabled() && visit.opacity > 0;
        const bool isTouched = parts.handler && parts.handler->IsEnabled();
        if (!isDrawn && !isTouched)
            continue;
        InterfaceItem item{visit.rect->Self(), visit.placement.ScreenBounds()};
        item.tappable = isTouched && IsTappable(*parts.handler);
        if (const Label* label = isDrawn ? parts.graphic.As<Label>() : nullptr) {
            item.text = label->PlainText();
            item.clipped = !item.text.empty() && (label->IsClipped() || IsCutByTheScreen(visit));
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<Object*> FindVisible(std::string_view nameOrPath) {
    // The leading slash makes whole names match: "Ok" finds "Menu/Ok" but not "Menu/BookOk".
    // Testing the object's own name first spares building the path of those that cannot match.
    const std::string ending = "/" + std::string(nameOrPath);
    std::vector<Object*> found;
    for (const Visit& visit : ShowingRects())
        if (Object& object = visit.rect->Self();
            ending.ends_with(object.name) && ("/" + object.Path()).ends_with(ending))
            found.insert(found.begin(), &object);
    return found;
}

} // namespace Drevolt
