// Runtime/NavMesh/Core/SearchNodePool.h
#pragma once
#include "Runtime/NavMesh/Core/NavMeshTypes.h"

namespace Orvex {

// One search state per polygon or runtime link.
struct SearchNode {
    static constexpr uint32_t kParentMask = 0x3FFFFFFFu;
    static constexpr uint32_t kOpen = 0x40000000u;
    static constexpr uint32_t kClosed = 0x80000000u;

    float position[3];
    float cost;
    float total;
    uint32_t parentAndState;
    dtPolyHandle handle;

    uint32_t parent() const { return parentAndState & kParentMask; }
    bool isOpen() const { return (parentAndState & kOpen) != 0; }
    bool isClosed() const { return (parentAndState & kClosed) != 0; }
};

// The nodes of one search, found by handle through a chained hash of 16-bit indices; nodes are
// handed out in order and only the whole pool is cleared.
class SearchNodePool {
public:
    // Null arrays when memory runs out; `valid` tells.
    SearchNodePool(int32_t capacity, int32_t hashSize);
    ~SearchNodePool() { release(); }
    SearchNodePool(const SearchNodePool&) = delete;
    SearchNodePool& operator=(const SearchNodePool&) = delete;

    bool valid() const { return m_Nodes != nullptr; }
    void release();
    void clear();
    SearchNode* find(dtPolyHandle handle) const;
    SearchNode* obtain(dtPolyHandle handle);

    // Index plus 1, the form kept as a parent; 0 is none.
    uint32_t parentIndexOf(const SearchNode* node) const { return uint32_t(node - m_Nodes) + 1; }
    SearchNode* nodeAtParentIndex(uint32_t index) const { return index != 0 ? &m_Nodes[index - 1] : nullptr; }
    // Turns the parent chain ending at `last` round, so that each node points to its successor;
    // answers the first node.
    SearchNode* reverseParents(SearchNode* last) const;
    int32_t capacity() const { return m_Capacity; }
    int32_t count() const { return m_Count; }
    // Up to `capacity` nodes in the order their hash buckets' chains hold them; answers how many.
    int32_t collectInBucketOrder(const SearchNode** nodes, int32_t capacity) const;

private:
    uint32_t bucketOf(dtPolyHandle handle) const;

    SearchNode* m_Nodes = nullptr;
    uint16_t* m_Buckets = nullptr;
    uint16_t* m_Chain = nullptr;
    int32_t m_Capacity = 0;
    int32_t m_HashSize = 0;
    int32_t m_Count = 0;
};

} // namespace Orvex
