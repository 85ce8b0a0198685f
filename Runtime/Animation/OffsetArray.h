// Runtime/Animation/OffsetArray.h
#pragma once
// An array inside a relocatable structure: an element count and an offset pointer to the elements.
// Its transfers allocate from the structure's allocator; readers check the stored count against
// the bytes left before anything is allocated.
#include "Runtime/Animation/Allocator.h"
#include "Runtime/Animation/OffsetPtr.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"

#include <cstdint>
#include <new>
#include <type_traits>

namespace Orvex {

template <class T>
struct OffsetArray {
    // Stored elements are runs of 4-byte fields, as large on disk as in memory.
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) == 4);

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

template <class TransferFunction, class T>
void TransferOffsetArray(TransferFunction& transfer, OffsetArray<T>& array, const char* name,
                         kinvar::memory::Allocator& allocator) {
    if constexpr (kIsTypeTreePass<TransferFunction>) {
        transfer.BeginField(name, "vector", &array, kMetaNone);
        transfer.BeginArray("Array", "Array", nullptr, kMetaNone);
        T element{};
        transfer.Transfer(element, "data");
        transfer.EndArray();
        transfer.EndField();
    } else if constexpr (kIsBinaryReadPass<TransferFunction>) {
        int32_t count = 0;
        transfer.Transfer(count, "size");
        array.size = 0;
        array.data.Set(nullptr);
        if (count <= 0 || !transfer.GetCachedReader().CheckCount(count, sizeof(T)))
            return;
        void* memory = allocator.Allocate(static_cast<size_t>(count) * sizeof(T), alignof(T));
        if (memory == nullptr) {
            transfer.GetCachedReader().Skip(static_cast<size_t>(count) * sizeof(T));
            return;
        }
        T* elements = static_cast<T*>(memory);
        for (int32_t i = 0; i < count; ++i)
            transfer.Transfer(*new (elements + i) T(), "data");
        array.size = static_cast<uint32_t>(count);
        array.data.Set(elements);
    } else {
        int32_t count = static_cast<int32_t>(array.size);
        transfer.Transfer(count, "size");
        for (T& element : array)
            transfer.Transfer(element, "data");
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
