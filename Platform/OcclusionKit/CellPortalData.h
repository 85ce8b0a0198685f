// Platform/OcclusionKit/CellPortalData.h
#pragma once
// The kit's occlusion data as it lives in memory: cells (boxes of space), the static objects with
// the cells they lie in, and the portals joining two cells each, objects and portals known to the
// scene by user IDs.
#include "Platform/OcclusionKit/OcclusionShadowSetup.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex {

// Boxes that share only a face overlap: a portal in the wall between two cells touches both.
inline bool Overlap(const OcclusionBox& a, const OcclusionBox& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

struct CellPortalData {
    struct StaticObject {
        uint32_t userID = 0;
        OcclusionBox bounds;
    };
    // The object lies (in part) inside the cell.
    struct Membership {
        uint32_t cell = 0;
        uint32_t object = 0;
    };
    struct Portal {
        uint32_t userID = 0;
        OcclusionBox box;
        uint32_t cells[2] = {0, 0};
    };

    std::vector<OcclusionBox> cells;
    std::vector<StaticObject> objects;
    std::vector<Membership> memberships;
    std::vector<Portal> portals;

    // The data of author boxes, with no geometry baked: each object lies in the cells its bounds
    // overlap, each portal joins the first two cells its box touches, and one touching fewer is left
    // out. The objects keep their order and user IDs.
    static CellPortalData Bake(const std::vector<OcclusionBox>& cells, const std::vector<StaticObject>& objects,
                               const std::vector<std::pair<uint32_t, OcclusionBox>>& portals);
};

} // namespace Orvex
