// Support shared by the runtime state objects (items, monsters, roles, unlocks) and their lists:
// the common Create, and the fixed-size slots a list keeps them in.
//
// Each slot holds one reference; a slot whose object could not be built stays empty, and every
// walk over the slots skips the empty ones. Index checks are the caller's: the lists log their
// own assertion line (with their own source) before asking.
#pragma once

#include <array>
#include <cstddef>

#include "engine/base/Ref.h"

// Allocates, runs Init(id), hands the object out autoreleased; null (object deleted) when Init
// fails. State classes keep their constructor private and befriend this.
template <class T, class Id>
T* MXCreateStateInfo(Id id) {
    T* info = new T();
    if (!info->Init(id)) {
        delete info;
        return nullptr;
    }
    info->autorelease();
    return info;
}

template <class T, int N>
class MXStateSlots {
public:
    static constexpr bool InRange(int index) { return index >= 0 && index < N; }

    // Slot i gets T::Create(i + 1), the record whose id is one more than the slot; a record
    // that cannot be built leaves its slot empty.
    void BuildById() {
        for (int i = 0; i < N; ++i) slots_[static_cast<std::size_t>(i)] = T::Create(i + 1);
    }
    void Set(int index, T* object) {
        if (InRange(index)) slots_[static_cast<std::size_t>(index)] = object;
    }
    // Null for an empty slot or an index outside 0..N-1.
    T* At(int index) const { return InRange(index) ? slots_[static_cast<std::size_t>(index)].get() : nullptr; }

    // Reset() on every object.
    void ResetAll() const {
        for (const auto& slot : slots_)
            if (slot) slot->Reset();
    }

    void Clear() {
        for (auto& slot : slots_) slot = nullptr;
    }

private:
    std::array<engine::RefPtr<T>, N> slots_;
};
