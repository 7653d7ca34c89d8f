// Fingers, keys and the mouse. Everything is posted as the events that a real device would send.
#include <thread>

#include <fmt/format.h>

#include "drive/driver.h"
#include "engine/input/input.h"
#include "engine/platform/fatal_errors.h"
#include "engine/scene/screen.h"
#include "engine/ui/inspect.h"
#include "engine/ui/interface.h"
#include "services/host_activity.h"

namespace Drevolt {
namespace {

constexpr int kDragFrames = 10;
constexpr int kRestFrames = 20; ///< before a dragging finger lifts, so that a list is not flung

std::optional<Vec2> PointOn(const Object& object) {
    Interface& interface = GetService<Interface>();
    if (const auto* handler = object.Get<PointerHandler>())
        if (const std::optional<Vec2> point = interface.TouchPointOf(*handler))
            return point;
    // A list is touched through its items, and a button through its label.
    const Vec2 middle = RectOf(object).ScreenBounds().Center();
    const Object* hit = interface.ObjectAt(middle);
    const bool reaches = hit && (hit->IsInside(object) || (object.IsInside(*hit) && hit->Get<PointerHandler>()));
    return reaches ? std::optional(middle) : std::nullopt;
}

Vec2 PointOn(const std::string& name) {
    std::vector<Object*> candidates = FindVisible(name);
    std::stable_partition(candidates.begin(), candidates.end(),
                          [](const Object* object) { return object->Get<PointerHandler>(); });
    for (const Object* object : candidates)
        if (const std::optional<Vec2> point = PointOn(*object))
            return *point;
    throw CommandError(fmt::format("\"{}\" is {}", name, candidates.empty() ? "not visible" : "covered"));
}

/// The fingers that are down, by the name of what each was put on. Every action takes at least a frame.
class Hands {
public:
    explicit Hands(Driver& driver) : driver_(driver) {}

    void Hold(const std::string& name) {
        if (fingers_.contains(name))
            throw CommandError(fmt::format("\"{}\" is already held", name));
        const Finger finger{nextId_++, PointOn(name)};
        fingers_[name] = finger;
        Send(InputEvent::FingerDown(finger.id, finger.position));
    }

    void Release(const std::string& name) {
        const auto held = fingers_.extract(name);
        if (!held)
            throw CommandError(fmt::format("\"{}\" is not held", name));
        Send(InputEvent::FingerUp(held.mapped().id, held.mapped().position));
    }

    /// A finger that already holds `name` moves and stays down.
    void Drag(const std::string& name, Vec2 distance) {
        const bool wasHeld = fingers_.contains(name);
        if (!wasHeld)
            Hold(name);
        Finger& finger = fingers_[name];
        const Vec2 start = finger.position;
        for (int frame = 1; frame <= kDragFrames; ++frame) {
            finger.position = start + distance * (float(frame) / kDragFrames);
            Send(InputEvent::FingerMove(finger.id, finger.position));
        }
        if (!wasHeld) {
            driver_.Wait(kRestFrames * Driver::kFrame);
            Release(name);
        }
    }

    void MoveMouse(Vec2 distance) {
        mouse_ = glm::clamp(mouse_ + distance, Vec2{}, Screen::Size());
        Send(InputEvent::MouseMove(mouse_, distance));
    }

    void Send(InputEvent event) {
        Input::Post(std::move(event));
        driver_.Step();
    }

private:
    struct Finger {
        int id = 0;
        Vec2 position;
    };

    Driver& driver_;
    std::map<std::string, Finger> fingers_;
    int nextId_ = 0;
    Vec2 mouse_ = Screen::kDesignSize / 2.0f;
};

Vec2 ReadDistance(Arguments& arguments) { return Vec2{arguments.Number(), arguments.Number()}; }

Answer ListItems(Arguments&) {
    std::vector<Answer> items;
    for (const InterfaceItem& item : VisibleItems()) {
        const Vec2 corner = glm::round(item.rect.min), size = glm::round(item.rect.Size());
        items.push_back(Answer()
                            .Add("path", item.object->Path())
                            .Add("rect", std::vector{corner.x, corner.y, size.x, size.y})
                            .Add("text", item.text)
                            .Add("tappable", item.tappable)
                            .Add("clipped", item.clipped));
    }
    return Answer().Add("items", items);
}

} // namespace

void AddInterfaceCommands(Driver& driver) {
    const auto add = [&driver, hands = std::make_shared<Hands>(driver)](const char* name, auto action) {
        driver.AddCommand(name, [hands, action](Arguments& arguments) {
            action(*hands, arguments);
            return Answer();
        });
    };
    add("hold", [](Hands& hands, Arguments& arguments) { hands.Hold(arguments.Word()); });
    add("release", [](Hands& hands, Arguments& arguments) { hands.Release(arguments.Word()); });
    add("tap", [](Hands& hands, Arguments& arguments) {
        const std::string name = arguments.Word();
        hands.Hold(name);
        hands.Release(name);
    });
    add("drag", [](Hands& hands, Arguments& arguments) {
        const std::string name = arguments.Word();
        hands.Drag(name, ReadDistance(arguments));
    });
    add("keydown", [](Hands& hands, Arguments& arguments) { hands.Send(InputEvent::KeyDown(arguments.Word())); });
    add("keyup", [](Hands& hands, Arguments& arguments) { hands.Send(InputEvent::KeyUp(arguments.Word())); });
    add("key", [](Hands& hands, Arguments& arguments) {
        const std::string key = arguments.Word();
        hands.Send(InputEvent::KeyDown(key));
        hands.Send(InputEvent::KeyUp(key));
    });
    add("type", [](Hands& hands, Arguments& arguments) { hands.Send(InputEvent::Typed(arguments.Rest())); });
    add("mouse", [](Hands& hands, Arguments& arguments) { hands.MoveMouse(ReadDistance(arguments)); });

    // The host app's part: it calls from a thread of its own, and the call lands in the next frame.
    driver.AddCommand("host", [&driver](Arguments& arguments) {
        std::string object = arguments.Word(), method = arguments.Word(), text = arguments.Rest();
        std::thread([&] {
            FatalErrors::GuardThisThread();
            HostActivity::CallGame(std::move(object), std::move(method), std::move(text));
        }).join();
        driver.Step();
        return Answer();
    });
    driver.AddCommand("ui", ListItems);
    driver.AddCommand("until visible", [&driver](Arguments& arguments) {
        const std::string name = arguments.Word();
        driver.Until([&] { return !FindVisible(name).empty(); }, arguments.NumberOr(Driver::kDefaultPatience), name);
        return Answer();
    });
}

} // namespace Drevolt
