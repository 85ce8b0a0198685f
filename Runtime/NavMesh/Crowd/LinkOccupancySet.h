// Runtime/NavMesh/Crowd/LinkOccupancySet.h
#pragma once
#include "Runtime/NavMesh/Core/NavMeshTypes.h"

namespace Orvex {

// The off-mesh links a member is crossing; a link carries one member at a time.
class LinkOccupancySet {
public:
    LinkOccupancySet() = default;
    ~LinkOccupancySet();
    LinkOccupancySet(const LinkOccupancySet&) = delete;
    LinkOccupancySet& operator=(const LinkOccupancySet&) = delete;

    // Empties the set and makes room for `capacity` links; false when memory runs out.
    bool clearWithCapacity(int32_t capacity);
    bool contains(dtPolyHandle link) const;
    // Grows as needed; false when memory runs out.
    bool insert(dtPolyHandle link);
    void erase(dtPolyHandle link);
    int32_t count() const { return m_Count; }

private:
    bool reserve(int32_t capacity);

    dtPolyHandle* m_Links = nullptr;
    int32_t m_Capacity = 0;
    int32_t m_Count = 0;
};

} // namespace Orvex
