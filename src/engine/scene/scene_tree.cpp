/*
 * Owns the objects through one map, while the root and child lists hold plain pointers into it.
 * Components pass from `Enlist` through `RunStarts`, which calls `OnStart`, into the hook lists
 * that `RunHooks` walks. Destruction is queued by `Doom` and carried out by `DestroyDoomed`, which
 * first retires components, running their hooks, and then frees memory. The queues hold `Ref`s, so
 * an entry destroyed while it waits reads as null and is skipped.
 */
#include "engine/scene/scene_tree.h"

namespace Drevolt {

Object& SceneTree::Create(std::string name, Object* parent, bool held) {
    std::unique_ptr<Object> owned(new Object(std::move(name))); // the constructor is private
    Object& object = *owned;
    objects_.emplace(&object, std::move(owned));
    object.parent_ = parent;
    object.Siblings().push_back(&object);
    object.held_ = held || (buildingScene_ && !parent);
    // A child of a held root starts inactive too, because it takes its parent's `active_`.
    object.active_ = !object.held_ && (!parent || parent->active_);
    if (object.held_ && !held)
        heldByScene_.push_back(object);
    return object;
}

void SceneTree::Release(Object& object) {
    if (buildingScene_) {
        heldByScene_.push_back(object);
        return;
    }
    object.held_ = false;
    object.RefreshActive();
}

Object& SceneTree::CreateInert(std::string name) {
    Object& object = Create(std::move(name), nullptr, true);
    // `Create` has just appended the parentless object to `roots`, so the last entry is this one.
    roots.pop_back();
    inertRoots_.push_back(&object);
    return object;
}

void SceneTree::FreeInert(Object& root) {
    if (std::erase(inertRoots_, &root) > 0) // else it is being freed, and has let go of its own template
        Free(root);
}

void SceneTree::BuildScene(const std::function<void()>& build) {
    buildingScene_ = true;
    build();
    buildingScene_ = false;
    for (Object* object : std::exchange(heldByScene_, {}))
        object->held_ = false;
    // Activity is spread over all roots before any component is refreshed, so the first hooks to
    // run already see the whole scene active.
    Refs<Component> changed;
    for (Object* root : roots)
        root->SpreadActive(true, changed);
    Refresh(changed);
}

void SceneTree::Refresh(const Refs<Component>& changed) {
    for (const bool early : {true, false})
        for (Component* component : changed)
            if (component && component->early_ == early)
                component->RefreshRunning();
}

void SceneTree::Enlist(Component& component) {
    if (!component.started_) {
        starting_.push_back(component);
        return;
    }
    for (HookList* list : {&physicsStep_, &frame_, &lateFrame_}) {
        // `listedHooks_` keeps a component that is enabled again from entering a list twice and
        // running twice a frame.
        if ((component.listedHooks_ | component.unusedHooks_) & list->bit)
            continue;
        component.listedHooks_ |= list->bit;
        list->components.push_back(component);
    }
}

void SceneTree::RunStarts() {
    // `OnStart` may enable further components; they land in the emptied queue and start in the
    // next round, before any hook runs.
    while (!starting_.empty()) {
        for (Component* component : std::exchange(starting_, {})) {
            if (!component || !component->running_ || component->started_)
                continue;
            // Set before the call, so that an `Enlist` during `OnStart` goes to the hook lists and
            // not back into this queue.
            component->started_ = true;
            component->OnStart();
            Enlist(*component);
        }
    }
}

void SceneTree::RunPhysicsStepHooks() { RunHooks(physicsStep_); }
void SceneTree::RunFrameHooks() { RunHooks(frame_); }
void SceneTree::RunLateFrameHooks() { RunHooks(lateFrame_); }

void SceneTree::RunHooks(HookList& list) {
    RunStarts();
    // By index: a hook that enables a component appends to the list.
    for (std::size_t i = 0, count = list.components.size(); i < count; ++i)
        if (Component* component = list.components[i]; component && component->running_)
            (component->*list.hook)();
    // Entries are dropped only after the walk, which keeps its indices valid. Clearing the bit
    // lets `Enlist` add the component again later.
    std::erase_if(list.components, [&](Component* component) {
        if (component && component->running_ && !(component->unusedHooks_ & list.bit))
            return false;
        if (component)
            component->listedHooks_ &= ~list.bit;
        return true;
    });
}

void SceneTree::Retire(Component& component) {
    // A component can be doomed itself and also sit in a doomed tree, so a second call must do
    // nothing.
    if (component.destroyed_)
        return;
    component.SetEnabled(false);
    component.destroyed_ = true;
    if (component.created_)
        component.OnDestroy();
    component.StopRoutines();
    component.CancelInvokes();
}

void SceneTree::DestroyDoomed() {
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        for (Component* component : std::exchange(doomedComponents_, {})) {
            if (!component)
                continue;
            Retire(*component);
            Object& object = component->Self();
            std::erase(object.moveWatchers_, component);
            // References go null before the destructor runs, and the component is moved out of the
            // vector first, so its destructor meets a list that no longer contains it.
            component->Expire();
            const auto slot = std::ranges::find(object.components_, component, &std::unique_ptr<Component>::get);
            const auto owned = std::move(*slot);
            object.components_.erase(slot);
        }
        // Every hook of the batch runs before any of it is freed, so the hooks can still see one another.
        const Refs<Object> batch = std::exchange(doomedObjects_, {});
        for (Object* object : batch)
            if (object)
                object->SetActive(false);
        for (Object* object : batch)
            if (object)
                for (Component* component : object->AllInTree<Component>(Search::All))
                    Retire(*component);
        for (Object* object : batch) {
            // Tested again for each entry: a doomed child of a doomed parent may have been freed
            // with it.
            if (object) {
                std::erase(object->Siblings(), object);
                Free(*object);
            }
        }
    }
}

// Runs no `OnDestroy`, so objects from a scene must be retired first. Children go before their
// parent, and the final erase ends the lifetime of `object`.
void SceneTree::Free(Object& object) {
    for (Object* child : std::exchange(object.children_, {}))
        Free(*child);
    object.moveWatchers_.clear();
    while (!object.components_.empty()) {
        const auto component = std::move(object.components_.back());
        object.components_.pop_back();
        component->Expire();
    }
    objects_.erase(&object);
}

void SceneTree::DestroyRoots(bool persistentToo) {
    // Again and again, since a hook may leave new objects behind.
    do {
        DestroyDoomed();
        for (Object* root : roots)
            if (persistentToo || !root->persistent_)
                root->Destroy();
    } while (!doomedObjects_.empty());
}

void SceneTree::DestroyScene() { DestroyRoots(false); }

void SceneTree::DestroyEverything() {
    DestroyRoots(false);
    DestroyRoots(true);
    // Reads the list afresh each time, since freeing one root may free another and shorten it.
    while (!inertRoots_.empty())
        FreeInert(*inertRoots_.back());
}

} // namespace Drevolt
