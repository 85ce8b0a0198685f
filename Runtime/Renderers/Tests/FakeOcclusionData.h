// Runtime/Renderers/Tests/FakeOcclusionData.h
#pragma once
// Occlusion data the tests lay out by hand: static objects and gates by user ID, a query that keeps
// the gate states it was handed, and the scene settings' arrays of instance IDs.
#include "Platform/OcclusionKit/OcclusionQuery.h"
#include "Platform/OcclusionKit/OcclusionTome.h"
#include "Runtime/Renderers/SceneOcclusion.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace Orvex {

// What the kit's query keeps of the scene: the gate states it was handed.
class FakeQuery : public OcclusionQuery {
public:
    FakeQuery() { ++s_Live; }
    ~FakeQuery() override { --s_Live; }
    void SetPortalStates(const PortalStates* states) override { m_States = states; }
    int32_t QueryPortalVisibility(int32_t, OcclusionVisibility&, const OcclusionFrustum&) override { return kQueryOK; }
    bool IsBoxVisible(const OcclusionBox&) const override { return true; }
    int32_t QueryStaticShadowCasters(const OcclusionShadowSetup&, int32_t*, int32_t) override { return 0; }
    int32_t QueryDynamicShadowCasters(const OcclusionShadowSetup&, int32_t*, int32_t) override { return 0; }

    static inline int s_Live = 0;
    const PortalStates* m_States = nullptr;
};

class FakeTome : public OcclusionTome {
public:
    int32_t GetStaticObjectCount() const override { return static_cast<int32_t>(m_ObjectUserIDs.size()); }
    uint32_t GetObjectUserID(int32_t object) const override {
        return m_ObjectUserIDs[static_cast<size_t>(object)];
    }
    int32_t GetPortalCount() const override { return static_cast<int32_t>(m_PortalUserIDs.size()); }
    uint32_t GetPortalUserID(int32_t portal) const override {
        return m_PortalUserIDs[static_cast<size_t>(portal)];
    }
    size_t GetPortalStatesSize() const override { return (m_PortalUserIDs.size() + 7) / 8; }
    OcclusionQuery* CreateQuery(void* block, size_t blockSize) const override {
        m_QueryBlockSize = blockSize;
        return m_RefusesQuery || blockSize < sizeof(FakeQuery) ? nullptr : new (block) FakeQuery();
    }
    size_t GetDataSize() const override { return 0; }
    const uint8_t* GetDataBytes() const override { return nullptr; }

    std::vector<uint32_t> m_ObjectUserIDs;
    std::vector<uint32_t> m_PortalUserIDs;
    bool m_RefusesQuery = false;
    mutable size_t m_QueryBlockSize = 0;
};

// The scene settings' side: the data and the instance IDs of its two arrays.
class FakeSceneOcclusion : public SceneOcclusion {
public:
    const OcclusionTome* GetOcclusionData() const override { return &m_Tome; }
    uint32_t GetRendererEntryCount() const override { return static_cast<uint32_t>(m_Renderers.size()); }
    int32_t GetRendererEntry(uint32_t entry) const override { return m_Renderers[entry]; }
    uint32_t GetPortalEntryCount() const override { return static_cast<uint32_t>(m_Portals.size()); }
    int32_t GetPortalEntry(uint32_t entry) const override { return m_Portals[entry]; }

    FakeTome m_Tome;
    std::vector<int32_t> m_Renderers;
    std::vector<int32_t> m_Portals;
};

} // namespace Orvex
