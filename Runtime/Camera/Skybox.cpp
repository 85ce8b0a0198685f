/*
 * Draws the sky as a large cube around the camera and serialises the component that holds a custom
 * sky material. DrawSkybox places the cube, sets a projection without a far limit and picks the
 * drawing path by the shader's pass count: six passes mean one textured face for each pass, any
 * other count means the whole cube in every pass. The view matrix is not set here, so the device
 * must already hold the camera's.
 */
#include "Runtime/Camera/Skybox.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/DeviceMatricesScope.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <bit>
#include <cstring>

namespace Orvex {

namespace {

constexpr uint32_t kCustomSkyboxMetaFlags = 0x800;
constexpr int32_t kSixSidedPassCount = 6;
constexpr int32_t kFaceCount = 6;
constexpr int32_t kFaceVertexCount = 4;
constexpr uint32_t kSkyChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
// The near plane shrinks a hundredfold so the cube's close faces are not clipped either.
constexpr float kSkyNearScale = 0.01f;
constexpr float kSkySizeScale = 10.0f;
// An infinite far plane, as the bits of these values spell it.
const float kInfiniteM22 = std::bit_cast<float>(0xbf7fffefu);
const float kInfiniteM23Scale = std::bit_cast<float>(0xbffffff8u);

// Copied byte for byte into the vertex chunk, so the fields must stay in the order of
// kSkyChannels: position, then texture coordinates.
struct SkyVertex {
    float x, y, z, u, v;
};

// +Z, -Z, +X, -X, +Y, -Y; each face's corners share the texture coordinates below.
constexpr float kFaces[kFaceCount][kFaceVertexCount][3] = {
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}},     {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}},
    {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}},     {{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}},
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},     {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}},
};
constexpr float kFaceUVs[kFaceVertexCount][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
// A quad chunk's indices name its two triangles, as batched quads do; a device draws no quad
// chunk that comes without them.
constexpr uint16_t kFaceIndices[] = {0, 1, 2, 0, 2, 3};
constexpr uint32_t kFaceIndexCount = sizeof(kFaceIndices) / sizeof(kFaceIndices[0]);

// Keeps the camera's x and y scaling but replaces the depth terms. Clip w becomes the distance
// ahead of the camera, and depth runs from about -1 at the near plane to just under 1 however far
// away a point is, so the cube is not clipped at the far end.
Matrix4x4f SkyProjection(Camera& camera, float nearPlane) {
    Matrix4x4f projection;
    if (camera.GetOrthographic())
        projection.SetIdentity();
    else
        camera.GetImplicitProjectionMatrix(nearPlane, projection);
    projection.Get(2, 2) = kInfiniteM22;
    // Set for orthographic cameras too: on top of the identity it gives them a perspective sky
    // with a 90 degree view, as parallel rays would all hit the same point of it.
    projection.Get(3, 2) = -1.0f;
    projection.Get(2, 3) = nearPlane * kInfiniteM23Scale;
    return projection;
}

// Pass number and face number are the same, so the order of kFaces has to match the order of the
// shader's passes.
void DrawSixSided(GfxDevice& device, Material& material, Shader* shader) {
    DynamicVBO* vbo = device.GetDynamicVBO();
    if (vbo == nullptr)
        return;
    for (int32_t face = 0; face < kFaceCount; ++face) {
        void* vertices = nullptr;
        void* indices = nullptr;
        // A face that gets no chunk is left out and the remaining ones are still tried.
        if (!vbo->GetChunk(kSkyChannels, kFaceVertexCount, kFaceIndexCount, DynamicVBO::kQuads, &vertices,
                           &indices) ||
            indices == nullptr)
            continue;
        SkyVertex quad[kFaceVertexCount];
        for (int32_t corner = 0; corner < kFaceVertexCount; ++corner) {
            const float* p = kFaces[face][corner];
            quad[corner] = SkyVertex{p[0], p[1], p[2], kFaceUVs[corner][0], kFaceUVs[corner][1]};
        }
        std::memcpy(vertices, quad, sizeof(quad));
        std::memcpy(indices, kFaceIndices, sizeof(kFaceIndices));
        // The chunk has to be filled and released before it is drawn, and the pass set in between
        // supplies the bindings for the draw.
        vbo->ReleaseChunk(kFaceVertexCount, kFaceIndexCount);
        const VertexChannelBindings* bindings = material.SetPassWithShader(face, shader, 0);
        if (bindings != nullptr)
            vbo->DrawChunk(*bindings);
    }
}

// Each corner's position doubles as its texture coordinate, so a cube map is looked up by
// direction. With no passes, as when the shader is null, nothing is drawn.
void DrawCube(GfxDevice& device, Material& material, Shader* shader, int32_t passCount) {
    for (int32_t pass = 0; pass < passCount; ++pass) {
        material.SetPassWithShader(pass, shader, 0);
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& face : kFaces) {
            for (const float* p : face) {
                device.ImmediateTexCoordAll(p[0], p[1], p[2]);
                device.ImmediateVertex(p[0], p[1], p[2]);
            }
        }
        device.ImmediateEnd();
    }
}

} // namespace

// Resolves the stored id on each call instead of keeping a pointer. DrawSkybox accepts a null
// material.
Material* Skybox::GetCustomSkybox() const {
    return PPtr<Material>::Resolve(m_CustomSkybox.GetInstanceID());
}

void DrawSkybox(Material* material, Camera& camera) {
    if (material == nullptr)
        return;
    Shader* shader = material->GetShader();
    GfxDevice& device = GetGfxDevice();
    // Has to come before the first matrix is set below, since it is there to keep the device's
    // matrices for what is drawn after the sky.
    DeviceMatricesScope saved(device);
    const float nearPlane = camera.GetNear() * kSkyNearScale;
    // Ten times the far distance, for example 10000 for a far plane of 1000; only the projection
    // without a far limit makes this possible.
    const float size = camera.GetFar() * kSkySizeScale;
    Matrix4x4f world;
    world.SetScale(Vector3f(size, size, size));
    const Vector3f position = camera.GetPosition();
    // Centres the cube on the camera, so the sky does not shift as the camera moves.
    world.Get(0, 3) = position.x;
    world.Get(1, 3) = position.y;
    world.Get(2, 3) = position.z;
    device.SetWorldMatrix(world);
    device.SetProjectionMatrix(SkyProjection(camera, nearPlane));
    const int32_t passCount = shader != nullptr ? shader->GetPassCount() : 0;
    if (passCount == kSixSidedPassCount)
        DrawSixSided(device, *material, shader);
    else
        DrawCube(device, *material, shader, passCount);
}

// The one list of serialised fields. Reading, writing, remapping and the type tree all go through
// it, so their order cannot drift apart; the base class's fields come first.
template <class TransferFunction>
void Skybox::Transfer(TransferFunction& transfer) {
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_CustomSkybox, "m_CustomSkybox", kCustomSkyboxMetaFlags);
}

void Skybox::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Skybox::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void Skybox::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void Skybox::TransferTypeTree(TypeTreeTransfer& transfer) {
    // The type tree needs a root field around the members, so BeginField and EndField must stay
    // paired.
    transfer.BeginField("Base", "Skybox", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(Skybox, Skybox::kClassID, Behaviour::kClassID)

} // namespace Orvex
