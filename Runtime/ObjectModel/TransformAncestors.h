// Runtime/ObjectModel/TransformAncestors.h
// The ancestors of a transform, nearest first, for the walks up the parent chain; a range-for over
// them is a plain loop with a step counter. A chain that has not reached its root within
// Transform::kMaxHierarchyDepth ancestors (a parent cycle the consistency check has not cut yet, or
// a hierarchy deeper than any scene) ends there, with one logged error per walk.
#pragma once
#include "Runtime/ObjectModel/Transform.h"

#include <cstdint>

namespace Orvex {

// The error of a walk up from that transform that reached the limit; kept out of the walks' loops.
__attribute__((cold, noinline)) void ReportParentChainTooLong(const Transform& from);

class TransformAncestors {
public:
    class Iterator {
    public:
        Iterator(const Transform* from, Transform* current) : m_From(from), m_Current(current) {}

        Transform* operator*() const { return m_Current; }
        Iterator& operator++() {
            m_Current = m_Current->GetParent();
            if (++m_Steps == Transform::kMaxHierarchyDepth && m_Current != nullptr) {
                ReportParentChainTooLong(*m_From);
                m_Current = nullptr;
            }
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_Current != other.m_Current; }

    private:
        const Transform* m_From;
        Transform* m_Current;
        int32_t m_Steps = 0;
    };

    explicit TransformAncestors(const Transform& from) : m_From(&from) {}

    Iterator begin() const { return Iterator(m_From, m_From->GetParent()); }
    Iterator end() const { return Iterator(m_From, nullptr); }

private:
    const Transform* m_From;
};

} // namespace Orvex
