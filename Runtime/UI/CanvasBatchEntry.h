// Runtime/UI/CanvasBatchEntry.h
#pragma once
// One batched mesh of a canvas; the mesh is null once released for a rebuild that has not filled
// the entry again.

namespace Orvex {

class Mesh;

struct CanvasBatchEntry {
    Mesh* batchedMesh = nullptr;
};

} // namespace Orvex
