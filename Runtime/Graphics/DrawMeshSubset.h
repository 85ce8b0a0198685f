// Runtime/Graphics/DrawMeshSubset.h
#pragma once
// Drawing one sub-mesh of a mesh, the draw every mesh-drawing renderer ends in.
#include <cstdint>

namespace Orvex {

class Mesh;
class VBO;
struct VertexChannelBindings;

// The index is clamped to the last sub-mesh (compared unsigned, so -1 is the last too); a mesh
// without sub-meshes draws nothing.
void DrawVBOSubset(VBO& buffer, const Mesh& mesh, const VertexChannelBindings& channels, uint32_t subMeshIndex);
// Through the mesh's shared buffer, uploaded with the channels the pass reads; nothing without one.
void DrawMeshSubset(const VertexChannelBindings& channels, Mesh& mesh, uint32_t subMeshIndex);

} // namespace Orvex
