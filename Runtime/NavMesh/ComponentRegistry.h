// Runtime/NavMesh/ComponentRegistry.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

namespace Orvex {

// The registered components of one kind, without holes: each component keeps its own index in
// the list (-1 while not registered), and removal moves the last one into the gap.
template <class T>
class ComponentRegistry {
public:
    explicit ComponentRegistry(MemLabelId label) : m_Entries(label) {}

    void Register(T* component, int32_t* index) {
        *index = int32_t(m_Entries.size());
        m_Entries.push_back({component, index});
    }

    void Unregister(int32_t* index) {
        const int32_t removed = *index;
        if (removed < 0 || size_t(removed) >= m_Entries.size())
            return;
        const Entry last = m_Entries.back();
        m_Entries[size_t(removed)] = last;
        *last.index = removed;
        m_Entries.erase(&m_Entries.back());
        *index = -1;
    }

    size_t size() const { return m_Entries.size(); }
    T* operator[](size_t i) const { return m_Entries[i].component; }

private:
    struct Entry {
        T* component;
        int32_t* index;
    };
    DynamicArray<Entry> m_Entries;
};

} // namespace Orvex
