// Runtime/Renderers/Tests/RendererTestEnvironment.h
#pragma once
// Game objects with mesh filters and renderers over the recording device, and small meshes to draw.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex {

class GameObject;
class MeshRenderer;

// The mesh, texture, sprite, shader, material and renderer classes with their messages, once per program.
void RegisterRendererTestClasses();
// A box of 24 vertices (position, normal, uv0) and 36 indices, with sub-meshes of 12 indices each
// when split.
MeshHandle MakeCubeMesh(float halfSize = 0.5f, bool split = false);

class RendererTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object with a transform at the position and the scale.
    GameObject& MakeObject(const Vector3f& position = Vector3f::zero, const Vector3f& scale = Vector3f(1, 1, 1));
    // The object with a mesh filter showing the mesh and a mesh renderer with one material slot.
    MeshRenderer& MakeMeshRenderer(Mesh* mesh, const Vector3f& position = Vector3f::zero,
                                   const Vector3f& scale = Vector3f(1, 1, 1));
    // MakeCubeMesh, destroyed after the test.
    Mesh& MakeCube(float halfSize = 0.5f, bool split = false);
    // The mesh's shared buffer for the channels, as the draws see it.
    MeshRecordingVBO& BufferOf(Mesh& mesh, uint32_t channels);

    std::unique_ptr<MeshTestDevice> m_Device;
    std::vector<GameObject*> m_Objects;
    std::vector<MeshHandle> m_Meshes;
};

} // namespace Orvex
