// Runtime/UI/CanvasMeshBatch.h
#pragma once
// One batched mesh of a canvas with a material and an optional "_MainTex" block per sub-mesh; a
// sub-mesh flagged as a nested canvas has no indices and marks where that canvas is drawn. A
// rebuild fills the mesh of a batch it uses again in place; the mesh is null once cleared.
#include "Runtime/Shaders/PropertyBlock.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Orvex {

class Mesh;

// Hide flags of what the canvas makes at run time (batch meshes, material copies): never saved.
constexpr uint32_t kCanvasRuntimeHideFlags = 13;

struct CanvasMeshBatch {
    std::vector<int32_t> subMeshMaterials;
    std::vector<std::unique_ptr<PropertyBlock>> subMeshProperties;
    // The run's texture by instance ID, 0 for none: what overlay drawing binds through the material.
    std::vector<int32_t> subMeshTextures;
    Mesh* batchMesh = nullptr;
    std::vector<uint8_t> subMeshIsNestedCanvas;

    // Makes the empty "BatchedMesh" when the batch has none.
    void EnsureMesh();
    // Destroys the mesh and frees the sub-mesh lists; the nested-canvas flags keep their memory.
    void Clear();
    // Frees the sub-mesh lists and keeps the mesh, for a rebuild that fills it again.
    void ReleaseLists();
};

// Batches by index, made on first use and only ever cleared.
using CanvasBatchMap = std::map<uint32_t, CanvasMeshBatch>;

} // namespace Orvex
