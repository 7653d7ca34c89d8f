// The engine's side of the objects: who owns them, which hooks are due, and what is waiting to be destroyed.
#pragma once

#include <unordered_map>

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Drevolt {

class SceneTree : public Service {
public:
    /// An object under construction is `held`: inactive until `Release`.
    Object& Create(std::string name, Object* parent, bool held);
    void Release(Object& object);
    /// A held object that is in no scene.
    Object& CreateInert(std::string name);
    void FreeInert(Object& root);
    /// Holds every root that `build` makes, then wakes them all together.
    void BuildScene(const std::function<void()>& build);

    /// Brings components in line with their objects' new activity, the engine's own first.
    static void Refresh(const Refs<Component>& changed);
    /// Signs a running component up for its start or its frame hooks.
    void Enlist(Component& component);
    void RunStarts();
    void RunPhysicsStepHooks();
    void RunFrameHooks();
    void RunLateFrameHooks();

    void Doom(Object& object) { doomedObjects_.push_back(object); }
    void Doom(Component& component) { doomedComponents_.push_back(component); }
    void DestroyDoomed();
    void DestroyScene();
    void DestroyEverything();

    int ObjectCount() const { return int(objects_.size()); }

    std::vector<Object*> roots;

private:
    struct HookList {
        std::uint8_t bit;
        void (Component::*hook)();
        Refs<Component> components;
    };

    void RunHooks(HookList& list);
    void DestroyRoots(bool persistentToo);
    void Free(Object& object);
    static void Retire(Component& component);

    std::unordered_map<const Object*, std::unique_ptr<Object>> objects_;
    std::vector<Object*> inertRoots_;
    bool buildingScene_ = false;
    Refs<Object> heldByScene_;
    Refs<Component> starting_;
    HookList physicsStep_{Component::kPhysicsHook, &Component::OnPhysicsStep};
    HookList frame_{Component::kFrameHook, &Component::OnFrame};
    HookList lateFrame_{Component::kLateFrameHook, &Component::OnLateFrame};
    Refs<Object> doomedObjects_;
    Refs<Component> doomedComponents_;
};

} // namespace Drevolt
