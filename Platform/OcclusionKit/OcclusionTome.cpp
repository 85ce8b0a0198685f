/*
 * Turns stored bytes into a tome, with the format reader deciding whether they are accepted, and
 * destroys it again.
 */
#include "Platform/OcclusionKit/OcclusionTome.h"

#include "Platform/OcclusionKit/CellPortalFormat.h"
#include "Platform/OcclusionKit/CellPortalTome.h"
#include "Runtime/Core/Memory/Allocation.h"

namespace Orvex {

// Out of line, so the class's virtual table is emitted here once.
OcclusionTome::~OcclusionTome() = default;

OcclusionTome* OcclusionTome::Load(const uint8_t* bytes, size_t size, bool& outdated) {
    CellPortalData data;
    const CellPortalReadResult result = CellPortalFormat::Read(bytes, size, data);
    // Assigned on success and refusal alike, so a value the caller left in it never survives the
    // call.
    outdated = result == CellPortalReadResult::kOutdated;
    if (result != CellPortalReadResult::kRead)
        return nullptr;
    // Release must name the same kMemPVS label.
    return ORVEX_NEW(CellPortalTome, kMemPVS, std::move(data), bytes, size);
}

void OcclusionTome::Release(OcclusionTome* tome) {
    ORVEX_DELETE(tome, kMemPVS);
}

} // namespace Orvex
