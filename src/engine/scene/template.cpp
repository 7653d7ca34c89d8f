/*
 * Turns builder functions into objects on demand. Copies of a `Template` share one `Recipe`, and
 * with it the builder and the single inert copy that `Inspect` makes on first use. Apart from the
 * bool test, the methods need a template that is not empty. Named templates are kept in a service
 * that belongs to the current world.
 */
#include "engine/scene/template.h"

#include <map>

#include <fmt/format.h>

#include "engine/data/data.h"
#include "engine/scene/scene_tree.h"

namespace Drevolt {

struct Template::Recipe {
    std::string name;
    Builder build;
    Ref<Object> inertCopy;

    Recipe(std::string itsName, Builder builder) : name(std::move(itsName)), build(std::move(builder)) {}
    // Runs when the last `Template` sharing the recipe goes. The world makes its `SceneTree` up
    // front and destroys services newest first, so the tree is still there when a later
    // `TemplateList` lets go.
    ~Recipe() {
        if (inertCopy)
            GetService<SceneTree>().FreeInert(*inertCopy);
    }
};

namespace {

struct TemplateList : Service {
    std::map<std::string, Template, std::less<>> byName;
};

} // namespace

Template::Template(std::string name, Builder build)
    : recipe_(std::make_shared<Recipe>(std::move(name), std::move(build))) {}

const std::string& Template::Name() const { return recipe_->name; }

void Template::BuildInto(Object& root) const { recipe_->build(root); }

Object& Template::Instantiate(Object* parent) const {
    SceneTree& tree = GetService<SceneTree>();
    Object& root = tree.Create(Name(), parent, true);
    BuildInto(root);
    // Has to follow the builder: the tree's hooks are held back until the root is released.
    tree.Release(root);
    return root;
}

Object& Template::Instantiate(Vec3 position, Quat rotation, Object* parent) const {
    SceneTree& tree = GetService<SceneTree>();
    // Built at the origin, so that a builder's world and local positions agree.
    Object& root = tree.Create(Name(), nullptr, true);
    BuildInto(root);
    root.SetParent(parent, Object::Keep::LocalPose);
    root.SetPose(position, rotation);
    tree.Release(root);
    return root;
}

const Object& Template::Inspect() const {
    if (!recipe_->inertCopy) {
        recipe_->inertCopy = GetService<SceneTree>().CreateInert(Name());
        BuildInto(*recipe_->inertCopy);
    }
    return *recipe_->inertCopy;
}

Template Templates::Add(std::string name, Template::Builder build) {
    // Adding a name again replaces the entry, while templates handed out earlier keep the old
    // recipe.
    return GetService<TemplateList>().byName[name] = Template(name, std::move(build));
}

Template Templates::Find(std::string_view name) {
    const auto& byName = GetService<TemplateList>().byName;
    const auto found = byName.find(name);
    return found == byName.end() ? Template() : found->second;
}

Template Templates::Get(std::string_view name) {
    if (Template found = Find(name))
        return found;
    throw AssetError(fmt::format("There is no template \"{}\"", name));
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    for (const auto& entry : GetService<TemplateList>().byName)
        names.push_back(entry.first);
    return names;
}

} // namespace Drevolt
