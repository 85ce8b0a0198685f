// Platform/ManagedRuntime/ManagedHashtable.h
#pragma once
// The core library's System.Collections.Hashtable as far as scripts use it: a key-to-value table
// set and read through its indexer, enumerated in the order its keys were first set. Strings
// compare as text, other keys by reference.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

class ManagedClass;
class ManagedImage;
struct ManagedArray;

struct ManagedHashtable : ManagedObject {
    ManagedArray* m_Keys;
    ManagedArray* m_Values;
    int32_t m_Count;

    // A new empty table.
    static ManagedHashtable* New();

    void Construct();
    int32_t GetCount() { return m_Count; }
    // Null for a key not set; a null key raises System.ArgumentNullException.
    ManagedObject* GetItem(ManagedObject* key);
    void SetItem(ManagedObject* key, ManagedObject* value);

    // Entries in enumeration order, for native readers; index below the count.
    ManagedObject* KeyAt(int32_t index) const;
    ManagedObject* ValueAt(int32_t index) const;

private:
    int32_t Find(ManagedObject* key) const;
};

// Into the core image, after Object and the object arrays.
ManagedClass* DefineHashtableClass(ManagedImage& coreImage);

} // namespace Orvex
