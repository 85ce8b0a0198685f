// Runtime/NavMesh/Crowd/DestinationRequest.h
#pragma once
#include "Runtime/NavMesh/Core/NavMeshTypes.h"

namespace Orvex {

enum class RequestState : uint8_t { Dropped = 0, Done = 1, ToSubmit = 2, Searching = 3, NudgeOnly = 4 };

// A member's pending destination: a path search to submit or running, or only a nudge of the
// corridor's end.
struct DestinationRequest {
    static constexpr int32_t kMaxPrefix = 32;

    RequestState state;
    int32_t member;
    dtPolyHandle targetPoly;
    float targetPos[3];
    uint32_t searchHandle;
    dtPolyHandle nudgePoly;
    float nudgePos[3];
    // From the target polygon on, the polygons nudges added while the search ran.
    dtPolyHandle prefix[kMaxPrefix];
    int32_t prefixCount;
};

} // namespace Orvex
