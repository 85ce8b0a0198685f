// Platform/ManagedRuntime/ManagedType.h
#pragma once
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"

namespace Orvex {

class ManagedClass;

// A type as fields, parameters and results name it: its element-type code and the class behind it
// (an array type's class is the array class, a generic instance's the instance class). Every class
// owns the descriptor of its own type, so descriptors are compared by address.
struct ManagedType {
    ManagedElementType m_Code = kManagedElementEnd;
    ManagedClass* m_Class = nullptr;
};

} // namespace Orvex
