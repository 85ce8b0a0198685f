// Platform/OcclusionKit/OcclusionQuery.h
#pragma once
#include <cstdint>

namespace Orvex {

class PortalStates;
struct OcclusionBox;
struct OcclusionFrustum;
struct OcclusionShadowSetup;
struct OcclusionVisibility;

// A visibility query of the occlusion-culling kit, built over one occlusion data set inside a
// block its caller provides.
class OcclusionQuery {
public:
    // Query results.
    static constexpr int32_t kQueryOK = 0;
    static constexpr int32_t kQueryFailed = 5;
    // Query flag: report the visible static objects.
    static constexpr int32_t kQueryReportStatics = 2;

    OcclusionQuery() = default;
    OcclusionQuery(const OcclusionQuery&) = delete;
    OcclusionQuery& operator=(const OcclusionQuery&) = delete;
    virtual ~OcclusionQuery();

    // The gate states later queries read, not owned; null treats every gate as the data left it.
    virtual void SetPortalStates(const PortalStates* states) = 0;
    // Finds what the frustum sees through the open gates: the visible static objects go to the
    // visibility's buffer, and the query keeps the visible space for IsBoxVisible.
    virtual int32_t QueryPortalVisibility(int32_t flags, OcclusionVisibility& visibility,
                                          const OcclusionFrustum& frustum) = 0;
    // Whether a box is in the space the last visibility query found, frustum included.
    virtual bool IsBoxVisible(const OcclusionBox& box) const = 0;
    // The static objects (their indices) and the setup's caster boxes (indices into its casters)
    // whose shadows may fall on what the camera sees; each writes at most capacity, answers the count.
    virtual int32_t QueryStaticShadowCasters(const OcclusionShadowSetup& setup, int32_t* casters,
                                             int32_t capacity) = 0;
    virtual int32_t QueryDynamicShadowCasters(const OcclusionShadowSetup& setup, int32_t* casters,
                                              int32_t capacity) = 0;
};

} // namespace Orvex
