// Runtime/ObjectModel/Serialize/PoolNodeAllocator.h
#pragma once
#include "Runtime/Core/Memory/BlockPool.h"

#include <cstddef>
#include <new>

namespace Orvex {

// The block size that holds one node of a standard ordered map of the given pair: a tree node is a
// colour word and three links ahead of its pair.
template <typename Pair>
constexpr size_t kMapNodeBlockSize = 4 * sizeof(void*) +
                                     (sizeof(Pair) + sizeof(void*) - 1) / sizeof(void*) * sizeof(void*);

// A standard node container's allocator that takes each node from a block pool, so that adding
// and removing elements costs no general allocation.
template <typename T>
class PoolNodeAllocator {
public:
    using value_type = T;

    explicit PoolNodeAllocator(BlockPool& pool) : m_Pool(&pool) {}
    template <typename U>
    PoolNodeAllocator(const PoolNodeAllocator<U>& other) : m_Pool(other.m_Pool) {}

    T* allocate(size_t count) {
        // The pool refuses anything but a single node; containers cannot represent a failed allocation.
        void* node = m_Pool->Allocate(count * sizeof(T));
        if (node == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(node);
    }
    void deallocate(T* node, size_t) { m_Pool->Deallocate(node); }

    template <typename U>
    bool operator==(const PoolNodeAllocator<U>& other) const {
        return m_Pool == other.m_Pool;
    }

private:
    template <typename U>
    friend class PoolNodeAllocator;

    BlockPool* m_Pool;
};

} // namespace Orvex
