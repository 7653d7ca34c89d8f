// Templates: recipes for objects. A template is a function that builds a tree under a fresh root; no hook of that
// tree runs until the function has returned.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace Drevolt {

class Template {
public:
    using Builder = std::function<void(Object& root)>;

    Template() = default;
    Template(std::string name, Builder build);

    explicit operator bool() const { return recipe_ != nullptr; }
    const std::string& Name() const;

    /// Stands where the builder put it, relative to `parent` if there is one.
    Object& Instantiate(Object* parent = nullptr) const;
    Object& Instantiate(Vec3 position, Quat rotation = {}, Object* parent = nullptr) const;
    /// A copy that never runs and is in no scene, to read authored values from. Built once; ends with the template.
    const Object& Inspect() const;
    /// Runs the builder on an object that is itself being built: a variant starts from its base this way.
    void BuildInto(Object& root) const;

private:
    struct Recipe;
    std::shared_ptr<Recipe> recipe_;
};

/// The world's templates by name or resource path.
namespace Templates {

Template Add(std::string name, Template::Builder build);
Template Find(std::string_view name); ///< empty when there is none
Template Get(std::string_view name);  ///< throws `AssetError` when there is none
std::vector<std::string> Names();

} // namespace Templates
} // namespace Drevolt
