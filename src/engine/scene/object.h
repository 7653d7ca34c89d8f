// The scene tree. An object is a name, a transform and a list of components; everything in the game is one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace Drevolt {

class Component;
struct Contact;

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask MaskOf(std::integral auto... layers) { return ((LayerMask{1} << layers) | ...); }

/// Whether a search of the tree also looks at inactive objects. The object that is asked is always looked at.
enum class Search { ActiveOnly, All };

class Object final : public Referable {
public:
    /// A new root of the current scene.
    static Object& Create(std::string name);
    /// A new last child, on this object's layer.
    Object& AddChild(std::string childName, Vec3 localPosition = {}, Quat localRotation = {});
    /// Takes effect, children included, at the end of the frame.
    void Destroy();
    void DestroyAfter(float seconds);
    bool IsDoomed() const { return doomed_; }
    /// Lets this object's whole tree survive scene loads.
    void KeepAcrossScenes();

    std::string name;
    std::string tag;
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerOfTree(int layer);

    void SetActive(bool active);
    bool IsActiveSelf() const { return activeSelf_; }
    /// This object and all its ancestors are active, and its template or scene is wholly built.
    bool IsActive() const { return active_; }

    // The tree.
    Object* Parent() const { return parent_; }
    Object& Root();
    enum class Keep { WorldPose, LocalPose };
    void SetParent(Object* parent, Keep keep = Keep::WorldPose);
    bool IsInside(const Object& ancestor) const;                       ///< true for the ancestor itself
    const std::vector<Object*>& Children() const { return children_; } ///< copy it before re-parenting in a loop
    int ChildCount() const { return int(children_.size()); }
    Object& Child(int index) const { return *children_.at(index); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index); ///< clamped
    /// A child by name, or a descendant by a path of names joined with '/'.
    Object* Find(std::string_view path) const;
    /// The first descendant of that name, at any depth.
    Object* FindDeep(std::string_view descendantName) const;
    std::string Path() const;

    // The transform. Scale multiplies axis by axis down the tree and never shears.
    Vec3 LocalPosition() const { return local_.position; }
    Quat LocalRotation() const { return local_.rotation; }
    Vec3 LocalEuler() const { return ToEuler(local_.rotation); }
    Vec3 LocalScale() const { return local_.scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 scale);
    void SetLocalPose(Vec3 position, Quat rotation);

    Vec3 Position() const { return InWorld().position; }
    Quat Rotation() const { return InWorld().rotation; }
    Vec3 Euler() const { return ToEuler(Rotation()); }
    Vec3 Scale() const { return InWorld().scale; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    void SetPose(Vec3 position, Quat rotation);
    void LookAt(Vec3 point, Vec3 up = kUp) { SetRotation(LookRotation(point - Position(), up)); }
    void RotateLocally(Vec3 degrees) { SetLocalRotation(glm::normalize(LocalRotation() * FromEuler(degrees))); }

    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 PointToWorld(Vec3 local) const;
    Vec3 PointToLocal(Vec3 world) const;
    Vec3 DirectionToWorld(Vec3 local) const { return Rotation() * local; } ///< not scaled
    Vec3 DirectionToLocal(Vec3 world) const { return Inverse(Rotation()) * world; }
    Mat4 Matrix() const; ///< local to world

    // Components.
    /// On an active object the component's `OnCreate` runs inside this call; in a builder it waits for the whole tree.
    template <class T, class... Args> T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T> T* Get() const {
        for (const auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }
    template <class T> T* GetInParents() const {
        T* found = Get<T>();
        return found || !parent_ ? found : parent_->GetInParents<T>();
    }
    template <class T> T* GetInTree(Search search = Search::ActiveOnly) const {
        if (T* found = Get<T>())
            return found;
        for (const Object* child : children_)
            if (T* found = child->Matches(search) ? child->GetInTree<T>(search) : nullptr)
                return found;
        return nullptr;
    }
    template <class T> Refs<T> AllInTree(Search search = Search::ActiveOnly) const {
        Refs<T> found;
        CollectInTree(found, search);
        return found;
    }
    template <class T> void CollectInTree(Refs<T>& into, Search search) const {
        for (const auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get()))
                into.push_back(found);
        for (const Object* child : children_)
            if (child->Matches(search))
                child->CollectInTree(into, search);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Calls `OnContact` on every component here that has been created, enabled or not.
    void SendContact(const Contact& contact);

    ~Object() override;

private:
    friend class Component;
    friend class SceneTree;

    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1};
    };

    explicit Object(std::string objectName);
    bool Matches(Search search) const { return search == Search::All || activeSelf_; }
    const Pose& InWorld() const {
        if (stale_)
            RefreshWorldPose();
        return world_;
    }
    void RefreshWorldPose() const;
    void MarkMoved();
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive();
    void SpreadActive(bool parentActive, Refs<Component>& changed);
    void AnnounceNewAncestors();
    std::vector<Object*>& Siblings() const;

    Pose local_;
    mutable Pose world_;
    mutable bool stale_ = true; ///< `world_` is out of date; so it is in every descendant
    bool activeSelf_ = true;
    bool active_ = false;
    bool held_ = false; ///< a root that is still being built
    bool doomed_ = false;
    bool persistent_ = false;
    int layer_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> moveWatchers_;
};

/// The roots of the scene and the persistent ones, oldest first.
const std::vector<Object*>& RootObjects();
/// The first active object with this name, or at this path from a root.
Object* FindObject(std::string_view nameOrPath);
int LiveObjectCount();

/// Every component of a class on an active object, in tree order. Walks the whole scene: not for every frame.
template <class T> Refs<T> FindAll() {
    Refs<T> found;
    for (const Object* root : RootObjects())
        if (root->IsActive())
            root->CollectInTree(found, Search::ActiveOnly);
    return found;
}

template <class T> T* FindFirst() {
    for (const Object* root : RootObjects())
        if (T* found = root->IsActive() ? root->GetInTree<T>() : nullptr)
            return found;
    return nullptr;
}

} // namespace Drevolt
