/*
 * Answers lookups over loaded occlusion data and builds queries in memory the caller provides. The
 * constructor marks which objects have a membership, so a query can ask that without searching the
 * list.
 */
#include "Platform/OcclusionKit/CellPortalTome.h"

#include "Platform/OcclusionKit/CellPortalQuery.h"

#include <cstdint>
#include <new>

namespace Orvex {

// m_InAnyCell is sized from m_Data, not from the parameter, which has been moved from by then;
// m_Data must therefore stay declared first.
CellPortalTome::CellPortalTome(CellPortalData data, const uint8_t* bytes, size_t size)
    : m_Data(std::move(data)), m_Bytes(bytes, bytes + size), m_InAnyCell(m_Data.objects.size(), 0) {
    for (const CellPortalData::Membership& membership : m_Data.memberships)
        m_InAnyCell[membership.object] = 1;
}

uint32_t CellPortalTome::GetObjectUserID(int32_t object) const {
    return object >= 0 && static_cast<size_t>(object) < m_Data.objects.size()
               ? m_Data.objects[static_cast<size_t>(object)].userID
               : 0;
}

uint32_t CellPortalTome::GetPortalUserID(int32_t portal) const {
    return portal >= 0 && static_cast<size_t>(portal) < m_Data.portals.size()
               ? m_Data.portals[static_cast<size_t>(portal)].userID
               : 0;
}

// A misaligned block gets null too. The query refers to this tome, so the tome must outlive it.
OcclusionQuery* CellPortalTome::CreateQuery(void* block, size_t blockSize) const {
    if (block == nullptr || blockSize < sizeof(CellPortalQuery) ||
        reinterpret_cast<uintptr_t>(block) % alignof(CellPortalQuery) != 0)
        return nullptr;
    return new (block) CellPortalQuery(*this);
}

} // namespace Orvex
