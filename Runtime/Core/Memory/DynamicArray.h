// Runtime/Core/Memory/DynamicArray.h
#pragma once
#include "Runtime/Core/Memory/Allocation.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Orvex {

// A growable array of plain elements on one memory label. It may point at storage it does not own
// (the capacity's top bit says so): that storage is never freed, and growing copies it out first.
// A failed allocation leaves the array as it was and answers false; the allocator has reported it.
template <typename T>
class DynamicArray {
    static_assert(std::is_trivially_copyable_v<T>, "DynamicArray moves its elements as bytes");

public:
    explicit DynamicArray(MemLabelId label = kMemDynamicArray) : m_Label(label) {}
    ~DynamicArray() { clear(); }
    DynamicArray(const DynamicArray&) = delete;
    DynamicArray& operator=(const DynamicArray&) = delete;

    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Capacity & ~kExternalBit; }
    bool empty() const { return m_Size == 0; }
    bool owns_data() const { return (m_Capacity & kExternalBit) == 0; }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& back() const { return m_Data[m_Size - 1]; }

    bool push_back(const T& value) {
        // Copied first: the value may live in the storage that growing releases.
        const T copy = value;
        if (m_Size == capacity() && !Grow(m_Size == 0 ? 1 : m_Size * 2))
            return false;
        m_Data[m_Size++] = copy;
        return true;
    }

    bool reserve(size_t count) { return count <= capacity() || Grow(count); }

    bool resize_uninitialized(size_t count) {
        if (!reserve(count))
            return false;
        m_Size = count;
        return true;
    }

    // Returns the position of the element that followed the erased one.
    T* erase(T* position) {
        std::memmove(position, position + 1, static_cast<size_t>(end() - position - 1) * sizeof(T));
        --m_Size;
        return position;
    }

    void clear() {
        if (owns_data())
            FreeWithLabel(m_Data, m_Label);
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    // The array uses [begin, end) in place until it has to grow; it never frees that storage.
    void assign_external(T* begin, T* end) {
        clear();
        m_Data = begin;
        m_Size = static_cast<size_t>(end - begin);
        m_Capacity = m_Size | kExternalBit;
    }

private:
    static constexpr size_t kExternalBit = ~(SIZE_MAX >> 1);
    static constexpr size_t kMaxCapacity =
        SIZE_MAX / sizeof(T) < kExternalBit ? SIZE_MAX / sizeof(T) : kExternalBit - 1;

    bool Grow(size_t newCapacity) {
        // Byte counts that cannot be represented are refused before they reach the allocator.
        if (newCapacity > kMaxCapacity)
            return false;
        const size_t bytes = newCapacity * sizeof(T);
        T* grown;
        if (owns_data()) {
            grown = static_cast<T*>(ReallocateWithLabel(m_Data, bytes, alignof(T), m_Label,
                                                        kAllocateOptionNone, __FILE__, __LINE__));
        } else {
            grown = static_cast<T*>(
                AllocateWithLabel(bytes, alignof(T), m_Label, kAllocateOptionNone, __FILE__, __LINE__));
            if (grown != nullptr && m_Size != 0)
                std::memcpy(grown, m_Data, m_Size * sizeof(T));
        }
        if (grown == nullptr)
            return false;
        m_Data = grown;
        m_Capacity = newCapacity;
        return true;
    }

    T* m_Data = nullptr;
    MemLabelId m_Label;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};

} // namespace Orvex
