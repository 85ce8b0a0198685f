// Platform/OcclusionKit/CellPortalTome.h
#pragma once
// The kit's occlusion data loaded from its stored form, with a copy of those bytes for writing the
// scene back; its queries walk the cells through the open portals.
#include "Platform/OcclusionKit/CellPortalData.h"
#include "Platform/OcclusionKit/OcclusionTome.h"

#include <vector>

namespace Orvex {

class CellPortalTome : public OcclusionTome {
public:
    CellPortalTome(CellPortalData data, const uint8_t* bytes, size_t size);

    int32_t GetStaticObjectCount() const override { return static_cast<int32_t>(m_Data.objects.size()); }
    uint32_t GetObjectUserID(int32_t object) const override;
    int32_t GetPortalCount() const override { return static_cast<int32_t>(m_Data.portals.size()); }
    uint32_t GetPortalUserID(int32_t portal) const override;
    size_t GetPortalStatesSize() const override { return (m_Data.portals.size() + 7) / 8; }
    OcclusionQuery* CreateQuery(void* block, size_t blockSize) const override;
    size_t GetDataSize() const override { return m_Bytes.size(); }
    const uint8_t* GetDataBytes() const override { return m_Bytes.data(); }

    const CellPortalData& GetData() const { return m_Data; }
    // Objects that lie in no cell are outside what the data knows: only the frustum hides them.
    bool IsInAnyCell(uint32_t object) const { return m_InAnyCell[object] != 0; }

private:
    CellPortalData m_Data;
    std::vector<uint8_t> m_Bytes;
    std::vector<uint8_t> m_InAnyCell;
};

} // namespace Orvex
