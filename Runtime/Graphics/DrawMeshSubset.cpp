/*
 * Turns a sub-mesh index into the byte offset, counts and topology of one VBO draw, with
 * DrawMeshSubset fetching the buffer and DrawVBOSubset issuing the draw.
 */
#include "Runtime/Graphics/DrawMeshSubset.h"

#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"

#include <algorithm>

namespace Orvex {

void DrawVBOSubset(VBO& buffer, const Mesh& mesh, const VertexChannelBindings& channels, uint32_t subMeshIndex) {
    const size_t count = mesh.GetSubMeshCount();
    // Has to precede the clamp, because count - 1 would wrap to a huge index for an empty mesh.
    if (count == 0)
        return;
    const SubMesh& subMesh = mesh.GetSubMesh(std::min<size_t>(subMeshIndex, count - 1));
    buffer.DrawVBO(channels, subMesh.firstByte, subMesh.indexCount, subMesh.topology, subMesh.firstVertex,
                   subMesh.vertexCount);
}

void DrawMeshSubset(const VertexChannelBindings& channels, Mesh& mesh, uint32_t subMeshIndex) {
    VBO* buffer = mesh.GetSharedVBO(channels.sourceMask);
    if (buffer != nullptr)
        DrawVBOSubset(*buffer, mesh, channels, subMeshIndex);
}

} // namespace Orvex
