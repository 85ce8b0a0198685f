// Platform/ManagedRuntime/ManagedList.h
#pragma once
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;

// The core library's generic list: a version count, the item array (its second field, which may
// be longer than the list) and the number of items in use. Every instance shares this layout.
struct ManagedList : ManagedObject {
    int32_t m_Version;
    ManagedArray* m_Items;
    int32_t m_Size;

    void Construct();
    int32_t GetCount() { return m_Size; }
    // For lists of references, filled natively: the item array doubles when full.
    void AddReference(ManagedObject* item);
    ManagedObject* ReferenceAt(int32_t index) const;
};

} // namespace Orvex
