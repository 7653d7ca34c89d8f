/*
 * Keeps the canvases and touch controls, hooks itself up to input and to the overlay, and draws
 * when the overlay is filled. In the layout phase `Run` lets go of fingers, editing and hover
 * whose objects are no longer shown. `ShownCanvases` gives the order and selection that painting
 * and hit testing share, so what is drawn on top is also what a finger meets first.
 */
#include "engine/ui/interface.h"

#include "engine/render/overlay.h"
#include "engine/ui/input_field.h"
#include "engine/ui/paint/painter.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/walk.h"

namespace Drevolt {
namespace {

// A ref whose object is gone stays in its list as null until the next cleaning, so loops over the
// touch lists test each one.
template <class T> void DropDead(Refs<T>& refs) {
    std::erase_if(refs, [](const Ref<T>& ref) { return !ref; });
}

void ShowState(const Control& control, Visit& visit) {
    visit.control = &control;
    if (!control.interactable) {
        visit.opacity *= control.disabledOpacity;
    } else if (control.pressedScale != 1 && control.IsPressed()) {
        Placement& placement = visit.placement;
        // Shrinks about the centre, and needs the axes still unscaled: with the centre at x = 50
        // and a scale of 0.9 the origin moves by 5, and 5 + 45 is 50 again.
        placement.origin = placement.ToScreen(placement.rect.Center() * (1 - control.pressedScale));
        placement.xAxis *= control.pressedScale;
        placement.yAxis *= control.pressedScale;
    }
}

} // namespace

Interface::Interface() : input_(GetService<InputSystem>()) {
    input_.listener = this;
    GetService<Overlay>().fill.Subscribe(this, [this](Overlay& overlay) { Paint(overlay); });
}

// Otherwise the input system would be left with a destroyed listener.
Interface::~Interface() { input_.listener = nullptr; }

void Interface::AddTouchButton(TouchButton& button) {
    DropDead(touchButtons_);
    touchButtons_.push_back(button);
}

void Interface::AddTouchPad(TouchPad& pad) {
    DropDead(touchPads_);
    touchPads_.push_back(pad);
}

std::vector<const Canvas*> Interface::ShownCanvases() {
    DropDead(canvases_);
    std::vector<const Canvas*> shown;
    for (const Canvas* canvas : canvases_)
        if (canvas->IsRunning())
            shown.push_back(canvas);
    std::ranges::stable_sort(shown, {}, &Canvas::sortingOrder);
    const auto topCover = std::ranges::find_if(shown.rbegin(), shown.rend(), &Canvas::hidesLower);
    // `base()` is one past the topmost cover, so `prev` gives the cover itself: of orders 0, 5 and
    // 10, a cover at 5 leaves 5 and 10.
    if (topCover != shown.rend())
        shown.erase(shown.begin(), std::prev(topCover.base()));
    return shown;
}

bool Interface::IsShown(const Object& object) {
    const Canvas* canvas = object.IsActive() ? object.GetInParents<Canvas>() : nullptr;
    return canvas && canvas->IsRunning();
}

void Interface::Run(Phase phase) {
    if (phase != Phase::Layout)
        return;
    // A cancelled finger stays in the map without a handler, so its later moves and its lift do
    // nothing.
    for (auto& [id, finger] : fingers_)
        if (finger.handler && !(finger.handler->IsEnabled() && IsShown(finger.handler->Self())))
            Cancel(id, finger);
    if (editing && !IsShown(editing->Self()))
        editing->EndEditing();
    if (hovered_ && (input_.IsPointerCaptured() || !IsShown(hovered_->Self())))
        hovered_ = nullptr;
}

void Interface::Paint(Overlay& overlay) {
    atlas_.BeginFrame();
    Painter painter(overlay, atlas_);
    Walk(ShownCanvases(), [&](Visit& visit) {
        const RectTransform::Parts& parts = visit.Parts();
        if (parts.fader)
            visit.opacity *= parts.fader->Opacity();
        if (const Control* control = parts.handler.As<Control>(); control && control->IsEnabled())
            ShowState(*control, visit);
        // Opacity and clip hold for the children too, so the whole branch is skipped. A graphic
        // whose own bounds are out of view does not stop its children.
        if (visit.opacity <= 0 || visit.clip.IsEmpty())
            return false;
        if (const Graphic* graphic = parts.graphic;
            graphic && graphic->IsEnabled() && !visit.VisibleBounds().IsEmpty()) {
            const bool isTarget = visit.control && visit.control->target.Get() == graphic;
            const Color tint = isTarget ? visit.control->Tint() : kWhite;
            painter.SetClip(visit.clip);
            graphic->Paint(painter, visit.placement, tint.WithAlpha(Clamp01(tint.a) * visit.opacity));
        }
        return true;
    });
}

} // namespace Drevolt
