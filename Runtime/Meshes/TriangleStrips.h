// Runtime/Meshes/TriangleStrips.h
#pragma once
// Triangle strips read as triangle lists: windows of three indices that repeat one are skipped but
// still count for the alternation that keeps the winding (odd windows swap their first two); and a
// triangle list made into one strip.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

size_t CountTrianglesInStrip(const uint16_t* strip, size_t count);
// The output holds 3 x CountTrianglesInStrip indices; answers the position after the last written.
uint16_t* StripToTriangleList(const uint16_t* strip, size_t count, uint16_t* output);
// The same into 32-bit indices.
uint32_t* StripToTriangleList32(const uint16_t* strip, size_t count, uint32_t* output);
void AppendStripAsTriangles(const uint16_t* strip, size_t count, std::vector<uint32_t>& output);
// The list as one strip through the strip builder; false, with the strip empty, when the builder
// fails or the triangles make more than one strip.
bool ConvertTrianglesToStrip(const uint32_t* indices, size_t count, std::vector<uint32_t>& strip);

} // namespace Orvex
