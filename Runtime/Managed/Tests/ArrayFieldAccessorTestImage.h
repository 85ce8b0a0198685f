// Runtime/Managed/Tests/ArrayFieldAccessorTestImage.h
#pragma once
// Script classes with array and List fields for the array field accessor tests, registered once
// the runtime started.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

class ManagedClass;
struct ManagedArray;
struct ManagedList;

// The same fields as an object and as a value type stored inline elsewhere.
struct ArrayFieldLayout {
    int32_t m_Pad;
    ManagedArray* m_Numbers;
    ManagedList* m_List;
    ManagedList* m_Names;
};

struct ArrayFieldHolder : ManagedObject, ArrayFieldLayout {};
static_assert(sizeof(ArrayFieldHolder) == kManagedObjectHeaderSize + sizeof(ArrayFieldLayout),
              "the fields follow the header");

struct ArrayFieldTestClasses {
    ManagedClass* holder;
    ManagedClass* inlineHolder;
    ManagedClass* intList;
};

const ArrayFieldTestClasses& GetArrayFieldTestClasses();

} // namespace Orvex
