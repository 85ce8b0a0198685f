// Runtime/Meshes/TriangleStrips.h
#pragma once
// Triangle strips read as triangle lists: windows of three indices that repeat one are skipped but
// still count for the alternation that keeps the winding (odd windows swap their first two).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

size_t CountTrianglesInStrip(const uint16_t* strip, size_t count);
// The output holds 3 x CountTrianglesInStrip indices; answers the position after the last written.
uint16_t* StripToTriangleList(const uint16_t* strip, size_t count, uint16_t* output);
void AppendStripAsTriangles(const uint16_t* strip, size_t count, std::vector<uint32_t>& output);

} // namespace Orvex
