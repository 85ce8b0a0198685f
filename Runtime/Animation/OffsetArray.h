// Runtime/Animation/OffsetArray.h
#pragma once
// An array inside a relocatable structure: an element count and an offset pointer to the elements.
// Its transfers allocate from the structure's allocator; readers check the stored count against
// the bytes left before anything is allocated.
#include "Runtime/Animation/Allocator.h"
#include "Runtime/Animation/OffsetPtr.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"
#include "Runtime/ObjectModel/Serialize/TransferTraits.h"

#include <cstdint>
#include <new>
#include <type_traits>

namespace Orvex {

template <class T>
struct OffsetArray {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 16);

    uint32_t size = 0;
    OffsetPtr<T> data;

    T* begin() const { return data.Get(); }
    T* end() const { return data.Get() + size; }
    T& operator[](uint32_t index) const { return data.Get()[index]; }
};

template <class Transfer>
inline constexpr bool kIsTypeTreePass = requires(Transfer& transfer) { transfer.BeginArray("", "", nullptr, 0u); };
template <class Transfer>
inline constexpr bool kIsBinaryReadPass = requires(Transfer& transfer) { transfer.GetCachedReader(); };

// A one-byte boolean kept as a byte, so that a stored value other than 0 or 1 is still a value;
// described as "bool".
template <class TransferFunction>
void TransferFlag(TransferFunction& transfer, uint8_t& flag, const char* name) {
    if constexpr (kIsTypeTreePass<TransferFunction>)
        transfer.Transfer(reinterpret_cast<bool&>(flag), name);
    else
        transfer.Transfer(flag, name);
}

// A zero-filled record of the pointer's type, linked in when the pointer is null; false when the
// allocator has no memory.
template <class T>
bool EnsureOffsetRecord(OffsetPtr<T>& pointer, kinvar::memory::Allocator& allocator) {
    if (!pointer.IsNull())
        return true;
    void* memory = allocator.Allocate(sizeof(T), alignof(T));
    if (memory == nullptr)
        return false;
    pointer.Set(new (memory) T());
    return true;
}

// Element storage is aligned as the blob lays the type out.
template <class T>
constexpr size_t OffsetArrayAlignment() {
    if constexpr (requires { T::kBlobAlignment; })
        return T::kBlobAlignment;
    else
        return alignof(T);
}

// An array whose count lives apart from its pointer (a skeleton's nodes and identifiers share one),
// each element transferred through `element`. A read count is checked against the bytes left with
// the element's least stored size before anything is allocated; a negative one is refused; storage
// read before stays in the allocator.
template <class TransferFunction, class T, class TransferElement>
void TransferCountedRecordArray(TransferFunction& transfer, uint32_t& size, OffsetPtr<T>& data, const char* name,
                                size_t minimumStoredSize, kinvar::memory::Allocator& allocator,
                                TransferElement element) {
    if constexpr (kIsTypeTreePass<TransferFunction>) {
        transfer.BeginField(name, "vector", &data, kMetaNone);
        transfer.BeginArray("Array", "Array", nullptr, kMetaNone);
        // The sample lies in the structure's allocator: records it links to must be reachable by
        // 32-bit offsets.
        if (void* memory = allocator.Allocate(sizeof(T), OffsetArrayAlignment<T>()))
            element(*new (memory) T());
        transfer.EndArray();
        transfer.EndField();
    } else if constexpr (kIsBinaryReadPass<TransferFunction>) {
        int32_t count = 0;
        transfer.Transfer(count, "size");
        size = 0;
        data.Set(nullptr);
        if (count == 0 || !transfer.GetCachedReader().CheckCount(count, minimumStoredSize))
            return;
        void* memory = allocator.Allocate(static_cast<size_t>(count) * sizeof(T), OffsetArrayAlignment<T>());
        if (memory == nullptr) {
            transfer.GetCachedReader().Skip(static_cast<size_t>(count) * minimumStoredSize);
            return;
        }
        T* elements = static_cast<T*>(memory);
        for (int32_t i = 0; i < count; ++i)
            element(*new (elements + i) T());
        size = static_cast<uint32_t>(count);
        data.Set(elements);
    } else {
        const uint32_t stored = data.IsNull() ? 0 : size;
        int32_t count = static_cast<int32_t>(stored);
        transfer.Transfer(count, "size");
        for (uint32_t i = 0; i < stored; ++i)
            element(data.Get()[i]);
    }
}

// The flags an element's type-tree node carries: those its record names, else none.
template <class T>
constexpr uint32_t ElementMetaFlags() {
    if constexpr (requires { T::kTypeTreeMetaFlags; })
        return T::kTypeTreeMetaFlags;
    else
        return 0;
}

template <class TransferFunction, class T>
void TransferCountedOffsetArray(TransferFunction& transfer, uint32_t& size, OffsetPtr<T>& data, const char* name,
                                kinvar::memory::Allocator& allocator) {
    TransferCountedRecordArray(transfer, size, data, name, MinimumStoredSize<T>(), allocator,
                               [&](T& element) { transfer.Transfer(element, "data", ElementMetaFlags<T>()); });
}

template <class TransferFunction, class T>
void TransferOffsetArray(TransferFunction& transfer, OffsetArray<T>& array, const char* name,
                         kinvar::memory::Allocator& allocator) {
    TransferCountedOffsetArray(transfer, array.size, array.data, name, allocator);
}

// A record whose transfer takes the allocator of its structure, stored inline.
template <class TransferFunction, class Record>
void TransferAllocatedRecord(TransferFunction& transfer, Record& record, const char* name,
                             kinvar::memory::Allocator& allocator) {
    if constexpr (kIsTypeTreePass<TransferFunction>) {
        transfer.BeginField(name, Record::GetTypeString(), &record, kMetaNone);
        record.Transfer(transfer, allocator);
        transfer.EndField();
    } else {
        record.Transfer(transfer, allocator);
    }
}

// A record held through an offset pointer: created zero-filled when missing, then stored in place
// (the type tree shows it as an "OffsetPtr" node with the record as its "data").
template <class TransferFunction, class T>
void TransferOffsetRecord(TransferFunction& transfer, OffsetPtr<T>& pointer, const char* name,
                          kinvar::memory::Allocator& allocator) {
    if (!EnsureOffsetRecord(pointer, allocator))
        return;
    if constexpr (kIsTypeTreePass<TransferFunction>) {
        transfer.BeginField(name, "OffsetPtr", &pointer, kMetaNone);
        transfer.BeginField("data", T::GetTypeString(), pointer.Get(), kMetaNone);
        pointer->Transfer(transfer, allocator);
        transfer.EndField();
        transfer.EndField();
    } else {
        pointer->Transfer(transfer, allocator);
    }
}

} // namespace Orvex
