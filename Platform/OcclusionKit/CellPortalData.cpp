/*
 * Builds occlusion data from authored boxes by testing every object against every cell, then
 * looking up the cells each portal touches. Memberships and portals refer to cells and objects by
 * index, so the input order is kept.
 */
#include "Platform/OcclusionKit/CellPortalData.h"

namespace Orvex {

CellPortalData CellPortalData::Bake(const std::vector<OcclusionBox>& cells, const std::vector<StaticObject>& objects,
                                    const std::vector<std::pair<uint32_t, OcclusionBox>>& portals) {
    CellPortalData data;
    data.cells = cells;
    data.objects = objects;
    for (uint32_t cell = 0; cell < cells.size(); ++cell)
        for (uint32_t object = 0; object < objects.size(); ++object)
            if (Overlap(cells[cell], objects[object].bounds))
                data.memberships.push_back({cell, object});
    for (const auto& [userID, box] : portals) {
        Portal portal{userID, box, {0, 0}};
        uint32_t touched = 0;
        // Stops at two, so a box touching cells 1, 3 and 4 joins 1 and 3.
        for (uint32_t cell = 0; cell < cells.size() && touched < 2; ++cell)
            if (Overlap(cells[cell], box))
                portal.cells[touched++] = cell;
        if (touched == 2)
            data.portals.push_back(portal);
    }
    return data;
}

} // namespace Orvex
