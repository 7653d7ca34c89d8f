// An event with any number of listeners.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/ref.h"

namespace Drevolt {

/// Listeners are called in the order they subscribed, and drop out with their owner. A listener may subscribe and
/// unsubscribe during `Emit`; one added then is first called by the next `Emit`.
template <class... Args> class Signal {
public:
    void Subscribe(Owner owner, std::function<void(Args...)> call) {
        std::erase_if(listeners_, [](const auto& listener) { return !listener->owner; });
        listeners_.push_back(std::make_shared<Listener>(Listener{owner, std::move(call)}));
    }
    void Unsubscribe(Owner owner) {
        for (const auto& listener : listeners_)
            if (listener->owner == owner)
                listener->owner = nullptr;
    }
    void Emit(Args... args) const {
        const auto listeners = listeners_;
        for (const auto& listener : listeners)
            if (listener->owner)
                listener->call(args...);
    }
    bool HasListeners() const {
        return std::ranges::any_of(listeners_, [](const auto& listener) { return listener->owner != nullptr; });
    }

private:
    struct Listener {
        Owner owner;
        std::function<void(Args...)> call;
    };
    std::vector<std::shared_ptr<Listener>> listeners_;
};

} // namespace Drevolt
