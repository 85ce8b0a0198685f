/*
 * Provides the grid, clock and frame driver that the skinned cloth tests share. The fixture makes
 * a renderer and its cloth on one object and remembers them; each frame then advances the clock,
 * runs the late updates of the remembered cloths and steps the cloth scenes. Results are read back
 * from the renderer's vertex buffer and compared with the grid's rest positions.
 */
#include "Runtime/Dynamics/Tests/SkinnedClothTest.h"

#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace Orvex {

// Two cells a side give 3 x 3 = 9 vertices. With an identity bind pose and the renderer's own
// transform as the bone, skinning leaves each vertex at its rest place in the renderer's space,
// which MeasureDrape relies on.
void MakeSkinnedGrid(TestMesh& mesh) {
    mesh.MakeGrid(2, 1);
    const size_t count = mesh->GetVertexCount();
    const std::vector<Vector3f> normals(count, Vector3f(0, 1, 0));
    mesh->SetNormals(normals.data(), normals.size());
    std::vector<BoneInfluence> skin(count);
    for (BoneInfluence& influence : skin)
        influence = {{1, 0, 0, 0}, {0, 0, 0, 0}};
    mesh->SetBoneWeights(skin.data(), skin.size());
    Matrix4x4f pose;
    pose.SetIdentity();
    mesh->SetBindPoses(&pose, 1);
}

void SkinnedClothTest::SetUp() {
    PhysicsSceneTest::SetUp();
    m_Device = std::make_unique<MeshTestDevice>();
    // Restarts the shared random sequence, so a test can expect an exact state after a known
    // number of draws.
    Cloth::ResetRandom();
    MakeSkinnedGrid(m_Mesh);
    // The first update after a reset only starts the clock.
    m_Time->SetSteppedFrames(true);
    m_Time->Update();
}

void SkinnedClothTest::TearDown() {
    // A case that recorded leaves no calls for the next one to count.
    Kit::CallRecord::SetEnabled(false);
    Kit::CallRecord::Clear();
    PhysicsSceneTest::TearDown();
    // The device goes after the base teardown, so that whatever is freed there can still reach it.
    m_Device.reset();
}

// The mesh and bones are set before activation, because the cloth is built from them at that
// point. Each call replaces m_Renderer but adds to m_Cloths.
SkinnedCloth& SkinnedClothTest::MakeCloth(float height) {
    DynamicsTestObject& object = Make("skinned", height);
    m_Renderer = &object.Add<SkinnedMeshRenderer>();
    m_Renderer->SetMesh(PPtr<Mesh>(m_Mesh->GetInstanceID()));
    m_Renderer->SetBones({PPtr<Transform>(object.GetTransform().GetInstanceID())});
    m_Renderer->SetUpdateWhenOffscreen(true);
    auto& cloth = object.Add<SkinnedCloth>();
    object.Activate();
    m_Cloths.push_back(&cloth);
    return cloth;
}

void SkinnedClothTest::Advance(float delta) {
    m_Time->SetFixedDeltaTime(delta);
    m_Time->Update();
    // A failed ASSERT returns from this function only; the calling test goes on.
    ASSERT_FLOAT_EQ(m_Time->GetDeltaTime(), delta);
}

void SkinnedClothTest::Frame(float delta) {
    Advance(delta);
    for (SkinnedCloth* cloth : m_Cloths)
        cloth->LateUpdate();
    m_Manager->BeginClothScenes();
    m_Manager->EndClothScenes();
}

std::vector<Vector3f> SkinnedClothTest::UploadedPositions(const SkinnedMeshRenderer& renderer) {
    std::vector<Vector3f> positions;
    VBO* buffer = renderer.GetVertexBuffer();
    VertexStreamMapping mapping;
    // An empty result means there was nothing to read, so callers check the size first.
    if (buffer == nullptr || !buffer->MapVertexStream(mapping, 0))
        return positions;
    for (uint32_t i = 0; i < mapping.vertexCount; ++i) {
        Vector3f position;
        std::memcpy(&position, mapping.data + i * mapping.stride, sizeof position);
        positions.push_back(position);
    }
    buffer->UnmapVertexStream(0);
    return positions;
}

// The drop is zero or negative: a vertex 0.03 below its rest place gives a distance of 0.03 and a
// drop of -0.03.
void SkinnedClothTest::MeasureDrape(const std::vector<Vector3f>& uploaded, float& largestDistance,
                                    float& lowestDrop) const {
    largestDistance = lowestDrop = 0;
    const StrideIterator<Vector3f> rest = m_Mesh->GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    for (size_t i = 0; i < uploaded.size(); ++i) {
        largestDistance = std::max(largestDistance, Magnitude(uploaded[i] - rest.Get(i)));
        lowestDrop = std::min(lowestDrop, uploaded[i].y - rest.Get(i).y);
    }
}

} // namespace Orvex
