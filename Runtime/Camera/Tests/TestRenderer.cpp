/*
 * Draws one flat square through the device's dynamic vertex buffer and counts the calls. The
 * centre drives its placement: MoveTo changes it and marks the transform dirty, and
 * UpdateTransformInfo derives the matrix and bounds from it. Render writes corners relative to the
 * centre, so the translation has to come from the world matrix.
 */
#include "Runtime/Camera/Tests/TestRenderer.h"

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Renderers/RendererScene.h"

#include <cstring>

namespace Orvex {

TestRenderer::TestRenderer(const Vector3f& centre, float halfSize, int32_t layer)
    : BaseRenderer(kRendererMesh), m_Centre(centre), m_HalfSize(halfSize), m_Layer(layer) {}

void TestRenderer::MoveTo(const Vector3f& centre) {
    m_Centre = centre;
    SetTransformDirty();
    // A handle of -1 skips the scene, so the quad can be moved without being in one.
    if (GetSceneHandle() != -1)
        GetRendererScene().MarkBoundsDirty(GetSceneHandle());
}

void TestRenderer::UpdateTransformInfo() {
    TransformInfo& info = GetTransformInfoForUpdate();
    info.worldMatrix.SetTranslate(m_Centre);
    info.localAABB = AABB(Vector3f::zero, Vector3f(m_HalfSize, m_HalfSize, 0.0f));
    info.worldAABB = AABB(m_Centre, info.localAABB.m_Extent);
    info.invScale = 1.0f;
    info.transformType = 0;
}

void TestRenderer::Render(int32_t, const VertexChannelBindings& channels) {
    // Counted before the early return, so calls that get no chunk count too.
    ++m_RenderCount;
    DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
    const float h = m_HalfSize;
    // Facing −Z, towards a camera in front of it looking down +Z.
    const float positions[4][3] = {{-h, -h, 0.0f}, {h, -h, 0.0f}, {h, h, 0.0f}, {-h, h, 0.0f}};
    // Both triangles share the diagonal 0-2 and wind the same way, giving normals along -Z.
    const uint16_t indices[6] = {0, 2, 1, 0, 3, 2};
    void* vertices = nullptr;
    void* indexMemory = nullptr;
    if (vbo == nullptr ||
        !vbo->GetChunk(1u << kShaderChannelVertex, 4, 6, DynamicVBO::kTriangles, &vertices, &indexMemory))
        return;
    std::memcpy(vertices, positions, sizeof(positions));
    std::memcpy(indexMemory, indices, sizeof(indices));
    vbo->ReleaseChunk(4, 6);
    vbo->DrawChunk(channels);
}

} // namespace Orvex
