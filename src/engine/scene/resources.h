// Shared things (meshes, pictures, clips) by path, made once for each world.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/scene/ref.h"

namespace Drevolt {
namespace Resources {
namespace Detail {

using Loader = std::function<std::shared_ptr<void>(const std::string&)>;
std::shared_ptr<void>& Slot(std::type_index type, std::string_view path);
void Provide(std::type_index type, std::string prefix, Loader load);
std::shared_ptr<void> Load(std::type_index type, std::string_view path);
void NextFrame(Owner owner, std::function<void()> call);

} // namespace Detail

/// The resource at `path`, made by `make` (which returns a `shared_ptr<T>`) the first time.
template <class T> std::shared_ptr<T> Cached(std::string_view path, auto make) {
    std::shared_ptr<void>& slot = Detail::Slot(typeid(T), path);
    if (!slot)
        slot = std::const_pointer_cast<std::remove_const_t<T>>(std::shared_ptr<T>(make()));
    return std::static_pointer_cast<T>(slot);
}

/// Says how to make the resources whose path starts with `prefix`. `load` gets the rest of the path, and may give null.
template <class T> void Provide(std::string prefix, std::function<std::shared_ptr<T>(const std::string&)> load) {
    Detail::Provide(typeid(T), std::move(prefix), [load = std::move(load)](const std::string& name) {
        return std::const_pointer_cast<std::remove_const_t<T>>(load(name));
    });
}

/// Null when nothing provides it.
template <class T> std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(Detail::Load(typeid(T), path));
}

/// Drops the resources that nothing else holds.
void UnloadUnused();

} // namespace Resources

/// A resource that is loaded on demand.
template <class T> class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string path) : state_(std::make_shared<State>(State{std::move(path), nullptr})) {}

    bool IsLoaded() const { return state_ && state_->asset; }
    std::shared_ptr<T> Asset() const { return state_ ? state_->asset : nullptr; }
    void Release() const {
        if (state_)
            state_->asset.reset();
    }
    /// Every caller gets the result (null after a failure) at the start of the next frame, unless `owner` is gone.
    void LoadAsync(Owner owner, std::function<void(std::shared_ptr<T>)> done) const {
        Resources::Detail::NextFrame(owner, [state = state_, done = std::move(done)] {
            if (state)
                state->asset = Resources::Load<T>(state->path);
            done(state ? state->asset : nullptr);
        });
    }

private:
    struct State {
        std::string path;
        std::shared_ptr<T> asset;
    };
    std::shared_ptr<State> state_; ///< copies share one load
};

} // namespace Drevolt
