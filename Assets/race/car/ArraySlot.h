// Assets/race/car/ArraySlot.h
#pragma once
// An element of a scene array by index, or none outside it: scene values pick these slots.
#include "Assets/kit/ManagedTypeOf.h"

#include <cstddef>
#include <cstdint>

namespace Game {

inline size_t Length(const Orvex::ManagedArray* array) {
    return array != nullptr ? static_cast<size_t>(Orvex::ManagedArrayGetLength(array)) : 0;
}

template <typename T>
T Slot(ArrayOf<T>* array, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Length(array))
        return T();
    return array->begin()[index];
}

} // namespace Game
