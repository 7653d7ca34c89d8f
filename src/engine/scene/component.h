// The base of every behaviour. docs/architecture.md gives the order in which the hooks run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"

namespace Drevolt {

struct Invocation;

class Component : public Referable {
public:
    /// The object that carries this component. Not available in a constructor.
    Object& Self() const { return *object_; }
    Vec3 Position() const { return object_->Position(); }
    Quat Rotation() const { return object_->Rotation(); }
    Vec3 Forward() const { return object_->Forward(); }
    template <class T> T* Get() const { return object_->Get<T>(); }

    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }
    /// Between `OnEnable` and `OnDisable`: enabled, on an active object.
    bool IsRunning() const { return running_; }
    /// Takes this component off its object at the end of the frame.
    void Remove();

    /// Runs the routine to its first wait. On an inactive object it never runs.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutines();

    /// Calls `call` after `delay` seconds of game time, even if the object is inactive by then.
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvokes();
    bool IsInvoking(std::string_view name) const;

protected:
    /// For the engine's own components (bodies, colliders, renderers): they are created and enabled before the others
    /// of a tree, so that a game component's `OnCreate` finds them working. Call it in the constructor.
    void WakeEarly() { early_ = true; }
    /// Asks for `OnMoved`. Call it once, in `OnCreate`.
    void WatchMoves();

private:
    friend class Object;
    friend class SceneTree;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // A component that does not override one of these three is dropped from its list after the first call.
    virtual void OnPhysicsStep() { unusedHooks_ |= kPhysicsHook; }
    virtual void OnFrame() { unusedHooks_ |= kFrameHook; }
    virtual void OnLateFrame() { unusedHooks_ |= kLateFrameHook; }
    virtual void OnContact(const Contact&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// The world pose has changed since it was last read; no further call comes until it is read again. Only take
    /// note here: do not read or move any transform.
    virtual void OnMoved() {}
    virtual void OnLayerChanged() {}
    /// This object or one of its ancestors got another parent or sibling index.
    virtual void OnAncestorsChanged() {}

    void RefreshRunning();

    static constexpr std::uint8_t kPhysicsHook = 1, kFrameHook = 2, kLateFrameHook = 4;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool early_ = false;
    bool created_ = false;
    bool running_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    std::uint8_t unusedHooks_ = 0;
    std::uint8_t listedHooks_ = 0;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<Invocation>> invocations_;
};

} // namespace Drevolt
