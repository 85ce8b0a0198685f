// Platform/OcclusionKit/OcclusionQuery.h
#pragma once

namespace Orvex {

class PortalStates;

// A visibility query of the occlusion-culling kit, built over one occlusion data set inside a
// block its caller provides.
class OcclusionQuery {
public:
    OcclusionQuery() = default;
    OcclusionQuery(const OcclusionQuery&) = delete;
    OcclusionQuery& operator=(const OcclusionQuery&) = delete;
    virtual ~OcclusionQuery();

    // The gate states later queries read, not owned; null treats every gate as the data left it.
    virtual void SetPortalStates(const PortalStates* states) = 0;
};

} // namespace Orvex
