// Runtime/Managed/ScriptDataTarget.h
#pragma once
// What a script field command acts on: a managed object, or the raw data of a value type stored
// inline in another object or array.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

struct ScriptingClass;

struct ScriptDataTarget {
    // A byte, never a C++ bool: 1 for an object with its header, 0 for inline value data.
    uint8_t m_HasObjectHeader = 1;
    void* m_Data = nullptr;
    ScriptingClass* m_Class = nullptr;

    // The runtime's field offsets count the object header, which inline value data lacks.
    void* FieldAddress(size_t fieldOffset) const {
        const size_t offset = m_HasObjectHeader != 0 ? fieldOffset : fieldOffset - kManagedObjectHeaderSize;
        return static_cast<char*>(m_Data) + offset;
    }
};

} // namespace Orvex
