// Runtime/Camera/Shadows/StackOrHeapArray.h
#pragma once
// A scratch array of a capacity known up front: on the stack while it fits in a couple of
// kilobytes, as most shadow passes' lists do, else on the heap.
#include <array>
#include <cstddef>
#include <memory>

namespace Orvex {

template <class T>
class StackOrHeapArray {
public:
    explicit StackOrHeapArray(size_t capacity) {
        if (capacity * sizeof(T) >= kStackBytes) {
            m_Heap = std::make_unique<T[]>(capacity);
            m_Items = m_Heap.get();
        }
    }
    void Append(const T& item) { m_Items[m_Count++] = item; }
    T* data() { return m_Items; }
    T* begin() { return m_Items; }
    T* end() { return m_Items + m_Count; }
    size_t size() const { return m_Count; }
    // After the items were written through data().
    void SetSize(size_t count) { m_Count = count; }

private:
    static constexpr size_t kStackBytes = 2000;
    std::array<T, kStackBytes / sizeof(T)> m_Stack;
    std::unique_ptr<T[]> m_Heap;
    T* m_Items = m_Stack.data();
    size_t m_Count = 0;
};

} // namespace Orvex
