// Platform/ManagedRuntime/ManagedHashtable.cpp
#include "Platform/ManagedRuntime/ManagedHashtable.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedString.h"

#include <cstring>

namespace Orvex {
namespace {

// Keeps a managed table as two parallel object arrays, where a key and its value share an index
// and the first m_Count places are in use. Lookups walk the keys from the front instead of
// hashing, so the cost of a get or set rises with the count. SetItem overwrites the value of a key
// it finds and otherwise appends, which keeps the order of first setting. DefineHashtableClass
// describes the same fields and methods to the core image, so scripts and native code work on one
// layout.
constexpr int32_t kFirstCapacity = 4;

// Two distinct objects match only when both are strings with the same units. Two separate boxes of
// the number 5 are therefore different keys.
bool SameKey(ManagedObject* a, ManagedObject* b) {
    if (a == b)
        return true;
    const ManagedClass* string = GetCoreClass(kCoreString);
    if (a == nullptr || b == nullptr || a->m_Class != string || b->m_Class != string)
        return false;
    auto* left = static_cast<ManagedString*>(a);
    auto* right = static_cast<ManagedString*>(b);
    // Equal lengths are established first, so the comparison stays inside both strings. The length
    // counts 16-bit units: 3 units compare 6 bytes.
    return left->m_Length == right->m_Length &&
           std::memcmp(ManagedStringGetChars(left), ManagedStringGetChars(right),
                       size_t(left->m_Length) * sizeof(uint16_t)) == 0;
}

// The address belongs to the array passed in, so it must be taken again once Grown has replaced
// that array.
ManagedObject** Slots(ManagedArray* array) {
    return static_cast<ManagedObject**>(ManagedArrayElementAddress(array, 0, sizeof(void*)));
}

// Copies the first count references into a new array and leaves the old one to the collector;
// capacity must be at least count.
ManagedArray* Grown(ManagedArray* array, int32_t count, int32_t capacity) {
    ManagedArray* grown = ManagedHeap::NewArray(GetCoreClass(kCoreObject), capacity);
    if (count != 0)
        std::memcpy(Slots(grown), Slots(array), size_t(count) * sizeof(void*));
    return grown;
}

} // namespace

ManagedHashtable* ManagedHashtable::New() {
    auto* table = static_cast<ManagedHashtable*>(ManagedHeap::NewObject(GetCoreClass(kCoreHashtable)));
    table->Construct();
    return table;
}

// Also registered as the managed constructor. NewObject runs no constructor, so a table has no
// arrays until this has been called.
void ManagedHashtable::Construct() {
    m_Keys = ManagedHeap::NewArray(GetCoreClass(kCoreObject), kFirstCapacity);
    m_Values = ManagedHeap::NewArray(GetCoreClass(kCoreObject), kFirstCapacity);
    m_Count = 0;
}

// The null check sits here so that GetItem and SetItem both raise before they read or change an
// entry.
int32_t ManagedHashtable::Find(ManagedObject* key) const {
    if (key == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreArgumentNullException, "Key cannot be null."));
    for (int32_t i = 0; i < m_Count; ++i)
        if (SameKey(Slots(m_Keys)[i], key))
            return i;
    return -1;
}

ManagedObject* ManagedHashtable::GetItem(ManagedObject* key) {
    const int32_t index = Find(key);
    // A key stored with a null value gives the same answer as a key that was never set.
    return index >= 0 ? Slots(m_Values)[index] : nullptr;
}

void ManagedHashtable::SetItem(ManagedObject* key, ManagedObject* value) {
    const int32_t index = Find(key);
    if (index >= 0) {
        Slots(m_Values)[index] = value;
        return;
    }
    // Reached only for a new key, so overwriting never grows the table. Both arrays have the same
    // length, so testing one is enough; capacity goes 4, 8, 16, and m_Count changes only after
    // both are replaced.
    if (m_Count == ManagedArrayGetLength(m_Keys)) {
        m_Keys = Grown(m_Keys, m_Count, m_Count * 2);
        m_Values = Grown(m_Values, m_Count, m_Count * 2);
    }
    Slots(m_Keys)[m_Count] = key;
    Slots(m_Values)[m_Count] = value;
    ++m_Count;
}

ManagedObject* ManagedHashtable::KeyAt(int32_t index) const {
    return Slots(m_Keys)[index];
}

ManagedObject* ManagedHashtable::ValueAt(int32_t index) const {
    return Slots(m_Values)[index];
}

ManagedClass* DefineHashtableClass(ManagedImage& coreImage) {
    using H = ManagedHashtable;
    constexpr uint32_t method = kManagedMethodPublic | kManagedMethodHideBySignature;
    constexpr uint32_t accessor = method | kManagedMethodSpecialName | kManagedMethodVirtual;
    ManagedClass* table = coreImage.DefineClass<ManagedHashtable>(
        "System.Collections", "Hashtable", GetCoreClass(kCoreObject), kManagedTypePublic | kManagedTypeSerializable);
    const ManagedType* objects = GetCoreClass(kCoreObject)->GetArrayClass(1)->GetType();
    table->AddField("keys", &ManagedHashtable::m_Keys, objects, kManagedFieldPrivate);
    table->AddField("values", &ManagedHashtable::m_Values, objects, kManagedFieldPrivate);
    table->AddField("count", &ManagedHashtable::m_Count, GetCoreType(kCoreInt32), kManagedFieldPrivate);
    const ManagedType* object = GetCoreType(kCoreObject);
    // The constructor carries both special-name flags, as managed metadata marks constructors; the
    // property accessors below carry only the first and are virtual.
    DefineManagedMethod<&H::Construct>(*table, ".ctor",
                                       method | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName,
                                       GetCoreType(kCoreVoid), {});
    DefineManagedMethod<&H::GetCount>(*table, "get_Count", accessor, GetCoreType(kCoreInt32), {});
    DefineManagedMethod<&H::GetItem>(*table, "get_Item", accessor, object, {object});
    DefineManagedMethod<&H::SetItem>(*table, "set_Item", accessor, GetCoreType(kCoreVoid), {object, object});
    return table;
}

} // namespace Orvex
