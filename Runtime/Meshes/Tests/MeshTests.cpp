/*
 * Tests the mesh as an object in memory: its state when fresh, runtime IDs, vertex streams, bone
 * weights and bounds, waiting for skinning, and notices to renderer users. Most tests start from
 * MakeTriangle, edit the mesh through its setters and compare the results with values worked out
 * by hand. The fence and renderer tests also depend on lifetimes, since destroying the mesh is
 * itself one of the events they check.
 */
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {


const std::vector<Vector3f> kTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

MeshHandle MakeTriangle() {
    MeshHandle mesh = MakeMesh();
    mesh->SetVertices(kTriangle);
    mesh->SetIndices(0, {0, 1, 2}, kPrimitiveTriangles);
    return mesh;
}

TEST(MeshAsset, AFreshMeshHasOneEmptySubMeshAndGetsAnIDWhenLoaded) {
    MeshHandle mesh = MakeMesh();
    EXPECT_EQ(mesh->GetSubMeshCount(), 1u);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 0u);
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    EXPECT_TRUE(mesh->GetIsReadable());
    EXPECT_TRUE(mesh->GetVerticesDirty() && mesh->GetIndicesDirty());
    // Zero stands for no ID yet; real ones start at 1 and are handed out by OnLoaded.
    EXPECT_EQ(mesh->GetRuntimeMeshID(), 0);
    mesh->OnLoaded(kAwakeFromCode);
    EXPECT_GE(mesh->GetRuntimeMeshID(), 1);
}

TEST(MeshAsset, ARuntimeIDIsReusedMostRecentFirst) {
    MeshHandle a = MakeMesh(), b = MakeMesh();
    a->OnLoaded(kAwakeFromCode);
    b->OnLoaded(kAwakeFromCode);
    const int32_t freed = a->GetRuntimeMeshID();
    // Destroying the mesh gives its ID back. The other mesh stays alive and keeps its own, so the
    // next one loaded must receive exactly the freed number.
    a.reset();
    MeshHandle c = MakeMesh();
    c->OnLoaded(kAwakeFromCode);
    EXPECT_EQ(c->GetRuntimeMeshID(), freed);
    EXPECT_NE(c->GetRuntimeMeshID(), b->GetRuntimeMeshID());
}

TEST(MeshAsset, SkinMovesColoursAndTextureCoordinatesIntoASecondStream) {
    MeshHandle mesh = MakeTriangle();
    const Vector3f normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    const Vector2f uvs[3] = {{0, 0}, {1, 0}, {0, 1}};
    mesh->SetNormals(normals, 3);
    mesh->SetUv(0, uvs, 3);
    // Mask 0x0B has bits 0, 1 and 3 set, for positions, normals and the first texture coordinates.
    // After the split, 0x03 and 0x08 together make 0x0B again, so no channel is lost.
    EXPECT_EQ(mesh->GetVertexData().GetStream(0).channelMask, 0x0Bu);
    const BoneInfluence skin[3] = {};
    mesh->SetBoneWeights(skin, 3);
    // The streams are checked only after this call, which lays the same channels out again now
    // that a skin exists.
    mesh->ReformatVertices(3, mesh->GetAvailableChannels());
    EXPECT_EQ(mesh->GetVertexData().GetStream(0).channelMask, 0x03u);
    EXPECT_EQ(mesh->GetVertexData().GetStream(1).channelMask, 0x08u);
    Vector2f back[3];
    mesh->GetUv(0, back);
    EXPECT_EQ(back[2].y, 1.0f);
}

TEST(MeshAsset, BoneWeightsComeInOneTwoAndFourBoneForms) {
    MeshHandle mesh = MakeTriangle();
    EXPECT_EQ(mesh->GetBoneWeights(4), nullptr) << "no skin";
    // In the two-bone form the first record loses its third weight and is scaled back to a sum of
    // 1: 0.6 / 0.8 is 0.75 and 0.2 / 0.8 is 0.25. The second has only zeros in its first two
    // weights, so scaling would divide by zero.
    BoneInfluence skin[3] = {{{0.6f, 0.2f, 0.2f, 0}, {3, 5, 1, 0}}, {{0, 0, 1, 0}, {2, 4, 9, 0}}, {{1, 0, 0, 0}, {7, 0, 0, 0}}};
    mesh->SetBoneWeights(skin, 3);
    const auto* two = static_cast<const BoneInfluence2*>(mesh->GetBoneWeights(2));
    ASSERT_NE(two, nullptr);
    EXPECT_FLOAT_EQ(two[0].weight[0], 0.75f);
    EXPECT_FLOAT_EQ(two[0].weight[1], 0.25f);
    EXPECT_EQ(two[0].boneIndex[1], 5);
    EXPECT_EQ(two[1].weight[0], 1.0f) << "two zero weights give the first bone everything";
    EXPECT_EQ(two[1].weight[1], 0.0f);
    // The one-bone form is a plain array of bone indices without weights.
    EXPECT_EQ(static_cast<const int32_t*>(mesh->GetBoneWeights(1))[2], 7);
    EXPECT_EQ(mesh->GetBoneWeights(3), nullptr);
    // The 9 sits in the third slot of the second record, so the maximum is taken over all four
    // slots and not just the two that the smaller form keeps.
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 9);
}

TEST(MeshAsset, BoneBoundsHoldEachBonesWeightedVerticesInItsBindPose) {
    MeshHandle mesh = MakeTriangle();
    // The third vertex is shared, so it counts in full for both bones whatever its weight. Bone 1
    // holds the second and third vertices, at x 1 and 0, and its pose shifts them by 10, which
    // gives the range 10 to 11.
    const BoneInfluence skin[3] = {{{1, 0, 0, 0}, {0, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}, {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}}};
    mesh->SetBoneWeights(skin, 3);
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[1].SetTranslate(Vector3f(10, 0, 0));
    mesh->SetBindPoses(poses, 2);
    const std::vector<MinMaxAABB>& bounds = mesh->GetCachedBoneBounds();
    ASSERT_EQ(bounds.size(), 2u);
    EXPECT_EQ(bounds[0].m_Min.x, 0.0f);
    EXPECT_EQ(bounds[0].m_Max.y, 1.0f);
    EXPECT_EQ(bounds[1].m_Min.x, 10.0f);
    EXPECT_EQ(bounds[1].m_Max.x, 11.0f);
}

TEST(MeshAsset, EveryEditWaitsForSkinningOnce) {
    // Declared before the mesh so that it outlives it, because releasing a mesh waits on the
    // device as well.
    MeshTestDevice device;
    MeshHandle mesh = MakeTriangle();
    const Vector3f normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    struct Case {
        const char* edit;
        // A plain function pointer cannot carry captures, so the normals come in as an argument;
        // the triangle is a namespace constant and needs none.
        void (*run)(Mesh&, const Vector3f*);
    };
    // All edits run in order on the same mesh. Clear comes last because it removes the vertices
    // that the earlier edits work on.
    const Case cases[] = {
        {"SetVertices", [](Mesh& m, const Vector3f*) { m.SetVertices(kTriangle); }},
        {"SetNormals", [](Mesh& m, const Vector3f* n) { m.SetNormals(n, 3); }},
        {"SetIndices", [](Mesh& m, const Vector3f*) { m.SetIndices(0, {0, 2, 1}, kPrimitiveTriangles); }},
        {"SetSubMeshCount", [](Mesh& m, const Vector3f*) { m.SetSubMeshCount(2); }},
        {"Clear", [](Mesh& m, const Vector3f*) { m.Clear(true); }},
    };
    uint32_t fence = 40;
    for (const Case& c : cases) {
        device.m_WaitedFences.clear();
        mesh->SetSkinningFence(++fence);
        c.run(*mesh, normals);
        // The second run finds no fence left. Waiting must clear the fence, or the list would hold
        // the same number twice.
        c.run(*mesh, normals);
        EXPECT_EQ(device.m_WaitedFences, std::vector<uint32_t>{fence}) << c.edit;
    }
    mesh->SetSkinningFence(99);
    mesh.reset();
    EXPECT_EQ(device.m_WaitedFences.back(), 99u) << "release waits too";
}

// A one-frame renderer that counts what its mesh tells it; the leaver lets go when the mesh goes.
class CountingRendererUser : public MeshRendererUser {
public:
    explicit CountingRendererUser(bool leaves = false) : m_Leaves(leaves) {}
    // Unlinking here changes the list while the mesh is walking it, so the mesh must be able to
    // reach the next user after this one has left.
    void OnMeshDeleted() override {
        ++m_Deleted;
        if (m_Leaves)
            Unlink();
    }
    void OnMeshBoundsChanged() override { ++m_BoundsChanged; }
    int m_Deleted = 0, m_BoundsChanged = 0;
    bool m_Leaves;
};

TEST(MeshAsset, RendererUsersHearOfBoundsChangesAndOfTheEnd) {
    // Declared outside the block so that the counters can still be read after the mesh is
    // destroyed at its end.
    CountingRendererUser leaver(true), stayer, early;
    {
        MeshHandle mesh = MakeTriangle();
        // Each is linked first in the list: the leaver is told first.
        mesh->AddRendererUser(early);
        mesh->AddRendererUser(stayer);
        mesh->AddRendererUser(leaver);
        // SetBounds, RecalculateBounds and SetIndices send one notice each, which makes 3. The
        // user unlinked after them misses the second SetBounds, so it stays at 3 while the others
        // reach 4.
        mesh->SetBounds(AABB());
        mesh->RecalculateBounds();
        mesh->SetIndices(0, {2, 1, 0}, kPrimitiveTriangles);
        early.Unlink();
        mesh->SetBounds(AABB());
    }
    EXPECT_EQ(stayer.m_BoundsChanged, 4);
    EXPECT_EQ(early.m_BoundsChanged, 3);
    EXPECT_EQ(leaver.m_Deleted, 1);
    EXPECT_EQ(stayer.m_Deleted, 1) << "told after the one before it unlinked itself";
    EXPECT_EQ(early.m_Deleted, 0);
    // This user never unlinks itself, so the mesh must have done it while being destroyed.
    EXPECT_FALSE(stayer.IsLinked()) << "a destroyed mesh leaves no user linked to it";
}

} // namespace
} // namespace Orvex
