/*
 * Draws meshes with an explicit world matrix under the current camera's view, and clears a
 * viewport by drawing a quad. The pose form builds a matrix and hands it to the matrix form, which
 * changes the device's view and world matrices and puts them back. The quad clear is also offered
 * through a small service object for callers that know only the interface.
 */
#include "Runtime/Camera/MeshDrawing.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/DeviceMatricesScope.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/DrawMeshSubset.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Shaders/Shader.h"

namespace Orvex {
namespace {

constexpr int32_t kAllSubMeshes = -1;
constexpr int32_t kClearShaderPasses = 8;
constexpr float kQuadNear = -1.0f;
constexpr float kQuadFar = 100.0f;
constexpr float kQuadDepth = -100.0f;

class CameraViewportClear : public ViewportClearServices {
public:
    void ClearViewportWithQuad(uint32_t mask, const ColorRGBAf& color) override {
        // The qualified name is needed: unqualified, the call would find this member and recurse
        // without end.
        Orvex::ClearViewportWithQuad(mask, color);
    }
};

} // namespace

void DrawMeshWithMatrix(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix,
                        int32_t subMeshIndex, int32_t transformType) {
    Camera* camera = GetRenderManager().GetCurrentCamera();
    GfxDevice& device = GetGfxDevice();
    // Held as copies, so the changes below do not alter them.
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    // Without a current camera the device's present view matrix is used.
    if (camera != nullptr)
        device.SetViewMatrix(camera->GetWorldToCameraMatrix());
    SetWorldMatrixAndTypeOnDevice(matrix, transformType);
    if (subMeshIndex == kAllSubMeshes) {
        for (size_t index = 0; index < mesh.GetSubMeshCount(); ++index)
            DrawMeshSubset(channels, mesh, static_cast<uint32_t>(index));
    } else {
        DrawMeshSubset(channels, mesh, static_cast<uint32_t>(subMeshIndex));
    }
    // No path returns before this point; an early return added above would leave the device with
    // this draw's matrices.
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

void DrawMeshWithPose(const VertexChannelBindings& channels, Mesh& mesh, const Vector3f& position,
                      const Quaternionf& rotation, int32_t subMeshIndex) {
    Matrix4x4f matrix;
    QuaternionToMatrix4x4(rotation, matrix);
    // The translation goes in after the conversion, which therefore cannot overwrite it.
    matrix.Get(0, 3) = position.x;
    matrix.Get(1, 3) = position.y;
    matrix.Get(2, 3) = position.z;
    DrawMeshWithMatrix(channels, mesh, matrix, subMeshIndex, 0);
}

void ClearViewportWithQuad(uint32_t mask, const ColorRGBAf& color) {
    Shader* shader = Shader::GetClearShader();
    // The mask selects passes 0 to 7, so exactly eight must exist. On return here nothing has been
    // drawn or changed.
    if (shader == nullptr || shader->GetPassCount() != kClearShaderPasses)
        return;
    // Higher bits are dropped: mask 5 uses pass 5, and mask 8 uses pass 0.
    shader->ApplyPass(shader->GetActiveSubShaderIndex(), static_cast<int32_t>(mask & 7), 0, nullptr);
    GfxDevice& device = GetGfxDevice();
    DeviceMatricesScope matrices(device);
    LoadFullViewportOrtho(device, kQuadNear, kQuadFar);
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(color.r, color.g, color.b, color.a);
    device.ImmediateVertex(0.0f, 0.0f, kQuadDepth);
    device.ImmediateVertex(0.0f, 1.0f, kQuadDepth);
    device.ImmediateVertex(1.0f, 1.0f, kQuadDepth);
    device.ImmediateVertex(1.0f, 0.0f, kQuadDepth);
    device.ImmediateEnd();
}

ViewportClearServices& GetCameraViewportClear() {
    // Created on the first call and kept until the program ends; it has no state, so callers can
    // share it.
    static CameraViewportClear clear;
    return clear;
}

} // namespace Orvex
