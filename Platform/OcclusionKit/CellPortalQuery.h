// Platform/OcclusionKit/CellPortalQuery.h
#pragma once
// A visibility query over cell-and-portal data: from the cells the eye is in, every cell reached
// through open portals that lie in the frustum is visible, and with it what overlaps such a cell.
// An eye in no cell sees every cell. Shadow casters are not narrowed: every one is answered.
#include "Platform/OcclusionKit/OcclusionQuery.h"
#include "Runtime/Core/Math/Plane.h"

#include <vector>

namespace Orvex {

class CellPortalTome;

class CellPortalQuery : public OcclusionQuery {
public:
    explicit CellPortalQuery(const CellPortalTome& tome) : m_Tome(tome) {}

    void SetPortalStates(const PortalStates* states) override { m_States = states; }
    int32_t QueryPortalVisibility(int32_t flags, OcclusionVisibility& visibility,
                                  const OcclusionFrustum& frustum) override;
    bool IsBoxVisible(const OcclusionBox& box) const override;
    int32_t QueryStaticShadowCasters(const OcclusionShadowSetup& setup, int32_t* casters,
                                     int32_t capacity) override;
    int32_t QueryDynamicShadowCasters(const OcclusionShadowSetup& setup, int32_t* casters,
                                      int32_t capacity) override;

private:
    static constexpr int32_t kMaxPlanes = 10;

    bool SetUpPlanes(const OcclusionFrustum& frustum);
    bool InFrustum(const OcclusionBox& box) const;
    bool IsPortalOpen(int32_t portal) const;
    void ReachCells(const Vector3f& eye);
    int32_t ReportStatics(OcclusionVisibility& visibility) const;

    const CellPortalTome& m_Tome;
    const PortalStates* m_States = nullptr;
    Plane m_Planes[kMaxPlanes];
    int32_t m_PlaneCount = 0;
    // Of the last visibility query; before any, every box is visible.
    bool m_HasQueried = false;
    std::vector<uint8_t> m_Reached;
};

} // namespace Orvex
