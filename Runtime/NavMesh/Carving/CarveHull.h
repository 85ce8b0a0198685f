// Runtime/NavMesh/Carving/CarveHull.h
#pragma once
#include <cstdint>

namespace Orvex {

// An obstacle grown by the agent's size, as 6 to 12 planes (unit normal n, offset w) relative to
// the tile centre: a point v is inside where every n·v + w is at most 0. A plane's index in the list
// is carried through the cut as an edge tag.
struct CarveHull {
    static constexpr int32_t kMaxPlanes = 12;

    struct Plane {
        float n[3];
        float w;
    };

    Plane planes[kMaxPlanes];
    int32_t planeCount = 0;
};

} // namespace Orvex
