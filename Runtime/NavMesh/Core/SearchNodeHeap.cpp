// Runtime/NavMesh/Core/SearchNodeHeap.cpp
#include "Runtime/NavMesh/Core/SearchNodeHeap.h"

#include "Runtime/NavMesh/Core/NavAlloc.h"
#include "Runtime/NavMesh/Core/SearchNodePool.h"

namespace Orvex {

// Orders pointers to nodes it does not own in an array where slot i has its children at 2i + 1 and
// 2i + 2. Each push or pop that places a node settles it through bubbleUp, and the order holds
// only if a queued node's total never rises and each fall is followed by modify.
SearchNodeHeap::SearchNodeHeap(int32_t capacity) : m_Capacity(capacity) {
    m_Slots = static_cast<SearchNode**>(navAlloc(sizeof(SearchNode*) * size_t(capacity + 1)));
}

void SearchNodeHeap::release() {
    navFree(m_Slots);
    m_Slots = nullptr;
    m_Size = 0;
}

bool SearchNodeHeap::push(SearchNode* node) {
    // The array has capacity + 1 slots: with capacity 8 the ninth push fills slot 8 and the tenth
    // fails.
    if (m_Size > m_Capacity)
        return false;
    ++m_Size;
    bubbleUp(m_Size - 1, node);
    return true;
}

// Needs a non-empty heap, as the size drops without a test.
SearchNode* SearchNodeHeap::pop() {
    SearchNode* result = m_Slots[0];
    --m_Size;
    if (m_Size > 0)
        trickleDown(0, m_Slots[m_Size]);
    return result;
}

void SearchNodeHeap::modify(SearchNode* node) {
    for (int32_t i = 0; i < m_Size; ++i) {
        if (m_Slots[i] == node) {
            bubbleUp(i, node);
            return;
        }
    }
}

void SearchNodeHeap::bubbleUp(int32_t slot, SearchNode* node) {
    int32_t parent = (slot - 1) / 2;
    while (slot > 0 && m_Slots[parent]->total > node->total) {
        m_Slots[slot] = m_Slots[parent];
        slot = parent;
        parent = (slot - 1) / 2;
    }
    m_Slots[slot] = node;
}

// Sinks the hole to a leaf without looking at the node's total, then lets bubbleUp lift the node
// to its place.
void SearchNodeHeap::trickleDown(int32_t slot, SearchNode* node) {
    int32_t child = slot * 2 + 1;
    while (child < m_Size) {
        if (child + 1 < m_Size && m_Slots[child + 1]->total < m_Slots[child]->total)
            ++child;
        m_Slots[slot] = m_Slots[child];
        slot = child;
        child = slot * 2 + 1;
    }
    bubbleUp(slot, node);
}

} // namespace Orvex
