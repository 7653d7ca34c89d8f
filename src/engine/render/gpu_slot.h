// Where the renderer keeps its copy of a mesh or a texture.
#pragma once

#include <memory>

namespace Drevolt {

/// A copy of the owner starts with an empty slot, so changing it never shows in the original.
template <class T> struct GpuSlot {
    GpuSlot() = default;
    GpuSlot(const GpuSlot&) {}
    GpuSlot& operator=(const GpuSlot&) { // NOLINT: takes nothing from the other
        held.reset();
        return *this;
    }

    mutable std::shared_ptr<T> held;
};

} // namespace Drevolt
