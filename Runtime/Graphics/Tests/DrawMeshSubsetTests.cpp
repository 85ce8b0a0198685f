/*
 * Draws parts of a three-part mesh through a device that records indexed draws, and checks which
 * index range each request reached. The draws collect in the mesh's shared vertex buffer, so their
 * order there follows the order of the calls.
 */
#include "Runtime/Graphics/DrawMeshSubset.h"

#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(DrawMeshSubset, TheSubMeshIndexIsClampedToTheLast) {
    MeshTestDevice device;
    MeshHandle mesh = MakeMeshOfThreeSubMeshes();
    VertexChannelBindings channels;
    channels.sourceMask = 1;
    // The largest unsigned value is included because it would become -1, below the first sub-mesh,
    // if the clamp compared signed numbers.
    for (uint32_t index : {0u, 7u, uint32_t(-1)})
        DrawMeshSubset(channels, *mesh, index);
    auto& buffer = static_cast<MeshRecordingVBO&>(*mesh->GetSharedVBO(1));
    ASSERT_EQ(buffer.m_IndexedDraws.size(), 3u);
    EXPECT_EQ(buffer.m_IndexedDraws[0].indexCount, 3u);
    for (size_t draw : {1, 2}) {
        EXPECT_EQ(buffer.m_IndexedDraws[draw].firstIndexByte, 10u);
        EXPECT_EQ(buffer.m_IndexedDraws[draw].indexCount, 4u);
        EXPECT_EQ(buffer.m_IndexedDraws[draw].topology, kPrimitiveTriangleStrip);
        EXPECT_EQ(buffer.m_IndexedDraws[draw].firstVertex, 0u);
        EXPECT_EQ(buffer.m_IndexedDraws[draw].vertexCount, 4u);
    }
    mesh->SetSubMeshCount(0);
    // With no sub-mesh there is no last one to clamp to, so the recorded count must stay at 3.
    DrawVBOSubset(buffer, *mesh, channels, 0);
    EXPECT_EQ(buffer.m_IndexedDraws.size(), 3u) << "no sub-mesh, no draw";
}

} // namespace
} // namespace Orvex
