// Runtime/NavMesh/Core/dtQueryFilter.h
#pragma once
#include <cstdint>

namespace Orvex {

// Which polygons a query may use (their flags share a bit with the include mask) and what each
// area costs per unit of length. Owned by the caller, only read by the queries.
struct dtQueryFilter {
    float areaCosts[32];
    uint32_t includeMask = 0xFFFFFFFFu;

    dtQueryFilter() {
        for (float& cost : areaCosts)
            cost = 1.0f;
    }
};

} // namespace Orvex
