/*
 * Gathers the rectangle, projection and built-in parameter helpers that camera code and blits
 * share. The rectangle functions work on plain values, while the set-up functions write matrices,
 * viewports or shader values straight to a device and do not restore what was there. ProjectPoint
 * and UnprojectPoint are inverses of each other and share the same idea of depth: the distance in
 * front of the camera, not a depth-buffer value.
 */
#include "Runtime/Camera/CameraUtility.h"

#include "Runtime/Camera/RenderLoopServices.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderLangModule.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex {

namespace {

// A w this close to 0 is not divided by; the point then has no usable projection.
constexpr float kProjectEpsilon = 1e-7f;
// The device depth at which UnprojectPoint takes its first sample, which it then moves to the
// distance asked for.
constexpr float kUnprojectNearDepth = 0.95f;

// One component of the matrix times (p, 1), before any division by w.
float Row(const Matrix4x4f& m, int row, const Vector3f& p) {
    return m.Get(row, 0) * p.x + m.Get(row, 1) * p.y + m.Get(row, 2) * p.z + m.Get(row, 3);
}

// This is the camera's +Z axis in world space, so it points backwards, away from what the camera
// sees. Callers have to allow for the sign.
Vector3f ViewDirection(const Matrix4x4f& cameraToWorld) {
    return {cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2)};
}

// Distance of the point in front of the camera, which looks down its −Z axis.
float DistanceInFront(const Vector3f& point, const Matrix4x4f& cameraToWorld) {
    return -Dot(point - cameraToWorld.GetPosition(), ViewDirection(cameraToWorld));
}

} // namespace

void IntersectRect(Rectf& a, const Rectf& b) {
    // The far edges are taken before a.x and a.y change, as they depend on the old values. Spans 0
    // to 10 and 6 to 16 give x = 6 and width 4; spans 0 to 10 and 20 to 30 give -10, which is
    // clamped to 0.
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    a.x = std::max(a.x, b.x);
    a.y = std::max(a.y, b.y);
    a.width = std::max(right - a.x, 0.0f);
    a.height = std::max(top - a.y, 0.0f);
}

void FlipRectToRenderTargetSpace(const GfxDevice& device, RectInt& rect) {
    if (device.GetActiveRenderTexture() != nullptr)
        return;
    const bool bottomLeftOrigin = device.GetRenderer() != kGfxRendererMetal;
    if (bottomLeftOrigin && !device.GetInvertProjection())
        return;
    const int32_t renderer = device.GetRenderer();
    const int32_t height =
        renderer == 1 || renderer == 2 || renderer == kGfxRendererMetal
            ? device.GetCurrentTargetHeight()
            : static_cast<int32_t>(GetModuleInterface<RenderLoopServices>().GetWindowRect().height);
    // In a target 100 high, y = 10 with height 30 becomes y = 60 with height 30. A rectangle
    // reaching past the top, y = 80 with height 30, would land at -10, so it starts at 0 and its
    // height is cut to 20.
    const int32_t flippedY = std::max(0, height - rect.y - rect.height);
    rect.height = (height - rect.y) - flippedY;
    rect.y = flippedY;
}

void SetViewportFromRect(GfxDevice& device, const Rectf& rect) {
    // The position uses floor because a cast rounds towards zero: -0.6 has to become -1, while
    // casting -0.1 would give 0. The sizes are expected not to be negative, so a cast is enough.
    RectInt pixels{static_cast<int32_t>(std::floor(rect.x + 0.5f)),
                   static_cast<int32_t>(std::floor(rect.y + 0.5f)), static_cast<int32_t>(rect.width + 0.5f),
                   static_cast<int32_t>(rect.height + 0.5f)};
    FlipRectToRenderTargetSpace(device, pixels);
    device.SetViewport(pixels.x, pixels.y, pixels.width, pixels.height);
}

void LoadFullViewportOrtho(GfxDevice& device, float nearPlane, float farPlane) {
    Matrix4x4f projection;
    projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, nearPlane, farPlane);
    device.SetProjectionMatrix(projection);
    Matrix4x4f identity;
    device.SetViewMatrix(identity.SetIdentity());
}

void MakeRectOrthoMatrix(const Rectf& rect, Matrix4x4f& out) {
    out.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, -1.0f, 100.0f);
}

void LoadPixelMatrix(GfxDevice& device, const Rectf& rect, bool setIdentityView) {
    Matrix4x4f projection;
    MakeRectOrthoMatrix(rect, projection);
    device.SetProjectionMatrix(projection);
    // Otherwise the device's present view matrix stays in effect under the new projection.
    if (setIdentityView) {
        Matrix4x4f identity;
        device.SetViewMatrix(identity.SetIdentity());
    }
}

bool ProjectPoint(const Vector3f& point, const Matrix4x4f& cameraToWorld, const Matrix4x4f& worldToClip,
                  const Rectf& rect, Vector3f& out) {
    const float w = Row(worldToClip, 3, point);
    if (std::fabs(w) <= kProjectEpsilon) {
        out = Vector3f::zero;
        return false;
    }
    // Maps device coordinates from -1..1 to the rectangle: 0.5 with x = 100 and width 200 gives
    // 250. A point behind the camera also succeeds, so callers must look at the sign of z to tell
    // it apart.
    out.x = rect.x + rect.width * (Row(worldToClip, 0, point) / w + 1.0f) * 0.5f;
    out.y = rect.y + rect.height * (Row(worldToClip, 1, point) / w + 1.0f) * 0.5f;
    out.z = DistanceInFront(point, cameraToWorld);
    return true;
}

bool UnprojectPoint(const Vector3f& point, const Matrix4x4f& cameraToWorld, const Matrix4x4f& clipToWorld,
                    const Rectf& rect, Vector3f& out) {
    // Undoes the mapping of ProjectPoint, so the rectangle's width and height must not be 0.
    const Vector3f device{(point.x - rect.x) * 2.0f / rect.width - 1.0f,
                          (point.y - rect.y) * 2.0f / rect.height - 1.0f, kUnprojectNearDepth};
    const float w = Row(clipToWorld, 3, device);
    out = Vector3f::zero;
    if (std::fabs(w) <= kProjectEpsilon)
        return false;
    const Vector3f unprojected =
        Vector3f{Row(clipToWorld, 0, device), Row(clipToWorld, 1, device), Row(clipToWorld, 2, device)} / w;
    const float distance = DistanceInFront(unprojected, cameraToWorld);
    // The distance is a divisor below; out is still zero from above.
    if (std::fabs(distance) < 1e-6f)
        return false;
    // An affine inverse has the last row 0, 0, 0, 1; anything else means a perspective projection.
    const bool perspective = clipToWorld.Get(3, 0) != 0.0f || clipToWorld.Get(3, 1) != 0.0f ||
                             clipToWorld.Get(3, 2) != 0.0f || clipToWorld.Get(3, 3) != 1.0f;
    const Vector3f position = cameraToWorld.GetPosition();
    // In perspective the sample slides along the ray from the camera: at distance 2 with 10
    // wanted, its offset is scaled by 5. Otherwise rays are parallel, so it moves along the view
    // axis by 2 - 10 = -8, which is 8 forwards because that axis points backwards.
    if (perspective)
        out = position + (unprojected - position) * (point.z / distance);
    else
        out = unprojected + ViewDirection(cameraToWorld) * (distance - point.z);
    return true;
}

void SetCameraWorldClipPlanes(GfxDevice& device) {
    // Looked up once and kept. The planes are written to consecutive indices from here, so the
    // built-in clip-plane vectors have to stay next to each other in plane order.
    static const int32_t first = GetBuiltinVectorIndex("orvex_CameraWorldClipPlanes0");
    Matrix4x4f worldToClip = device.GetProjectionMatrix();
    // Projection times view, in this order, takes world space to clip space, so the extracted
    // planes are in world space.
    worldToClip.MultiplyBy(device.GetViewMatrix());
    Plane planes[kPlaneCount];
    ExtractProjectionPlanes(worldToClip, planes);
    BuiltinParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < kPlaneCount; ++i)
        values.GetVector(first + i) = {planes[i].m_Normal.x, planes[i].m_Normal.y, planes[i].m_Normal.z,
                                       planes[i].m_Distance};
}

namespace {

// A linear search comparing strings, so code that runs often should keep the index rather than ask
// again.
int32_t FindByName(const char* (*nameOf)(int32_t), int32_t count, const char* name) {
    for (int32_t i = 0; i < count; ++i)
        if (std::strcmp(nameOf(i), name) == 0)
            return i;
    return -1;
}

} // namespace

Matrix4x4f ScaleMatrix(float x, float y, float z) {
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(x, y, z));
    return matrix;
}

Matrix4x4f TranslationMatrix(float x, float y, float z) {
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(x, y, z));
    return matrix;
}

// The name has to be that of a built-in vector, since the index found is used directly.
void SetBuiltinVector(const char* name, float x, float y, float z, float w) {
    GetGfxDevice().GetBuiltinParamValues().GetVector(GetBuiltinVectorIndex(name)) = {x, y, z, w};
}

void SetBuiltinMatrix(const char* name, const Matrix4x4f& matrix) {
    GetGfxDevice().GetBuiltinParamValues().GetMatrix(GetBuiltinMatrixIndex(name)) = matrix;
}

void SetGlobalTexture(const char* name, Texture* texture) {
    ShaderLang::PropertySheet* globals = ShaderLang::GetGlobalPropertySheet();
    if (globals == nullptr)
        return;
    int32_t id = 0;
    // The property sheet is keyed by number, so the name is turned into its id first.
    FastPropertyName::Init(id, name);
    globals->SetTexture(id, texture);
}

int32_t GetBuiltinVectorIndex(const char* name) {
    return FindByName(&GetBuiltinVectorParamName, kBuiltinVectorParamCount, name);
}

int32_t GetBuiltinMatrixIndex(const char* name) {
    return FindByName(&GetBuiltinMatrixParamName, kBuiltinMatrixParamCount, name);
}

int32_t GetBuiltinTextureIndex(const char* name) {
    return FindByName(&GetBuiltinTextureParamName, kBuiltinTextureParamCount, name);
}

} // namespace Orvex
