#include "Game/DemoQuadRenderer.h"

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cstring>

namespace Orvex {

namespace {

// Not a mesh renderer: the mesh kind's batch function would take these quads for mesh renderers.
// A kind without a batch function draws each quad alone.
constexpr uint8_t kDemoQuadKind = 0;

} // namespace

DemoQuadRenderer::DemoQuadRenderer(const Vector3f& centre, float halfSize, const PPtr<Material>& material)
    : BaseRenderer(kDemoQuadKind), m_Centre(centre), m_HalfSize(halfSize), m_Material(material) {}

void DemoQuadRenderer::UpdateTransformInfo() {
    TransformInfo& info = GetTransformInfoForUpdate();
    info.worldMatrix.SetTranslate(m_Centre);
    info.localAABB = AABB(Vector3f::zero, Vector3f(m_HalfSize, m_HalfSize, 0.0f));
    info.worldAABB = AABB(m_Centre, info.localAABB.m_Extent);
}

void DemoQuadRenderer::Render(int32_t, const VertexChannelBindings& channels) {
    DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
    const float h = m_HalfSize;
    const float positions[4][3] = {{-h, -h, 0.0f}, {h, -h, 0.0f}, {h, h, 0.0f}, {-h, h, 0.0f}};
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
