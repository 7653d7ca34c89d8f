// References that go null when their target is destroyed. Main thread only.
#pragma once

#include <concepts>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Drevolt {

/// Anything that a `Ref` can point at, and that can own subscriptions, tweens and requests.
class Referable {
public:
    Referable();
    virtual ~Referable();
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

protected:
    /// Turns every `Ref` to this null ahead of the destructor.
    void Expire();

private:
    template <class> friend class Ref;

    /// The living generation of every slot. Slot 0 is never handed out, so a default `Ref` needs no special case.
    static inline std::uint32_t unusedSlot_ = 1;
    static inline std::uint32_t* generations_ = &unusedSlot_;

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

[[noreturn]] void FailOnNullRef();

/// Behaves like a pointer. `T` may be incomplete wherever the `Ref` is only stored, copied or tested.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (const Referable* referable = target) {
            slot_ = referable->slot_;
            generation_ = referable->generation_;
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>) Ref(const Ref<Derived>& other)
        : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return Referable::generations_[slot_] == generation_ ? target_ : nullptr; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* target = Get();
        if (!target) [[unlikely]]
            FailOnNullRef();
        return target;
    }
    /// The target as a subclass, or null when it is something else.
    template <class Derived> Derived* As() const { return dynamic_cast<Derived*>(Get()); }

private:
    T* target_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

template <class T> using Refs = std::vector<Ref<T>>;

/// Who a subscription, a tween or a request belongs to, and ends with. Pass `this`.
using Owner = Ref<const Referable>;

} // namespace Drevolt
