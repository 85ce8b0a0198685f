/*
 * Exercises skinned rendering on a four-vertex quad whose vertices each follow one bone. The
 * helpers build the mesh, its bone objects and a loaded renderer. The tests then drive skinning
 * through the per-frame update, a direct skin call, the prepare step alone or a draw, and mostly
 * judge it by positions read back from the vertex buffer or by captured console messages. A
 * renderer is given its mesh and bones by instance ID, so the fixture holds the mesh handles, and
 * bones gather in one list across renderers.
 */
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

// A unit quad in the z = 0 plane: its left vertices follow bone 0, its right ones bone 1.
MeshHandle MakeSkinnedQuad(int32_t rightBone = 1, size_t bindPoses = 2) {
    MeshHandle mesh = MakeMesh();
    std::vector<BoneInfluence> skin(4);
    // All weight sits in the first influence. Vertices 0 and 2 (x = 0) get bone 0, vertices 1 and
    // 3 (x = 1) get rightBone. The value is not checked here, so a test can pass an index that has
    // no bind pose.
    for (size_t i = 0; i < 4; ++i)
        skin[i] = {{1, 0, 0, 0}, {i % 2 == 0 ? 0 : rightBone, 0, 0, 0}};
    mesh->SetBoneWeights(skin.data(), skin.size());
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    const std::vector<Vector3f> normals(4, Vector3f(0, 0, 1));
    mesh->SetNormals(normals.data(), normals.size());
    mesh->SetIndices(0, {0, 1, 2, 2, 1, 3}, kPrimitiveTriangles);
    // With identity bind poses a bone moves its vertices by exactly its own transform relative to
    // the root, so expected positions can be worked out by adding offsets.
    std::vector<Matrix4x4f> poses(bindPoses);
    for (Matrix4x4f& pose : poses)
        pose.SetIdentity();
    mesh->SetBindPoses(poses.data(), poses.size());
    return mesh;
}

// Five channels, each moving vertex 0 along x by one at full weight 100.
void AddBlendShapes(Mesh& mesh, int32_t channels) {
    BlendShapeData data;
    // The arrays run in step: channel c has the single frame c, and shape c takes the one delta at
    // position c. Three channels therefore give three deltas, three shapes and three full weights.
    for (int32_t c = 0; c < channels; ++c) {
        BlendShapeVertex delta;
        delta.vertex = Vector3f(1, 0, 0);
        data.vertices.push_back(delta);
        data.shapes.push_back({static_cast<uint32_t>(c), 1, false, false});
        MeshBlendShapeChannel channel;
        channel.name.Assign(("shape" + std::to_string(c)).c_str(), kMemGeometry);
        channel.frameIndex = c;
        channel.frameCount = 1;
        data.channels.push_back(channel);
        data.fullWeights.push_back(100);
    }
    mesh.SetBlendShapeData(data);
}

// Builds renderers ready to skin and reads their results back. Meshes passed to Keep live as long
// as the fixture's list holds them; a test that wants to delete its mesh keeps the handle itself.
class SkinnedMeshRendererTest : public RendererTest {
protected:
    // The device's skinning jobs deform through the shader system's installed upcalls.
    void SetUp() override {
        RendererTest::SetUp();
        ShaderLang::InstallShaderLangServices();
    }
    void TearDown() override {
        // The shader services go last, so they are still installed for whatever the base class
        // does while tearing down.
        RendererTest::TearDown();
        ShaderLang::RemoveShaderLangServices();
    }

    // A renderer on its own object with one bone object per bind pose, all at the origin.
    SkinnedMeshRenderer& MakeRenderer(Mesh& mesh, size_t boneObjects = 2) {
        GameObject& object = MakeObject();
        std::vector<PPtr<Transform>> bones;
        for (size_t i = 0; i < boneObjects; ++i) {
            // The list keeps growing across calls. Indices 0 and 1 belong to the first renderer
            // made with two bones, and a later renderer's bones must be counted from the end.
            m_Bones.push_back(MakeObject().GetTransformComponent());
            bones.emplace_back(m_Bones.back()->GetInstanceID());
        }
        std::string error;
        auto* renderer = static_cast<SkinnedMeshRenderer*>(
            object.ProduceAndAttachComponent(SkinnedMeshRenderer::kClassID, error));
        EXPECT_NE(renderer, nullptr) << error;
        // Bones and mesh are set before OnLoaded because loading sizes the blend-shape weight list
        // from the mesh's channels.
        renderer->SetBones(bones);
        renderer->SetQuality(1);
        renderer->SetMesh(PPtr<Mesh>(mesh.GetInstanceID()));
        renderer->OnLoaded(kAwakeFromCode);
        return *renderer;
    }

    // The quad with that many blend-shape channels.
    SkinnedMeshRenderer& MakeBlendedRenderer(int32_t channels) {
        // The channels must be added before the renderer loads the mesh, and before the handle is
        // moved into the fixture's list.
        MeshHandle handle = MakeSkinnedQuad();
        AddBlendShapes(*handle, channels);
        return MakeRenderer(Keep(std::move(handle)));
    }

    // Takes over the handle and returns a reference to the mesh itself, not to the list entry, so
    // the reference survives later growth of the list.
    Mesh& Keep(MeshHandle mesh) {
        m_Meshes.push_back(std::move(mesh));
        return *m_Meshes.back();
    }

    // The renderer's buffer's positions, read back from stream 0.
    static std::vector<Vector3f> SkinnedPositions(SkinnedMeshRenderer& renderer) {
        // An empty result means that there is no buffer or that it could not be mapped. Tests use
        // this to tell a renderer that was never skinned from one that was.
        std::vector<Vector3f> positions;
        VBO* buffer = renderer.GetVertexBuffer();
        VertexStreamMapping mapping;
        if (buffer == nullptr || !buffer->MapVertexStream(mapping, 0))
            return positions;
        // The position is read from the start of each vertex, and stepping by the stride skips any
        // other attributes in the stream. The values are copied out before the buffer is unmapped.
        for (uint32_t i = 0; i < mapping.vertexCount; ++i)
            positions.push_back(*reinterpret_cast<const Vector3f*>(mapping.data + i * mapping.stride));
        buffer->UnmapVertexStream(0);
        return positions;
    }

    std::vector<Transform*> m_Bones;
};

// Compares by component with a small tolerance, since skinned positions pass through matrix
// arithmetic and need not be exact.
void ExpectPosition(const Vector3f& actual, const Vector3f& expected) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

TEST_F(SkinnedMeshRendererTest, AVisibleRendererFollowsItsBonesEachFrame) {
    Mesh& quad = Keep(MakeSkinnedQuad());
    SkinnedMeshRenderer& renderer = MakeRenderer(quad);
    m_Bones[1]->SetPosition(Vector3f(0, 0, 2));
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1, nullptr);
    EXPECT_TRUE(SkinnedPositions(renderer).empty()) << "an unseen renderer is not skinned";

    // Becoming visible is what enters the renderer in the skin list. The same update call that did
    // nothing above now skins it and reports it once in the output list.
    renderer.RendererBecameVisible();
    ASSERT_TRUE(renderer.IsInSkinList());
    std::vector<SkinnedMeshRenderer*> skinned;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1, &skinned);
    EXPECT_EQ(skinned, std::vector<SkinnedMeshRenderer*>{&renderer});
    std::vector<Vector3f> positions = SkinnedPositions(renderer);
    ASSERT_EQ(positions.size(), 4u);
    ExpectPosition(positions[0], Vector3f(0, 0, 0));
    ExpectPosition(positions[1], Vector3f(1, 0, 2));
    ExpectPosition(positions[3], Vector3f(1, 1, 2));

    // Vertices are in the root's space: bone 0 moved with the root stays put, bone 1 falls behind.
    renderer.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(5, 0, 0));
    m_Bones[0]->SetPosition(Vector3f(5, 0, 0));
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1, nullptr);
    positions = SkinnedPositions(renderer);
    // Vertex 0 is 0 + 5 - 5 = 0 along x. Vertex 1 starts at (1, 0, 0), gains z = 2 from bone 1 and
    // loses the root's 5, giving (-4, 0, 2).
    ExpectPosition(positions[0], Vector3f(0, 0, 0));
    ExpectPosition(positions[1], Vector3f(-4, 0, 2));

    renderer.RendererBecameInvisible();
    EXPECT_FALSE(renderer.IsInSkinList());
}

TEST_F(SkinnedMeshRendererTest, BlendShapeWeightsGrowToTheChannelsAndRefuseOutsideThem) {
    SkinnedMeshRenderer& renderer = MakeBlendedRenderer(5);
    ASSERT_EQ(renderer.GetBlendShapeWeightCount(), 5u) << "loading sizes the list to the channels";
    renderer.SetBlendShapeWeight(1, 7);
    EXPECT_EQ(renderer.GetBlendShapeWeight(1), 7);

    // Indices 5 and -1 lie just past each end of the five channels, and each refused write must
    // log once.
    ConsoleCapture console;
    renderer.SetBlendShapeWeight(5, 1);
    renderer.SetBlendShapeWeight(-1, 1);
    EXPECT_EQ(CountOf(console, "Array index (5) is out of bounds (size=5)"), 1);
    EXPECT_EQ(CountOf(console, "Array index (-1) is out of bounds (size=5)"), 1);
    // These reads come after the messages were counted, so the test fixes only their result of 0,
    // not whether they log. Channel 4 shows that the refused writes did not land in the last
    // entry.
    EXPECT_EQ(renderer.GetBlendShapeWeight(-1), 0);
    EXPECT_EQ(renderer.GetBlendShapeWeight(5), 0);
    EXPECT_EQ(renderer.GetBlendShapeWeight(4), 0);
}

TEST_F(SkinnedMeshRendererTest, AShortWeightListGrowsWhenAChannelIsSet) {
    SkinnedMeshRenderer& renderer = MakeBlendedRenderer(5);
    // Two entries, as a file may store them.
    renderer.SetMesh(PPtr<Mesh>());
    renderer.OnLoaded(kAwakeFromCode);
    // The mesh returns without another OnLoaded, so the list has to reach five entries without
    // loading's help.
    renderer.SetMesh(PPtr<Mesh>(m_Meshes.back()->GetInstanceID()));
    renderer.SetBlendShapeWeight(1, 2);
    ASSERT_EQ(renderer.GetBlendShapeWeightCount(), 5u);
    renderer.SetBlendShapeWeight(3, 9);
    EXPECT_EQ(renderer.GetBlendShapeWeight(3), 9);
    EXPECT_EQ(renderer.GetBlendShapeWeight(2), 0);
}

TEST_F(SkinnedMeshRendererTest, OnlyWeightsUpToTheLastActiveOneAreDeformed) {
    SkinnedMeshRenderer& renderer = MakeBlendedRenderer(3);
    struct Case {
        float weights[3];
        int32_t active;
    };
    // The count runs to the last active channel plus one, so zeros before it are included: a
    // weight on channel 2 alone gives 3. A weight of 0.00005 is small enough to count as inactive.
    // The order matters, because the last case's weights stay set for the skinning step below.
    for (const Case& c : {Case{{0.5f, 0, 0}, 1}, Case{{0, 0, 0.00005f}, 0}, Case{{0, 0, 50}, 3}}) {
        for (int32_t i = 0; i < 3; ++i)
            renderer.SetBlendShapeWeight(i, c.weights[i]);
        // Each pass prepares a fresh record and frees its temporary memory. The checks in between
        // use EXPECT, so a mismatch does not skip the free.
        SkinMeshInfo record;
        ASSERT_TRUE(SkinnedMeshRenderer::PrepareSkin(renderer, 0, 0, record, nullptr));
        EXPECT_EQ(record.blendShapeCount, c.active);
        EXPECT_EQ(record.blendShapes != nullptr, c.active > 0);
        record.FreeTempMemory();
    }
    // Blend shapes then bones: channel 2 at half weight moves vertex 0 by 0.5.
    m_Bones[0]->SetPosition(Vector3f(0, 3, 0));
    ASSERT_TRUE(SkinnedMeshRenderer::SkinNow(renderer, 0));
    ExpectPosition(SkinnedPositions(renderer)[0], Vector3f(0.5f, 3, 0));
}

TEST_F(SkinnedMeshRendererTest, BoneIndicesOutsideTheBindPosesAreReportedAndNotSkinned) {
    // Index 2 equals the bind pose count and -1 lies below the first, so both ends of the range
    // are covered. Each pass has its own mesh, renderer and capture, which keeps the message count
    // at one.
    for (int32_t badBone : {2, -1}) {
        Mesh& mesh = Keep(MakeSkinnedQuad(badBone, 2));
        SkinnedMeshRenderer& renderer = MakeRenderer(mesh);
        ConsoleCapture console;
        EXPECT_FALSE(SkinnedMeshRenderer::SkinNow(renderer, 0)) << badBone;
        EXPECT_EQ(CountOf(console, "Bone influences do not match bones."), 1) << badBone;
        EXPECT_EQ(renderer.GetVertexBuffer(), nullptr);
    }
}

TEST_F(SkinnedMeshRendererTest, StoredBoundsComeFromTheBonesAndWaitForThemToResolve) {
    Mesh& quad = Keep(MakeSkinnedQuad());
    SkinnedMeshRenderer& renderer = MakeRenderer(quad, 0);
    // Called for its side effect: it tries to update the bounds, and with no bones the box must
    // stay dirty so that a later call tries again.
    renderer.GetWorldAABB();
    EXPECT_TRUE(renderer.IsAABBDirty()) << "no bone resolves";
    EXPECT_EQ(renderer.GetLocalAABB().m_Extent, Vector3f::zero);

    SkinnedMeshRenderer& withBones = MakeRenderer(quad);
    // The first renderer added no bones, so the last entry is bone 1 of this one.
    m_Bones[m_Bones.size() - 1]->SetPosition(Vector3f(0, 0, 4));
    const AABB& world = withBones.GetWorldAABB();
    EXPECT_FALSE(withBones.IsAABBDirty());
    // Bone 0 carries the edge x = 0 at z = 0 and bone 1 the edge x = 1 at z = 4, so the box around
    // both runs from (0, 0, 0) to (1, 1, 4).
    ExpectPosition(world.GetMin(), Vector3f(0, 0, 0));
    ExpectPosition(world.GetMax(), Vector3f(1, 1, 4));
}

TEST_F(SkinnedMeshRendererTest, AMeshWithoutSkinOrShapesDrawsNothingAndSaysWhy) {
    MeshHandle plain = MakeMesh();
    plain->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    plain->SetIndices(0, {0, 1, 2}, kPrimitiveTriangles);
    Mesh& mesh = Keep(std::move(plain));
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, 0);
    ConsoleCapture console;
    // The mesh has neither bone weights nor blend shapes, so the draw must stop with one message
    // before any vertex buffer is made.
    renderer.Render(0, VertexChannelBindings());
    EXPECT_EQ(CountOf(console, "SkinnedMeshRenderer requires a mesh with skinning or blendshape information."), 1);
    EXPECT_EQ(renderer.GetVertexBuffer(), nullptr);
}

TEST_F(SkinnedMeshRendererTest, ADeletedMeshLeavesNothingToDraw) {
    MeshHandle handle = MakeSkinnedQuad();
    AddBlendShapes(*handle, 2);
    // The handle stays in the test instead of going to Keep, so resetting it deletes the mesh
    // while the renderer still refers to it. The cached pointer must then read as null.
    SkinnedMeshRenderer& renderer = MakeRenderer(*handle);
    handle.reset();
    EXPECT_EQ(renderer.GetCachedMesh(), nullptr);
    EXPECT_FALSE(SkinnedMeshRenderer::SkinNow(renderer, 0));
}

} // namespace
} // namespace Orvex
