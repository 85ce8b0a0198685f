// Runtime/Dynamics/Tests/SkinnedClothTest.h
#pragma once
#include "Runtime/Dynamics/Tests/MeshTestGeometry.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"

#include <memory>
#include <vector>

namespace Orvex {

class SkinnedCloth;
class SkinnedMeshRenderer;

// A 2 x 2 cell grid of side 1, facing up, every vertex following bone 0 (the renderer's own
// transform) at full weight.
void MakeSkinnedGrid(TestMesh& mesh);

// Physics with the recording device, a stepped clock and skinned renderers of the grid with their
// skinned cloths.
class SkinnedClothTest : public PhysicsSceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A skinned renderer of the grid, its own transform the one bone, with a skinned cloth.
    SkinnedCloth& MakeCloth(float height = 0);
    void Advance(float delta);
    // One frame of the given length: the late updates, then the cloth scenes.
    void Frame(float delta);
    // The last renderer's uploaded positions.
    std::vector<Vector3f> UploadedPositions() const { return UploadedPositions(*m_Renderer); }
    static std::vector<Vector3f> UploadedPositions(const SkinnedMeshRenderer& renderer);
    // The largest distance of an uploaded vertex from its place in the grid, and the lowest drop.
    void MeasureDrape(const std::vector<Vector3f>& uploaded, float& largestDistance, float& lowestDrop) const;

    std::unique_ptr<MeshTestDevice> m_Device;
    TestMesh m_Mesh;
    SkinnedMeshRenderer* m_Renderer = nullptr;
    std::vector<SkinnedCloth*> m_Cloths;
};

} // namespace Orvex
