/*
 * Gives each `Referable` a numbered slot; a `Ref` is live while its generation equals the slot's,
 * so raising that one number nulls every copy at once.
 */
#include "engine/scene/ref.h"

#include <cstdlib>

#include "engine/data/log.h"

namespace Drevolt {
namespace {

struct Slots {
    std::vector<std::uint32_t> generations{1};
    std::vector<std::uint32_t> free;
};

Slots& TheSlots() {
    static Slots slots;
    return slots;
}

} // namespace

Referable::Referable() {
    Slots& slots = TheSlots();
    if (slots.free.empty()) {
        slot_ = std::uint32_t(slots.generations.size());
        slots.generations.push_back(1);
        // Growing may move the array, so the pointer that `Ref` reads is renewed.
        generations_ = slots.generations.data();
    } else {
        slot_ = slots.free.back();
        slots.free.pop_back();
    }
    generation_ = generations_[slot_];
}

Referable::~Referable() { Expire(); }

void Referable::Expire() {
    // Already expired; going on would free the slot twice and let two objects share it.
    if (generations_[slot_] != generation_)
        return;
    ++generations_[slot_];
    TheSlots().free.push_back(slot_);
}

void FailOnNullRef() {
    Log::Report("A null or destroyed reference was used.");
    std::abort();
}

} // namespace Drevolt
