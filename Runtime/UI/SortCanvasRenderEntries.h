// Runtime/UI/SortCanvasRenderEntries.h
#pragma once
// Puts a canvas's render list into draw order: entries drawing nothing drop out, and an entry moves
// earlier while nothing it overlaps must be drawn first, so that entries of one material and texture
// meet and share a sub-mesh; overlapping entries keep their hierarchy stacking.
#include <cstdint>

namespace Orvex {

struct CanvasRenderEntry;

// Writes a copy of every drawn entry into out (room for count), in draw order; answers how many.
int32_t SortCanvasRenderEntries(const CanvasRenderEntry* entries, int32_t count, CanvasRenderEntry* out);
// The same order as the drawn entries' indices, for a caller that reads the entries in place.
int32_t OrderCanvasRenderEntries(const CanvasRenderEntry* entries, int32_t count, int32_t* order);

} // namespace Orvex
