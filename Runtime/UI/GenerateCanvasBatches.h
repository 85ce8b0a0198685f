// Runtime/UI/GenerateCanvasBatches.h
#pragma once
// Rebuilds a canvas's batch meshes from its render list: the entries are put into draw order, cut
// into runs of one material and texture, and packed into meshes of at most 65,535 vertices already
// in the canvas's space and coloured; each run is one sub-mesh.
#include "Runtime/UI/CanvasMeshBatch.h"

#include <cstdint>

namespace Orvex {

struct CanvasRenderEntry;

// entries is the render list in hierarchy order; canvasAlpha in 0..1. Batch 0 always has a mesh.
void GenerateCanvasBatches(const CanvasRenderEntry* entries, int32_t count, float canvasAlpha, CanvasBatchMap& map);
// Empties every batch of the map.
void ClearCanvasBatches(CanvasBatchMap& map);

} // namespace Orvex
