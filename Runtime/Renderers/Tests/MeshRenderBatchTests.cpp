/*
 * Checks how MeshRenderer::RenderBatch divides a run of queued instances between one merged
 * dynamic draw, one merged static-batch draw and separate indexed draws. Queue collects instances
 * in order and Draw hands the whole run over in one call. The path taken is read from two
 * recorders, the device's dynamic buffer and the mesh's own buffer for the pass's channels, and
 * looking at both shows that the other path stayed unused.
 */
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

// Position, normal and uv0.
constexpr uint32_t kPassChannels = 0x0B;

class MeshRenderBatchTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // The same mask later selects the buffer in BufferOf. A lookup with a different mask would
        // not be asking about the buffer these draws went to.
        m_Channels.sourceMask = kPassChannels;
    }

    // Asks for the updated transform info, so a matrix changed since the last update is not queued
    // stale. The entry holds a pointer to the renderer, which must stay alive until Draw.
    void Queue(MeshRenderer& renderer, int32_t subset = 0) {
        const TransformInfo& info = renderer.GetUpdatedTransformInfo();
        m_Queue.push_back({info.worldMatrix, &renderer, subset, info.transformType});
    }
    // The queue is not emptied afterwards, so a second Draw in the same test would submit the same
    // instances again.
    void Draw() { MeshRenderer::RenderBatch(m_Queue.data(), m_Queue.size(), m_Channels); }
    int32_t DynamicDraws() { return m_Device->GetRecordingDynamicVBO().m_Draws; }

    VertexChannelBindings m_Channels;
    std::vector<BatchInstance> m_Queue;
};

TEST_F(MeshRenderBatchTest, TwoSmallCubesBecomeOneDynamicDraw) {
    Mesh& cube = MakeCube();
    Queue(MakeMeshRenderer(&cube, Vector3f(0, 0, 0)));
    Queue(MakeMeshRenderer(&cube, Vector3f(2, 0, 0)));
    Draw();
    EXPECT_EQ(DynamicDraws(), 1);
    // A cube has 24 vertices and 36 indices, so two of them make 48 and 72.
    EXPECT_EQ(m_Device->GetRecordingDynamicVBO().m_ReleasedVertices, 48u);
    EXPECT_EQ(m_Device->GetRecordingDynamicVBO().m_ReleasedIndices, 72u);
    // Nothing may be drawn from the cube's own buffer as well, or the cubes would appear twice.
    EXPECT_TRUE(BufferOf(cube, kPassChannels).m_IndexedDraws.empty());
    EXPECT_FLOAT_EQ(m_Device->GetBuiltinParamValues().GetInstanceScale().w, 1.0f);
}

TEST_F(MeshRenderBatchTest, TwoSmallCubesDrawOneByOneWithDynamicBatchingSwitchedOff) {
    auto* settings = static_cast<BuildSettings*>(
        Object::Produce(BuildSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->SetEnableDynamicBatching(false);
    // The setting is looked up through the manager context, so it has to be in its slot before
    // Draw runs.
    SetManagerInContext(kBuildSettingsSlot, settings);
    Mesh& cube = MakeCube();
    Queue(MakeMeshRenderer(&cube, Vector3f(0, 0, 0)));
    Queue(MakeMeshRenderer(&cube, Vector3f(2, 0, 0)));
    Draw();
    // The slot is emptied before the settings object is destroyed, so the context never points at
    // a dead manager.
    SetManagerInContext(kBuildSettingsSlot, nullptr);
    DestroySingleObject(settings);
    EXPECT_EQ(DynamicDraws(), 0);
    EXPECT_EQ(BufferOf(cube, kPassChannels).m_IndexedDraws.size(), 2u);
}

TEST_F(MeshRenderBatchTest, TheBatchFunctionIsTheMeshRenderersEntryInTheTable) {
    Mesh& cube = MakeCube();
    MeshRenderer& first = MakeMeshRenderer(&cube);
    MeshRenderer& second = MakeMeshRenderer(&cube, Vector3f(2, 0, 0));
    {
        // Nothing flushes the batch explicitly. The inner scope ends its life, and whatever it
        // still holds must be drawn by then, so the draw count is read after the closing brace.
        BatchRenderer batch;
        for (MeshRenderer* renderer : {&first, &second}) {
            const TransformInfo& info = renderer->GetUpdatedTransformInfo();
            batch.Add(*renderer, 0, &m_Channels, info.worldMatrix, info.transformType);
        }
    }
    EXPECT_EQ(DynamicDraws(), 1);
}

// The combined cube has three sub-meshes of two opposite faces, 12 indices each. Ten renderers
// contribute 10 * 12 = 120 indices to a single draw, with sub-mesh 0 appearing four times and the
// others three times: repeats are kept.
TEST_F(MeshRenderBatchTest, TenStaticBatchedRenderersDrawOnce) {
    Mesh& combined = MakeCube(0.5f, true);
    for (int i = 0; i < 10; ++i) {
        MeshRenderer& renderer = MakeMeshRenderer(&combined);
        renderer.SetSubsetIndex(0, i % 3);
        // The queued subset is the same sub-mesh the renderer was just given, so the instance and
        // its renderer agree.
        Queue(renderer, i % 3);
    }
    Draw();
    MeshRecordingVBO& buffer = BufferOf(combined, kPassChannels);
    ASSERT_EQ(buffer.GetDraws().size(), 1u);
    EXPECT_EQ(buffer.GetDraws()[0].indices.size(), 120u);
    EXPECT_TRUE(buffer.m_IndexedDraws.empty());
    EXPECT_EQ(DynamicDraws(), 0);
}

TEST_F(MeshRenderBatchTest, LargeOrDifferentlyScaledOrSubMeshlessEntriesDrawOneByOne) {
    // 24 vertices reading four channels would still batch; a pass of six channels on a big cube
    // is drawn alone, so are neighbours whose transform types differ.
    Mesh& cube = MakeCube();
    MeshRenderer& plain = MakeMeshRenderer(&cube);
    MeshRenderer& scaled = MakeMeshRenderer(&cube, Vector3f(2, 0, 0), Vector3f(2, 2, 2));
    // The fixture's list owns this mesh and keeps it alive through the draw.
    m_Meshes.push_back(MakeMesh());
    Mesh& empty = *m_Meshes.back();
    empty.SetVertices(std::vector<Vector3f>(3));
    // With no sub-meshes, the queued subset 0 does not exist for this renderer, so it adds no
    // draw.
    empty.SetSubMeshCount(0);
    MeshRenderer& hollow = MakeMeshRenderer(&empty);
    // Has to be set before Draw, because the batch reads the value on entry. A value other than 1
    // makes the restore visible.
    m_Device->SetScaleParam(0.25f);
    Queue(plain);
    Queue(scaled);
    Queue(hollow);
    Draw();
    EXPECT_EQ(DynamicDraws(), 0);
    // One draw is for the plain cube and one for the scaled cube. They share a mesh, but their
    // transform types differ and keep them from merging.
    EXPECT_EQ(BufferOf(cube, kPassChannels).m_IndexedDraws.size(), 2u);
    EXPECT_FLOAT_EQ(m_Device->GetBuiltinParamValues().GetInstanceScale().w, 0.25f)
        << "the value read at entry is restored for one-by-one draws";
}

} // namespace
} // namespace Orvex
