// Runtime/NavMesh/Core/SearchNodeHeap.h
#pragma once
#include <cstdint>

namespace Orvex {

struct SearchNode;

// The open list: a binary min-heap of nodes on their total; ties never move up.
class SearchNodeHeap {
public:
    explicit SearchNodeHeap(int32_t capacity);
    ~SearchNodeHeap() { release(); }
    SearchNodeHeap(const SearchNodeHeap&) = delete;
    SearchNodeHeap& operator=(const SearchNodeHeap&) = delete;

    bool valid() const { return m_Slots != nullptr; }
    void release();
    void clear() { m_Size = 0; }
    bool empty() const { return m_Size == 0; }
    int32_t size() const { return m_Size; }
    SearchNode* top() const { return m_Slots[0]; }
    SearchNode* at(int32_t slot) const { return m_Slots[slot]; }
    // False when the heap is full.
    bool push(SearchNode* node);
    SearchNode* pop();
    // The node's total fell: moves it up from wherever it sits.
    void modify(SearchNode* node);
    void bubbleUp(int32_t slot, SearchNode* node);
    void trickleDown(int32_t slot, SearchNode* node);

private:
    SearchNode** m_Slots = nullptr;
    int32_t m_Capacity = 0;
    int32_t m_Size = 0;
};

} // namespace Orvex
