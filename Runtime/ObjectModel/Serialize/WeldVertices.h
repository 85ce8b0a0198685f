// Runtime/ObjectModel/Serialize/WeldVertices.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

namespace Orvex {

// Merges vertices with bit-identical positions into their first occurrence, compacting the positions
// in order and rewriting the 16-bit triangle indices; remap gets the new number of every old vertex.
// Answers false, with positions and indices untouched, when every vertex was distinct. Indices reach
// 65535, so the remap is unsigned.
bool WeldVertices(DynamicArray<Vector3f>& positions, DynamicArray<uint16_t>& indices,
                  DynamicArray<uint16_t>& remap);

} // namespace Orvex
