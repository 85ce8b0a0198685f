/*
 * Checks how a mesh renderer obtains its mesh, derives bounds from it, enters and leaves the
 * scene, and picks the mesh it draws. Bounds and the scaled mesh copy are cached, so several tests
 * change a transform, a mesh or a subset and ask again to see whether the cached result was kept
 * or rebuilt. Scene entry is delayed until Renderer::ProcessUpdateList, while leaving on disable
 * takes effect at once.
 */
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/RendererLocalBounds.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

// Compares axis by axis with a small tolerance, since bounds taken through a matrix pick up
// rounding. The message tells which axis is off: 0 is x, 1 is y and 2 is z.
void ExpectBox(const AABB& box, const Vector3f& center, const Vector3f& extent) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(box.m_Center[i], center[i], 1e-5f) << "centre " << i;
        EXPECT_NEAR(box.m_Extent[i], extent[i], 1e-5f) << "extent " << i;
    }
}

using MeshRendererTest = RendererTest;

// The filter gets its mesh while no renderer exists yet, so the mesh has to be passed on when the
// renderer is attached and not just when it is assigned.
TEST_F(MeshRendererTest, ARendererAddedAfterTheFilterReceivesItsMesh) {
    Mesh& cube = MakeCube(0.5f);
    GameObject& gameObject = MakeObject();
    std::string error;
    auto* filter = static_cast<MeshFilter*>(gameObject.ProduceAndAttachComponent(MeshFilter::kClassID, error));
    filter->SetSharedMesh(PPtr<Mesh>(cube.GetInstanceID()));
    auto* renderer = static_cast<MeshRenderer*>(gameObject.ProduceAndAttachComponent(MeshRenderer::kClassID, error));
    EXPECT_EQ(renderer->GetCachedMesh(), &cube);
    ExpectBox(renderer->GetWorldAABB(), Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
}

TEST_F(MeshRendererTest, JoinsTheSceneOnlyWhileActiveAndLeavesSeenAtOnceWhenDisabled) {
    MeshRenderer& renderer = MakeMeshRenderer(&MakeCube());
    renderer.GetGameObject()->SetActive(false);
    // Processing the list while the object is inactive must not add the renderer, even though it
    // may have been queued at creation.
    Renderer::ProcessUpdateList();
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    renderer.GetGameObject()->SetActive(true);
    EXPECT_EQ(renderer.GetSceneHandle(), -1) << "queued until the next renderer update";
    Renderer::ProcessUpdateList();
    ASSERT_NE(renderer.GetSceneHandle(), -1);
    // Marked as seen first, so that the final check proves disabling clears the flag.
    renderer.RendererBecameVisible();
    // No list processing follows: a disabled renderer must give up its scene handle immediately.
    renderer.SetEnabled(false);
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
    EXPECT_FALSE(renderer.GetIsVisible());
}

TEST_F(MeshRendererTest, NonUniformScaleDrawsACopyRefilledOnlyWhenTheScaleMoves) {
    Mesh& cube = MakeCube();
    // A uniform scale needs no copy, so the renderer hands out the shared mesh itself.
    MeshRenderer& uniform = MakeMeshRenderer(&cube, Vector3f::zero, Vector3f(2, 2, 2));
    EXPECT_EQ(uniform.GetMeshUsedForRendering(), &cube);

    MeshRenderer& renderer = MakeMeshRenderer(&cube, Vector3f::zero, Vector3f(1, 2, 1));
    Mesh* copy = renderer.GetMeshUsedForRendering();
    ASSERT_NE(copy, &cube);
    std::vector<Vector3f> vertices(copy->GetVertexCount());
    // Reads the copy's vertices anew on each call, so the same lambda shows whether the contents
    // changed behind an unchanged pointer.
    const auto firstY = [&] {
        copy->GetVertices(vertices.data());
        return vertices[0].y;
    };
    // The cube's first vertex has y = -0.5, and the y scale of 2 baked into the copy makes it -1.
    EXPECT_FLOAT_EQ(firstY(), 2 * -0.5f);

    Transform& transform = *renderer.GetGameObject()->GetTransformComponent();
    // A change of 0.000005 lies within the tolerance. A refill would give about -1.0000025, which
    // EXPECT_FLOAT_EQ tells apart from -1, so the check does prove that the old contents were
    // kept.
    transform.SetLocalScale(Vector3f(1, 2.000005f, 1));
    EXPECT_EQ(renderer.GetMeshUsedForRendering(), copy);
    EXPECT_FLOAT_EQ(firstY(), -1.0f) << "kept within the tolerance";
    // A change of 0.01 exceeds the tolerance. The same copy is filled again, giving 2.01 * -0.5 =
    // -1.005, and the pointer stays valid.
    transform.SetLocalScale(Vector3f(1, 2.01f, 1));
    EXPECT_EQ(renderer.GetMeshUsedForRendering(), copy);
    EXPECT_FLOAT_EQ(firstY(), 2.01f * -0.5f) << "refilled";

    // Reactivation moves the transform again, so the freed copy is made again at the next draw.
    renderer.GetGameObject()->SetActive(false);
    renderer.GetGameObject()->SetActive(true);
    // Compared with the shared cube and not with the old copy, since a new allocation may land at
    // the freed address.
    EXPECT_NE(renderer.GetMeshUsedForRendering(), &cube);
}

// Each material slot maps to one sub-mesh of the combined mesh, and the bounds are the box around
// the sub-meshes in use.
TEST_F(MeshRendererTest, StaticBatchedBoundsEncloseItsOwnSubMeshesAndClampPastTheLast) {
    Mesh& combined = MakeCube(0.5f, true);
    MeshRenderer& renderer = MakeMeshRenderer(&combined);
    renderer.SetMaterialCount(2);
    renderer.SetSubsetIndex(0, 0);
    renderer.SetSubsetIndex(1, 2);
    // Sub-mesh 0 holds the faces at x = +-0.5, sub-mesh 2 those at z = +-0.5.
    ExpectBox(renderer.GetWorldAABB(), Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
    renderer.SetMaterialCount(1);
    // The combined mesh has sub-meshes 0 to 2, so index 7 is clamped to 2 and the bounds are those
    // of the last one.
    renderer.SetSubsetIndex(0, 7);
    ExpectBox(renderer.GetWorldAABB(), combined.GetSubMesh(2).localAABB.m_Center,
              combined.GetSubMesh(2).localAABB.m_Extent);
    EXPECT_EQ(renderer.GetStaticBatchIndex(), combined.GetInstanceID());

    // Another mesh takes it out of the batch.
    Mesh& other = MakeCube(2.0f);
    // After the change the subset mapping no longer applies, and the bounds cover the whole new
    // cube with its half size of 2.
    renderer.SetSharedMesh(PPtr<Mesh>(other.GetInstanceID()));
    EXPECT_FALSE(renderer.IsStaticBatched());
    ExpectBox(renderer.GetWorldAABB(), Vector3f(0, 0, 0), Vector3f(2, 2, 2));
}

TEST_F(MeshRendererTest, ADestroyedMeshLeavesZeroBoundsAndNothingToDraw) {
    m_Meshes.push_back(MakeMesh());
    Mesh& doomed = *m_Meshes.back();
    doomed.SetBounds(AABB(Vector3f(1, 1, 1), Vector3f(1, 1, 1)));
    MeshRenderer& renderer = MakeMeshRenderer(&doomed);
    // Fills the cached bounds while the mesh still exists, so there is an old box that could
    // wrongly survive.
    renderer.GetWorldAABB();
    // Removing the list's entry destroys the mesh, and the reference to it must not be used from
    // here on.
    m_Meshes.pop_back();
    EXPECT_EQ(renderer.GetMeshUsedForRendering(), nullptr);
    // Discards the cached box. The next query computes it again, finds no mesh and yields zero.
    renderer.BoundsChanged();
    ExpectBox(renderer.GetWorldAABB(), Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

TEST_F(MeshRendererTest, LocalBoundsComeFromAVisibleRendererElseFromTheMesh) {
    Mesh& cube = MakeCube(0.5f);
    MeshRenderer& renderer = MakeMeshRenderer(&cube, Vector3f(3, 0, 0), Vector3f(1, 2, 1));
    AABB bounds;
    // The object's offset of 3 and its y scale of 2 must not show up in the result: it is the box
    // in the object's own space.
    ASSERT_TRUE(GetLocalBoundsFromRendererOrMesh(*renderer.GetGameObject(), bounds));
    ExpectBox(bounds, Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));

    renderer.SetVisible(false);
    // The mesh gets a box unlike the one returned before, so the second answer can be recognised
    // as the mesh's current bounds.
    cube.SetBounds(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    ASSERT_TRUE(GetLocalBoundsFromRendererOrMesh(*renderer.GetGameObject(), bounds));
    ExpectBox(bounds, Vector3f(0, 1, 0), Vector3f(1, 1, 1));

    // An object with neither a renderer nor a mesh fails, and the output is still overwritten: the
    // box from the previous call becomes zero.
    EXPECT_FALSE(GetLocalBoundsFromRendererOrMesh(MakeObject(), bounds));
    ExpectBox(bounds, Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

} // namespace
} // namespace Orvex
