// Which control gets which finger or key.
#include "engine/ui/controls.h"
#include "engine/ui/input_field.h"
#include "engine/ui/interface.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/walk.h"

namespace Drevolt {
namespace {

constexpr float kSmallestTarget = 124; ///< 48 dp on a phone
constexpr float kDragThreshold = 18;
constexpr float kScrollPerNotch = 110;

PointerHandler* EnabledHandler(const Visit& visit) {
    PointerHandler* handler = visit.Parts().handler;
    return handler && handler->IsEnabled() ? handler : nullptr;
}

// An enabled handler blocks what lies beneath it even when its control is not interactable.
bool IsSolid(const Visit& visit) {
    const Graphic* graphic = visit.Parts().graphic;
    return EnabledHandler(visit) || (graphic && graphic->IsEnabled() && graphic->blocksTouches);
}

bool Covers(const Visit& visit, Vec2 position) {
    // The bounds account for clipping. The test in local coordinates is for a turned rect, which
    // does not fill its upright bounds.
    return visit.VisibleBounds().Contains(position) && visit.placement.rect.Contains(visit.placement.ToLocal(position));
}

// Grows only the sides that are too short: 60 by 200 becomes 124 by 200 about the same centre.
Rect Enlarged(const Rect& bounds) {
    const Vec2 half = glm::max(bounds.Size(), Vec2{kSmallestTarget}) / 2.0f;
    return {bounds.Center() - half, bounds.Center() + half};
}

bool AcceptsTouches(const PointerHandler& handler) {
    const auto* control = dynamic_cast<const Control*>(&handler);
    return !control || control->interactable;
}

// Climbs from the object to the nearest enabled handler, so a touch on a picture inside a button
// reaches the button. An object with a `Canvas` is the last one asked.
PointerHandler* HandlerOf(const Object* object) {
    for (; object; object = object->Get<Canvas>() ? nullptr : object->Parent())
        if (auto* handler = object->Get<PointerHandler>(); handler && handler->IsEnabled())
            return handler;
    return nullptr;
}

} // namespace

// The walk goes from the bottom to the top, so the last solid rect that covers the point wins, and
// it wipes out any near miss it lies over. A remaining near miss beats the hit unless that is
// itself a control: with a button from 70 to 130 on a panel, a touch at 135 hits the panel, but
// lies within the enlarged 38 to 162 and goes to the button.
Object* Interface::ObjectAt(Vec2 position) {
    Object* hit = nullptr;
    // A small control also takes the touches that just miss it, unless they land on another control.
    Object* nearMiss = nullptr;
    float missedBy = INFINITY;
    Walk(ShownCanvases(), [&](const Visit& visit) {
        if (!visit.clip.Contains(position))
            return false;
        if (!IsSolid(visit))
            return true;
        if (Covers(visit, position)) {
            hit = &visit.rect->Self();
            nearMiss = nullptr;
            missedBy = INFINITY;
        } else if (const auto* control = dynamic_cast<Control*>(EnabledHandler(visit));
                   control && control->interactable) {
            const Rect bounds = visit.VisibleBounds();
            const float distance = Distance(position, glm::clamp(position, bounds.min, bounds.max));
            if (!bounds.IsEmpty() && Enlarged(bounds).Contains(position) && distance < missedBy) {
                nearMiss = &control->Self();
                missedBy = distance;
            }
        }
        return true;
    });
    return nearMiss && !(hit && hit->Get<Control>()) ? nearMiss : hit;
}

PointerHandler* Interface::HandlerAt(Vec2 position) { return HandlerOf(ObjectAt(position)); }

std::optional<Vec2> Interface::TouchPointOf(const PointerHandler& handler) {
    if (!IsShown(handler.Self()))
        return std::nullopt;
    Rect bounds = RectOf(handler).ScreenBounds();
    for (const Object* around = &handler.Self(); around; around = around->Parent())
        if (around->Get<ClipRect>() || around->Get<Canvas>())
            bounds = bounds.Intersection(RectOf(*around).ScreenBounds());
    if (bounds.IsEmpty())
        return std::nullopt;
    // Tries the centre, then points a quarter in from each side. `HandlerAt` settles whether
    // something covers them; a handler that is free only elsewhere yields none.
    for (const Vec2 share : {Vec2{0.5f, 0.5f}, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.75f}, {0.5f, 0.25f}})
        if (const Vec2 point = bounds.min + bounds.Size() * share; HandlerAt(point) == &handler)
            return point;
    return std::nullopt;
}

bool Interface::IsHeld(const PointerHandler& handler) const {
    return std::ranges::any_of(fingers_, [&](const auto& entry) { return entry.second.handler.Get() == &handler; });
}

// Tests the pad's middle alone. What is drawn before the pad lies beneath it, so reaching the pad
// resets the answer. Touch controls do not count as cover and are skipped with their children.
bool Interface::IsUnderPanel(const TouchPad& pad) {
    const Vec2 middle = RectOf(pad).ScreenBounds().Center();
    bool covered = false;
    Walk(ShownCanvases(), [&](const Visit& visit) {
        const PointerHandler* handler = visit.Parts().handler;
        if (handler == &pad)
            covered = false;
        if (handler && handler->IsTouchControl())
            return false;
        covered = covered || (IsSolid(visit) && Covers(visit, middle));
        return true;
    });
    return covered;
}

// One steering pad that is shown and uncovered is enough for `View`. If all of them are hidden or
// covered the answer is `Panel`, and if there are none it is `Nothing`.
InputListener::Focus Interface::CurrentFocus() {
    if (editing)
        return Focus::Panel;
    Focus focus = Focus::Nothing;
    for (const TouchPad* pad : touchPads_) {
        if (!pad || !pad->steersView)
            continue;
        if (IsShown(pad->Self()) && !IsUnderPanel(*pad))
            return Focus::View;
        focus = Focus::Panel;
    }
    return focus;
}

// A name that no touch button carries may be pressed freely; otherwise at least one such button
// has to be usable.
bool Interface::KeyMayPress(std::string_view name) {
    bool onScreenTwin = false;
    for (const TouchButton* button : touchButtons_) {
        if (!button || button->ButtonName() != name)
            continue;
        if (button->IsEnabled() && button->interactable && IsShown(button->Self()))
            return true;
        onScreenTwin = true;
    }
    return !onScreenTwin;
}

void Interface::Handle(const InputEvent& event, bool isKeyRepeat) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::FingerDown: FingerDown(event.finger, event.position); break;
    case Kind::FingerMove: FingerMove(event.finger, event.position); break;
    case Kind::FingerUp: FingerUp(event.finger, event.position); break;
    case Kind::MouseMove: hovered_ = HandlerAt(event.position); break;
    case Kind::Wheel: Wheel(event.position, event.delta.y); break;
    case Kind::KeyDown: KeyDown(event.text, isKeyRepeat); break;
    case Kind::KeyUp: break;
    case Kind::Text:
        if (editing)
            editing->Type(event.text);
        break;
    // The lifts may never arrive once focus is gone, so the fingers are released here, without
    // clicks.
    case Kind::FocusLost:
        for (auto& [id, finger] : fingers_)
            Cancel(id, finger);
        fingers_.clear();
        break;
    }
}

void Interface::FingerDown(int id, Vec2 position) {
    Finger& finger = fingers_[id];
    Cancel(id, finger);
    // Looked up before editing ends, as listeners of `editEnded` may change the interface; the
    // `Ref` is tested again afterwards in case the handler is gone.
    const Ref<PointerHandler> handler = HandlerAt(position);
    if (editing && handler.Get() != editing.Get())
        editing->EndEditing();
    // A handler serves one finger at a time. A further finger is tracked without a handler, so it
    // does nothing until it is lifted.
    finger = {handler && !IsHeld(*handler) ? handler : nullptr, position, position};
    if (finger.handler && AcceptsTouches(*finger.handler))
        finger.handler->OnPointerDown({id, position});
}

void Interface::FingerMove(int id, Vec2 position) {
    const auto found = fingers_.find(id);
    if (found == fingers_.end() || found->second.position == position)
        return;
    Finger& finger = found->second;
    const PointerEvent event{id, position, position - finger.position};
    finger.position = position;
    // Offered before the drag is delivered, so a view that takes over gets this very move.
    OfferToScrollView(id, finger);
    if (!finger.handler || !AcceptsTouches(*finger.handler))
        return;
    finger.handler->OnDrag(event);
    if (finger.handler.As<TouchButton>())
        SwipeIn(event);
}

void Interface::FingerUp(int id, Vec2 position) {
    // Delivers the last stretch, which may still hand the finger to a scroll view and so cost the
    // button its click.
    FingerMove(id, position);
    // Taken out of the map before the callbacks, so `IsHeld` no longer counts this finger in them.
    const auto lifted = fingers_.extract(id);
    const Ref<PointerHandler> handler = lifted ? lifted.mapped().handler : nullptr;
    if (!handler)
        return;
    handler->OnPointerUp({id, position});
    if (handler && AcceptsTouches(*handler) && HandlerAt(position) == handler.Get())
        handler->OnClick();
}

// The handler is cleared before it is told, so a second cancel from within the call does nothing.
void Interface::Cancel(int id, Finger& finger) {
    if (PointerHandler* handler = std::exchange(finger.handler, nullptr))
        handler->OnPointerUp({id, finger.position});
}

void Interface::OfferToScrollView(int id, Finger& finger) {
    if (!finger.handler || !(finger.handler->YieldsToScrolling() || !AcceptsTouches(*finger.handler)))
        return;
    ScrollView* view = finger.handler->Self().GetInParents<ScrollView>();
    // Measured from where the finger came down, along the view's axis only: in a vertical view a
    // travel of (40, 10) stays with the button, while (40, 20) goes to the view.
    if (!view || IsHeld(*view) || std::abs((finger.position - finger.start)[view->horizontal ? 0 : 1]) < kDragThreshold)
        return;
    Cancel(id, finger);
    finger.handler = view;
    view->OnPointerDown({id, finger.position});
}

// The button keeps the finger; the pads under it get the same drag, so one finger can hold a
// button and move a pad.
void Interface::SwipeIn(const PointerEvent& event) {
    for (TouchPad* pad : touchPads_)
        if (pad && pad->swipeIn && IsShown(pad->Self()) && RectOf(*pad).ScreenBounds().Contains(event.position))
            pad->OnDrag(event);
}

void Interface::Wheel(Vec2 position, float notches) {
    const Object* under = input_.IsPointerCaptured() ? nullptr : ObjectAt(position);
    if (ScrollView* view = under ? under->GetInParents<ScrollView>() : nullptr)
        view->ScrollBy(-notches * kScrollPerNotch);
}

void Interface::KeyDown(const std::string& key, bool isRepeat) {
    if (editing)
        return editing->PressKey(key);
    // A button without a shortcut holds an empty string, which an empty key would match.
    if (isRepeat || key.empty())
        return;
    // Gathered in drawing order and tried from the end, so the topmost comes first. `OnClick` may
    // change the scene and therefore runs after the walk. A button that is covered or not
    // interactable leaves the key to the next.
    std::vector<Button*> candidates;
    Walk(ShownCanvases(), [&](const Visit& visit) {
        if (auto* button = dynamic_cast<Button*>(EnabledHandler(visit)); button && button->shortcut == key)
            candidates.push_back(button);
        return true;
    });
    for (auto button = candidates.rbegin(); button != candidates.rend(); ++button)
        if ((*button)->interactable && TouchPointOf(**button))
            return (*button)->OnClick();
}

} // namespace Drevolt
