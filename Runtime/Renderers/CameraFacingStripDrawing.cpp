/*
 * Turns a line of points into a triangle strip that faces the camera and draws it at once from the
 * device's dynamic buffer. The strip is built in camera space, and the camera-to-world matrix set
 * for the draw carries it back into the world. Failures are found before any device state changes,
 * and the caller sees them as false.
 */
#include "Runtime/Renderers/CameraFacingStripDrawing.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Shaders/ShaderCameraServices.h"

namespace Orvex {

namespace {

// Position, colour and uv0.
constexpr uint32_t kStripChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

} // namespace

bool DrawCameraFacingStrip(const BaseRenderer& renderer, StripParameters parameters, const Vector3f* points,
                           int32_t count, const VertexChannelBindings& channels) {
    Matrix4x4f cameraToWorld;
    // The count is tested first, which also keeps a negative count away from the unsigned
    // conversion below.
    if (count < 2 ||
        !GetModuleInterface<ShaderLang::ShaderCameraServices>().GetCurrentCameraMatrices(parameters.worldToCamera,
                                                                                        cameraToWorld))
        return false;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO* dynamic = device.GetDynamicVBO();
    // Every point yields two vertices, one for each edge of the strip: 5 points take 10 vertices
    // and no indices.
    const uint32_t vertexCount = 2 * static_cast<uint32_t>(count);
    void* vertices = nullptr;
    void* indices = nullptr;
    if (dynamic == nullptr ||
        !dynamic->GetChunk(kStripChannels, vertexCount, 0, DynamicVBO::kUnindexedTriangleStrip, &vertices, &indices))
        return false;
    parameters.vertices = static_cast<StripVertex*>(vertices);
    BuildCameraFacingStrip(parameters, points, count);
    // The chunk has to be released, with the count really written, before it can be drawn.
    dynamic->ReleaseChunk(vertexCount, 0);
    device.SetWorldMatrix(cameraToWorld);
    renderer.ApplyCustomPropertiesToDevice();
    dynamic->DrawChunk(channels);
    return true;
}

} // namespace Orvex
