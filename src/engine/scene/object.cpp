/*
 * Keeps the tree of objects: their parents, whether they are active and where they stand in the
 * world. Setters change the local pose and mark the object and all below it as stale; the world
 * pose is then worked out from the parent's when it is needed. A change of activity first settles
 * the flags down the tree, and only then are the components refreshed. Creation, destruction and
 * the list of roots belong to the `SceneTree` service.
 */
#include "engine/scene/object.h"

#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"

namespace Drevolt {
namespace {

SceneTree& Tree() { return GetService<SceneTree>(); }

// An axis of 0 gives 0 instead of infinity: (2, 0, 4) becomes (0.5, 0, 0.25). Points and scales
// brought into a flattened parent thus stay finite.
Vec3 Reciprocal(Vec3 scale) {
    const auto one = [](float axis) { return axis == 0 ? 0 : 1 / axis; };
    return {one(scale.x), one(scale.y), one(scale.z)};
}

// Searches depth first. An inactive object is passed over together with everything below it.
Object* FindActive(const std::vector<Object*>& objects, std::string_view name) {
    for (Object* object : objects) {
        if (!object->IsActive())
            continue;
        if (Object* found = object->name == name ? object : FindActive(object->Children(), name))
            return found;
    }
    return nullptr;
}

// Matches names as prefixes instead of splitting the path, so a name may itself contain a slash.
// For "Arm/Hand", an object "Arm" leaves "/Hand" and its children are searched for "Hand", while
// "Ar" leaves "m/Hand" and is passed over. If one of several siblings with the same name leads
// nowhere, the next is tried. Inactive objects are found too.
Object* FindByPath(const std::vector<Object*>& objects, std::string_view path) {
    for (Object* object : objects) {
        if (!path.starts_with(object->name))
            continue;
        const std::string_view rest = path.substr(object->name.size());
        if (rest.empty())
            return object;
        if (Object* found = rest[0] == '/' ? FindByPath(object->Children(), rest.substr(1)) : nullptr)
            return found;
    }
    return nullptr;
}

} // namespace

Object::Object(std::string objectName) : name(std::move(objectName)) {}
Object::~Object() = default;

Object& Object::Create(std::string name) { return Tree().Create(std::move(name), nullptr, false); }

Object& Object::AddChild(std::string childName, Vec3 localPosition, Quat localRotation) {
    Object& child = Tree().Create(std::move(childName), this, false);
    child.layer_ = layer_;
    child.local_.position = localPosition;
    child.local_.rotation = localRotation;
    return child;
}

void Object::Destroy() {
    // Only the first call reaches the tree; later ones do nothing.
    if (!std::exchange(doomed_, true))
        Tree().Doom(*this);
}

void Object::DestroyAfter(float seconds) {
    // An empty tween serves as the timer.
    Tween::Run(this, seconds, [](float) {}).OnComplete([this] { Destroy(); });
}

void Object::KeepAcrossScenes() { Root().persistent_ = true; }

void Object::SetLayer(int layer) {
    if (std::exchange(layer_, layer) == layer)
        return;
    for (const auto& component : components_)
        if (component->created_)
            component->OnLayerChanged();
}

void Object::SetLayerOfTree(int layer) {
    SetLayer(layer);
    for (Object* child : children_)
        child->SetLayerOfTree(layer);
}

void Object::SetActive(bool active) {
    if (std::exchange(activeSelf_, active) != active)
        RefreshActive();
}

void Object::RefreshActive() {
    Refs<Component> changed;
    // All flags of the tree are settled before any component is refreshed, so a hook that asks
    // about another object here sees its final state.
    SpreadActive(!parent_ || parent_->active_, changed);
    SceneTree::Refresh(changed);
}

void Object::SpreadActive(bool parentActive, Refs<Component>& changed) {
    const bool active = parentActive && activeSelf_ && !held_;
    // What lies below depends on this object only through `active_`, so the walk can end where
    // that stays the same. Activating a parent does not reach the children of a child that is
    // itself switched off.
    if (std::exchange(active_, active) == active)
        return;
    for (const auto& component : components_) {
        if (!active)
            component->StopRoutines();
        changed.push_back(component.get());
    }
    for (Object* child : children_)
        child->SpreadActive(active, changed);
}

void Object::Attach(std::unique_ptr<Component> component) {
    // The reference is to the component, not to its place in the list, so it holds even if
    // `OnCreate` attaches more. `object_` must be set first, as `RefreshRunning` reads it at once.
    Component& added = *components_.emplace_back(std::move(component));
    added.object_ = this;
    added.RefreshRunning();
}

void Object::SendContact(const Contact& contact) {
    // Goes by index up to the count at the start: a hook may attach components, which can move the
    // list's storage, and those new ones do not get this contact.
    for (std::size_t i = 0, count = components_.size(); i < count; ++i)
        if (components_[i]->created_)
            components_[i]->OnContact(contact);
}

Object& Object::Root() { return parent_ ? parent_->Root() : *this; }
std::vector<Object*>& Object::Siblings() const { return parent_ ? parent_->children_ : Tree().roots; }

bool Object::IsInside(const Object& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsInside(ancestor));
}

void Object::SetParent(Object* parent, Keep keep) {
    // A parent from inside this object's own tree, or the object itself, is silently refused: it
    // would close a loop, and the recursive walks would never end.
    if (parent == parent_ || (parent && parent->IsInside(*this)))
        return;
    // A copy, taken while the old parent still counts; the pose is worked out anew further down.
    const Pose before = InWorld();
    // `Siblings` follows `parent_`, so it gives the old list here and the new one after the
    // assignment. The order of these three lines matters.
    std::erase(Siblings(), this);
    parent_ = parent;
    Siblings().push_back(this);
    MarkMoved();
    if (keep == Keep::WorldPose) {
        // A world scale of 2 under a parent of scale 4 becomes a local 0.5. It is written directly
        // because `MarkMoved` has just run.
        local_.scale = parent ? before.scale * Reciprocal(parent->Scale()) : before.scale;
        SetPose(before.position, before.rotation);
    }
    AnnounceNewAncestors();
    RefreshActive();
}

void Object::AnnounceNewAncestors() {
    for (Component* component : AllInTree<Component>(Search::All))
        if (component->created_)
            component->OnAncestorsChanged();
}

int Object::SiblingIndex() const { return int(std::ranges::find(Siblings(), this) - Siblings().begin()); }

void Object::SetSiblingIndex(int index) {
    std::vector<Object*>& siblings = Siblings();
    std::erase(siblings, this);
    // The index counts places after the object has been taken out. Moving A to 2 in A, B, C gives
    // B, C, A, and so does any larger index.
    siblings.insert(siblings.begin() + std::clamp(index, 0, int(siblings.size())), this);
    AnnounceNewAncestors();
}

Object* Object::Find(std::string_view path) const { return FindByPath(children_, path); }

Object* Object::FindDeep(std::string_view descendantName) const {
    for (Object* child : children_)
        if (Object* found = child->name == descendantName ? child : child->FindDeep(descendantName))
            return found;
    return nullptr;
}

std::string Object::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

void Object::RefreshWorldPose() const {
    stale_ = false;
    if (!parent_) {
        world_ = local_;
        return;
    }
    // Asking the parent brings its own pose up to date first, on up the tree as far as needed.
    const Pose& base = parent_->InWorld();
    // With a parent at (10, 0, 0) of scale 2 and no rotation, a local (1, 0, 0) lands at (12, 0,
    // 0). Scales are multiplied axis by axis, so a turned child of an unevenly scaled parent is
    // not sheared.
    world_.position = base.position + base.rotation * (base.scale * local_.position);
    world_.rotation = base.rotation * local_.rotation;
    world_.scale = base.scale * local_.scale;
}

void Object::MarkMoved() {
    // Everything below a stale object is stale as well, since a child's pose can be refreshed only
    // by reading its parent's. The walk may therefore stop here, and many moves between two reads
    // cost one walk.
    if (std::exchange(stale_, true))
        return;
    for (Component* watcher : moveWatchers_)
        watcher->OnMoved();
    for (Object* child : children_)
        child->MarkMoved();
}

void Object::SetLocalPosition(Vec3 position) { SetLocalPose(position, local_.rotation); }
void Object::SetLocalRotation(Quat rotation) { SetLocalPose(local_.position, rotation); }

void Object::SetLocalPose(Vec3 position, Quat rotation) {
    if (position == local_.position && rotation == local_.rotation)
        return;
    local_.position = position;
    local_.rotation = rotation;
    MarkMoved();
}

void Object::SetLocalScale(Vec3 scale) {
    if (std::exchange(local_.scale, scale) != scale)
        MarkMoved();
}

void Object::SetPosition(Vec3 position) { SetLocalPosition(parent_ ? parent_->PointToLocal(position) : position); }

void Object::SetRotation(Quat rotation) {
    // Normalized so that rounding errors do not build up over repeated turns.
    SetLocalRotation(glm::normalize(parent_ ? Inverse(parent_->Rotation()) * rotation : rotation));
}

void Object::SetPose(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Object::PointToWorld(Vec3 local) const {
    const Pose& pose = InWorld();
    return pose.position + pose.rotation * (pose.scale * local);
}

Vec3 Object::PointToLocal(Vec3 world) const {
    const Pose& pose = InWorld();
    // Undoes the steps of `PointToWorld` in reverse: the move, the rotation, then the scale. Along
    // an axis of scale 0 the result is 0.
    return Inverse(pose.rotation) * (world - pose.position) * Reciprocal(pose.scale);
}

Mat4 Object::Matrix() const {
    const Pose& pose = InWorld();
    Mat4 matrix = glm::mat4_cast(pose.rotation);
    // Scaling the columns of the rotation applies the scale before the turn, as `PointToWorld`
    // does.
    for (int axis = 0; axis < 3; ++axis)
        matrix[axis] *= pose.scale[axis];
    matrix[3] = Vec4(pose.position, 1);
    return matrix;
}

const std::vector<Object*>& RootObjects() { return Tree().roots; }
int LiveObjectCount() { return Tree().ObjectCount(); }

Object* FindObject(std::string_view nameOrPath) {
    Object* found = FindByPath(RootObjects(), nameOrPath);
    // A path from the roots wins if it leads to an active object. Otherwise the whole text is
    // taken as a name and looked for among active objects at any depth, so an inactive root "Door"
    // gives way to an active "Door" farther down.
    return found && found->IsActive() ? found : FindActive(RootObjects(), nameOrPath);
}

} // namespace Drevolt
