// Runtime/Terrain/TreeMeshIntermediateRenderer.h
#pragma once
#include "Runtime/Renderers/IntermediateRenderer.h"

namespace Orvex {

// One sub-mesh of a near terrain tree, kept from one tree reload to the next. It lives in the tree
// renderer's block allocator: the renderer constructs and destroys it in place, and the memory goes
// back when the allocator is reset, never through delete.
class TreeMeshIntermediateRenderer : public MeshIntermediateRenderer {
public:
    TreeMeshIntermediateRenderer() = default;
};

} // namespace Orvex
