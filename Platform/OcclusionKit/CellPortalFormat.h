// Platform/OcclusionKit/CellPortalFormat.h
#pragma once
// The stored form of the kit's occlusion data: a header with its version, then fixed-size records
// of the cells, static objects, memberships and portals, 32-bit little-endian throughout. Data of an
// older version is outdated (the scene must be baked again); a newer one is refused.
#include "Platform/OcclusionKit/CellPortalData.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

enum class CellPortalReadResult { kRead, kOutdated, kRefused };

class CellPortalFormat {
public:
    static constexpr uint32_t kMagic = 0x4450434F; // "OCPD"
    static constexpr uint32_t kCurrentVersion = 2;
    // Well beyond any scene; the bytes bound every count first.
    static constexpr uint32_t kMaxRecords = 1u << 20;

    static std::vector<uint8_t> Write(const CellPortalData& data);
    // Fills data only when the bytes are read whole. A refusal says nothing: a scene whose data
    // cannot be read culls by frustum alone.
    static CellPortalReadResult Read(const uint8_t* bytes, size_t size, CellPortalData& data);
};

} // namespace Orvex
