// Runtime/Managed/ManagedArrayView.h
#pragma once
#include <cstdint>

namespace Orvex {

struct ScriptingArray;

// The managed array of an array or list field with the number of its elements in use, the unit
// every script array converter works on.
struct ManagedArrayView {
    ScriptingArray* array = nullptr;
    // The array's length, a list's size (its item array may be longer), -1 when there is no array.
    int32_t count = -1;
};

} // namespace Orvex
