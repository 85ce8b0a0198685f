// Assets/net/Wave/RecordEntries.h
#pragma once
#include "Assets/net/Wave/RecordPool.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace Tovrel::Wave {

// The entries of a record's map, in one block of the record pool: a pointer and two 32-bit counts,
// where a vector takes three pointers, and a run of entries is built in place at the tail, its
// count stored as each is made, so that the reading loop keeps its place in a register rather than
// reloading the vector's end after every entry.
template <typename T>
class RecordEntries {
public:
    RecordEntries() = default;
    RecordEntries(const RecordEntries& from) { Append(from.begin(), from.end()); }
    RecordEntries(RecordEntries&& from) noexcept
        : m_Data(std::exchange(from.m_Data, nullptr)), m_Size(std::exchange(from.m_Size, 0)),
          m_Capacity(std::exchange(from.m_Capacity, 0)) {}
    RecordEntries& operator=(RecordEntries from) noexcept {
        std::swap(m_Data, from.m_Data);
        std::swap(m_Size, from.m_Size);
        std::swap(m_Capacity, from.m_Capacity);
        return *this;
    }
    [[gnu::always_inline]] ~RecordEntries() {
        clear();
        if (m_Data != nullptr)
            RecordPool::Deallocate(m_Data, size_t(m_Capacity) * sizeof(T));
    }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + m_Size; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + m_Size; }
    T& operator[](size_t place) { return m_Data[place]; }
    const T& operator[](size_t place) const { return m_Data[place]; }
    T& back() { return m_Data[m_Size - 1]; }

    // An empty array's first block, as every decoded map and text takes, is cut in place.
    [[gnu::always_inline]] void reserve(size_t count) {
        if (count <= m_Capacity)
            return;
        if (m_Data != nullptr) {
            Grow(count);
            return;
        }
        m_Data = static_cast<T*>(RecordPool::Allocate(count * sizeof(T)));
        m_Capacity = static_cast<uint32_t>(count);
    }
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        if (m_Size == m_Capacity)
            Grow(m_Capacity == 0 ? 4 : 2 * size_t(m_Capacity));
        T* entry = new (m_Data + m_Size) T(std::forward<Args>(args)...);
        ++m_Size;
        return *entry;
    }
    // Makes the entry at the tail, within the capacity reserved: the caller counts the tail itself.
    template <typename... Args>
    void EmplaceReserved(size_t place, Args&&... args) {
        new (m_Data + place) T(std::forward<Args>(args)...);
        m_Size = static_cast<uint32_t>(place + 1);
    }
    // Counts the entries made in place within the capacity reserved, the tail's numbers among them.
    void SetSize(size_t count) { m_Size = static_cast<uint32_t>(count); }
    // The later entries move up one place.
    void erase(T* place) {
        std::move(place + 1, end(), place);
        resize(m_Size - 1);
    }
    // Only shrinks: the entries from `count` on are destroyed.
    void resize(size_t count) {
        for (size_t place = count; place < m_Size; ++place)
            m_Data[place].~T();
        if (count < m_Size)
            m_Size = static_cast<uint32_t>(count);
    }
    void clear() { resize(0); }
    void assign(size_t count, const T& value) {
        clear();
        reserve(count);
        for (size_t place = 0; place < count; ++place)
            EmplaceReserved(place, value);
    }

private:
    void Append(const T* from, const T* to) {
        reserve(size_t(to - from));
        for (; from != to; ++from)
            EmplaceReserved(m_Size, *from);
    }
    void Grow(size_t capacity) {
        T* data = static_cast<T*>(RecordPool::Allocate(capacity * sizeof(T)));
        for (uint32_t place = 0; place < m_Size; ++place) {
            new (data + place) T(std::move(m_Data[place]));
            m_Data[place].~T();
        }
        if (m_Data != nullptr)
            RecordPool::Deallocate(m_Data, size_t(m_Capacity) * sizeof(T));
        m_Data = data;
        m_Capacity = static_cast<uint32_t>(capacity);
    }

    static_assert(alignof(T) <= 8, "arena blocks are 8-byte aligned");

    T* m_Data = nullptr;
    uint32_t m_Size = 0;
    uint32_t m_Capacity = 0;
};

} // namespace Tovrel::Wave
