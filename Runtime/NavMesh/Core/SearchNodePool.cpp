// Runtime/NavMesh/Core/SearchNodePool.cpp
#include "Runtime/NavMesh/Core/SearchNodePool.h"

#include "Runtime/NavMesh/Core/NavAlloc.h"

namespace Orvex {

namespace {
// Stores search nodes in one array and finds them through hash buckets whose chains are array
// indices ended by this marker. Indices have 16 bits and 0xFFFF is taken, so the capacity must not
// exceed 65535. obtain looks a handle up before it takes a new node, which keeps one node per
// handle; after release both find and obtain answer null.
constexpr uint16_t kNone = 0xFFFF;
}

SearchNodePool::SearchNodePool(int32_t capacity, int32_t hashSize) : m_Capacity(capacity), m_HashSize(hashSize) {
    m_Nodes = static_cast<SearchNode*>(navAlloc(sizeof(SearchNode) * size_t(capacity)));
    m_Buckets = static_cast<uint16_t*>(navAlloc(sizeof(uint16_t) * size_t(hashSize)));
    m_Chain = static_cast<uint16_t*>(navAlloc(sizeof(uint16_t) * size_t(capacity)));
    if (m_Nodes == nullptr || m_Buckets == nullptr || m_Chain == nullptr) {
        release();
        return;
    }
    for (int32_t i = 0; i < capacity; ++i)
        m_Chain[i] = kNone;
    clear();
}

void SearchNodePool::release() {
    navFree(m_Nodes);
    navFree(m_Buckets);
    navFree(m_Chain);
    m_Nodes = nullptr;
    m_Buckets = nullptr;
    m_Chain = nullptr;
    m_Count = 0;
}

// Chain entries may stay stale, since only buckets lead into them and obtain rewrites an entry
// before linking it.
void SearchNodePool::clear() {
    for (int32_t i = 0; m_Buckets != nullptr && i < m_HashSize; ++i)
        m_Buckets[i] = kNone;
    m_Count = 0;
}

// Thomas Wang's 32-bit integer hash.
uint32_t SearchNodePool::bucketOf(dtPolyHandle handle) const {
    uint32_t h = handle;
    // Equals h + ~(h << 15) modulo 2^32; for h = 1 both give 0xFFFF8000.
    h = ~(h * 0x7FFFu);
    h ^= h >> 10;
    h *= 9u;
    h ^= h >> 6;
    h += ~(h << 11);
    h ^= h >> 16;
    // The mask reaches every bucket only when the hash size is a power of two.
    return h & uint32_t(m_HashSize - 1);
}

SearchNode* SearchNodePool::find(dtPolyHandle handle) const {
    if (m_Nodes == nullptr)
        return nullptr;
    for (uint16_t i = m_Buckets[bucketOf(handle)]; i != kNone; i = m_Chain[i])
        if (m_Nodes[i].handle == handle)
            return &m_Nodes[i];
    return nullptr;
}

SearchNode* SearchNodePool::obtain(dtPolyHandle handle) {
    if (SearchNode* found = find(handle))
        return found;
    if (m_Nodes == nullptr || m_Count >= m_Capacity)
        return nullptr;
    const uint16_t index = uint16_t(m_Count++);
    SearchNode& node = m_Nodes[index];
    node.position[0] = node.position[1] = node.position[2] = 0.0f;
    node.cost = 0.0f;
    node.total = 0.0f;
    // Zero means no parent and neither open nor closed; a node found again keeps its state
    // instead.
    node.parentAndState = 0;
    node.handle = handle;
    const uint32_t bucket = bucketOf(handle);
    // The old head must be saved before the bucket is overwritten, or the rest of the chain is
    // lost. The newest node therefore comes first in its bucket.
    m_Chain[index] = m_Buckets[bucket];
    m_Buckets[bucket] = index;
    return &node;
}

int32_t SearchNodePool::collectInBucketOrder(const SearchNode** nodes, int32_t capacity) const {
    int32_t count = 0;
    for (int32_t b = 0; m_Nodes != nullptr && b < m_HashSize; ++b)
        for (uint16_t i = m_Buckets[b]; i != kNone && count < capacity; i = m_Chain[i])
            nodes[count++] = &m_Nodes[i];
    return count;
}

SearchNode* SearchNodePool::reverseParents(SearchNode* last) const {
    SearchNode* previous = nullptr;
    for (SearchNode* node = last; node != nullptr;) {
        // Read before the parent is overwritten. With C's parent B and B's parent A, the call on C
        // leaves C without a parent, B pointing to C and A to B, and answers A; the open and
        // closed bits survive.
        SearchNode* next = nodeAtParentIndex(node->parent());
        node->parentAndState = (node->parentAndState & ~SearchNode::kParentMask) |
                               (previous != nullptr ? parentIndexOf(previous) : 0);
        previous = node;
        node = next;
    }
    return previous;
}

} // namespace Orvex
