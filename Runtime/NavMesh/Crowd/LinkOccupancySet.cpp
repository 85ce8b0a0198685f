// Runtime/NavMesh/Crowd/LinkOccupancySet.cpp
#include "Runtime/NavMesh/Crowd/LinkOccupancySet.h"

#include "Runtime/NavMesh/Core/NavAlloc.h"

#include <algorithm>

namespace Orvex {

// Keeps the links in a small unordered array that is searched linearly, grows on demand and is
// freed here.
LinkOccupancySet::~LinkOccupancySet() { navFree(m_Links); }

bool LinkOccupancySet::reserve(int32_t capacity) {
    if (capacity <= m_Capacity)
        return true;
    void* grown = navRealloc(m_Links, sizeof(dtPolyHandle) * size_t(capacity));
    if (grown == nullptr)
        return false;
    // The members change only after the allocation succeeded, so a failure leaves the set as it
    // was.
    m_Links = static_cast<dtPolyHandle*>(grown);
    m_Capacity = capacity;
    return true;
}

bool LinkOccupancySet::clearWithCapacity(int32_t capacity) {
    m_Count = 0;
    return reserve(capacity);
}

bool LinkOccupancySet::contains(dtPolyHandle link) const {
    return std::find(m_Links, m_Links + m_Count, link) != m_Links + m_Count;
}

bool LinkOccupancySet::insert(dtPolyHandle link) {
    if (contains(link))
        return true;
    // Capacity goes 0, 4, 8, 16 and so on, unless reserved ahead.
    if (m_Count == m_Capacity && !reserve(std::max(4, m_Capacity * 2)))
        return false;
    m_Links[m_Count++] = link;
    return true;
}

void LinkOccupancySet::erase(dtPolyHandle link) {
    dtPolyHandle* end = m_Links + m_Count;
    dtPolyHandle* found = std::find(m_Links, end, link);
    if (found == end)
        return;
    *found = m_Links[m_Count - 1];
    // The last link has filled the gap, so erasing does not keep the order.
    --m_Count;
}

} // namespace Orvex
