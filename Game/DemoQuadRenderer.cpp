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

DemoQuadRenderer::DemoQuadRenderer(const Vector3f& centre, float halfSize, const PPtr<Material>& material,
                                   int32_t layer, bool textured)
    : BaseRenderer(kDemoQuadKind), m_Centre(centre), m_HalfSize(halfSize), m_Material(material),
      m_Layer(layer), m_Textured(textured) {}

void DemoQuadRenderer::UpdateTransformInfo() {
    TransformInfo& info = GetTransformInfoForUpdate();
    info.worldMatrix.SetTranslate(m_Centre);
    info.localAABB = AABB(Vector3f::zero, Vector3f(m_HalfSize, m_HalfSize, 0.0f));
    info.worldAABB = AABB(m_Centre, info.localAABB.m_Extent);
}

void DemoQuadRenderer::Render(int32_t, const VertexChannelBindings& channels) {
    DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
    const float h = m_HalfSize;
    // Position and, when textured, texture coordinate, in the buffer's packed channel order.
    const float vertexData[4][5] = {{-h, -h, 0.0f, 0.0f, 0.0f},
                                    {h, -h, 0.0f, 1.0f, 0.0f},
                                    {h, h, 0.0f, 1.0f, 1.0f},
                                    {-h, h, 0.0f, 0.0f, 1.0f}};
    const uint16_t indices[6] = {0, 2, 1, 0, 3, 2};
    const size_t stride = m_Textured ? 5 : 3;
    const uint32_t channelMask =
        (1u << kShaderChannelVertex) | (m_Textured ? 1u << kShaderChannelTexCoord0 : 0u);
    void* vertices = nullptr;
    void* indexMemory = nullptr;
    if (vbo == nullptr || !vbo->GetChunk(channelMask, 4, 6, DynamicVBO::kTriangles, &vertices, &indexMemory))
        return;
    for (size_t vertex = 0; vertex < 4; ++vertex)
        std::memcpy(static_cast<float*>(vertices) + vertex * stride, vertexData[vertex],
                    stride * sizeof(float));
    std::memcpy(indexMemory, indices, sizeof(indices));
    vbo->ReleaseChunk(4, 6);
    vbo->DrawChunk(channels);
}

} // namespace Orvex
