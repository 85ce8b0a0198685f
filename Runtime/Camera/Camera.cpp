/*
 * Turns a camera's settings into matrices, a culled scene and a drawn frame. Changes to the lens
 * or transform mark cached matrices dirty, and the getters rebuild them on the next read unless a
 * matrix was set explicitly. Drawing takes two steps that share a CullResults: CustomCull fills it
 * and marks it valid, then Render draws depth textures, scene, image filters and GUI layers from
 * it. StandaloneRender runs both steps in one call and, unless told otherwise, puts the earlier
 * render state back. Script callbacks can destroy the camera midway, so its instance ID is checked
 * after them before members are touched again.
 */
#include "Runtime/Camera/Camera.h"

#include "Runtime/Camera/CameraCulling.h"
#include "Runtime/Camera/CameraDisplays.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/CanvasRendering.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/GUILayerRendering.h"
#include "Runtime/Camera/GraphicsBlit.h"
#include "Runtime/Camera/QualityLevel.h"
#include "Runtime/Camera/RenderCallbacksScope.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ReplacementShaderRendering.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/Utilities/ITerrainManager.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/ClearActiveRenderTarget.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/IntermediateRendererList.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Orvex {

namespace {

// Fields shown with a header in the inspector.
constexpr uint32_t kCameraHeaderMetaFlags = 2048;
// CheckConsistency raises a perspective camera's near plane to this; an orthographic camera may
// keep a near plane of zero or below.
constexpr float kMinNearPlane = 0.01f;
// The least distance CheckConsistency leaves between the planes: near 0.3 with far 0.1 gives far
// 0.31.
constexpr float kMinPlaneGap = 0.01f;
// A homogeneous w this close to zero gives no usable quotient, so ViewportToCameraPoint does not
// divide by it.
constexpr float kUnprojectEpsilon = 1e-7f;

// The cast relies on InitializeClass registering this handler under Camera's class ID, so that the
// receiver is a Camera.
void HandleCameraTransformChanged(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<Camera*>(receiver)->OnTransformChanged();
}

uint32_t OcclusionFlag(bool occlusionCulling) {
    return occlusionCulling ? static_cast<uint32_t>(CameraCullingParameters::kUseOcclusion) : 0u;
}

// Null when the camera has no game object; callers then fall back to an identity matrix or the
// zero position.
Transform* TransformOf(const Camera& camera) {
    const GameObject* gameObject = camera.GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
}

} // namespace

Camera::Camera(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode),
      m_RenderLoop(std::make_unique<RenderLoop>(*this)),
      m_IntermediateRenderers(std::make_unique<IntermediateRendererList>()) {
    m_WorldToCameraMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    m_WorldToClipMatrix.SetIdentity();
    m_BaseProjectionMatrix.SetIdentity();
    const GfxDevice& device = GetGfxDevice();
    // A new camera draws to the screen. These are the surfaces SetTargetTexture picks for a null
    // texture, and UsesBackBufferForImageFilters compares slot 0 with the same colour surface.
    m_TargetColorBuffers[0] = device.GetBackBufferColorSurface();
    m_TargetDepthBuffer = device.GetBackBufferDepthSurface();
}

Camera::~Camera() {
    // Leaves the list first, so that the render manager does not name a camera whose members are
    // being torn down.
    LeaveRenderManager();
    // The grab textures are this camera's only when a script destroyed it in its own render.
    m_RenderLoop->ReleaseTemporaries(m_IsRendering);
    // Left only by a script that destroyed the camera in its own render.
    if (m_DepthTexture != nullptr || m_DepthNormalsTexture != nullptr)
        ReleaseDepthTextures();
}

void Camera::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleCameraTransformChanged);
    // Lets data stored under the first name load into the field that Transfer calls by the second.
    RegisterFieldRename("Camera", "is ortho graphic", "orthographic");
}

// ---------------------------------------------------------------------------------------------
// Object life

void Camera::Reset() {
    Behaviour::Reset();
    m_TargetDisplay = 0;
    m_ClearFlags = kClearSkybox;
    m_BackGroundColor = ColorRGBAf(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);
    m_NormalizedViewPortRect = Rectf{0.0f, 0.0f, 1.0f, 1.0f};
    m_Depth = 0.0f;
    m_OrthographicSize = 5.0f;
    m_FieldOfView = 60.0f;
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_RenderingPath = kPathUsePlayerSettings;
    m_Aspect = 1.0f;
    m_TransparencySortMode = 0;
    // The fields above were written without their setters, so the cached matrices are marked stale
    // by hand.
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
    m_Orthographic = false;
    m_HDR = false;
}

// Brings settings into range instead of rejecting them. The setters do not clamp, so a later
// SetNear or SetFar can still leave bad planes; IsValidToRender catches those at render time.
void Camera::CheckConsistency() {
    Behaviour::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, static_cast<int32_t>(kPathUsePlayerSettings),
                                 static_cast<int32_t>(kPathPrePass));
    if (!m_Orthographic && m_NearClip < kMinNearPlane)
        m_NearClip = kMinNearPlane;
    // Runs after the near plane is raised, since far is measured from it: a perspective camera
    // with near 0 and far 0 ends with 0.01 and 0.02.
    if (m_FarClip < m_NearClip + kMinPlaneGap)
        m_FarClip = m_NearClip + kMinPlaneGap;
}

void Camera::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    // A load can change depth and target without their setters, so a registered camera is taken
    // off the list and added again, as SetDepth and SetTargetBuffers do. This is skipped when the
    // low bit of awakeMode is set.
    if ((awakeMode & 1) == 0 && IsRegistered()) {
        GetRenderManager().RemoveCamera(*this);
        GetRenderManager().AddCamera(*this);
    }
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
    if (m_ImplicitAspect)
        ResetAspect();
    // Only its warnings matter here: each render decides HDR again.
    if (m_HDR)
        CheckHDRSupport();
}

void Camera::AddToManager() {
    GetRenderManager().AddCamera(*this);
    if (m_ImplicitAspect)
        ResetAspect();
    // Restarts the velocity: the next Render measures movement from here and not from where the
    // camera stood when it last left the manager.
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f::zero;
    // A camera aimed at a display that is not there switches itself off: with one display, index 0
    // stays on and index 1 does not.
    if (static_cast<int64_t>(m_TargetDisplay) >= GetModuleInterface<CameraDisplays>().GetDisplayCount())
        SetEnabled(false);
}

void Camera::RemoveFromManager() {
    LeaveRenderManager();
}

void Camera::LeaveRenderManager() {
    // Cameras that go after the render manager at shutdown have no list to leave.
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCamera(*this);
}

// Answers from the active state and not from the manager's list, so it tells whether the camera
// belongs on the list.
bool Camera::IsRegistered() const {
    return IsActiveAndEnabled();
}

// ---------------------------------------------------------------------------------------------
// Stored form

template <class TransferFunction>
void Camera::Transfer(TransferFunction& transfer) {
    // The calls below are the stored form. Writer, reader and type tree all run this one body, so
    // moving, adding or renaming a field changes all three together and no longer matches data
    // already stored.
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", kCameraHeaderMetaFlags);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", kCameraHeaderMetaFlags);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", kCameraHeaderMetaFlags);
    transfer.Transfer(m_Orthographic, "orthographic");
    // Pads after the bool so that the float behind it starts aligned; reading and writing must
    // both do so at this spot.
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    // One padding serves the two bools before it, which lie next to each other in the stream.
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
}

void Camera::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Camera::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void Camera::TransferRemap(RemapPPtrTransfer& transfer) {
    Behaviour::TransferRemap(transfer);
    // Remapping concerns object references, and this is the one PPtr among the fields that
    // Transfer stores.
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
}

void Camera::TransferTypeTree(TypeTreeTransfer& transfer) {
    // Wraps the shared Transfer in a root field, so that the tree lists the same fields in the
    // same order as the binary form.
    transfer.BeginField("Base", "Camera", this, kMetaNone);
    transfer.SetVersion(kTypeVersion);
    Transfer(transfer);
    transfer.EndField();
}

// ---------------------------------------------------------------------------------------------
// Settings

void Camera::MarkProjectionDirty() {
    m_DirtyProjectionMatrix = true;
    // The clip matrix is projection times view, so it goes stale whenever the projection does.
    m_DirtyWorldToClipMatrix = true;
}

void Camera::SetFieldOfView(float degrees) {
    m_FieldOfView = degrees;
    MarkProjectionDirty();
}

void Camera::SetNear(float distance) {
    m_NearClip = distance;
    MarkProjectionDirty();
}

void Camera::SetFar(float distance) {
    m_FarClip = distance;
    MarkProjectionDirty();
}

void Camera::SetOrthographicSize(float size) {
    m_OrthographicSize = size;
    MarkProjectionDirty();
}

void Camera::SetOrthographic(bool orthographic) {
    m_Orthographic = orthographic;
    MarkProjectionDirty();
}

void Camera::SetAspect(float aspect) {
    m_Aspect = aspect;
    // From here on, changes of window, viewport or target leave the aspect alone, until
    // ResetAspect makes it implicit again.
    m_ImplicitAspect = false;
    MarkProjectionDirty();
}

void Camera::SetNormalizedViewportRect(const Rectf& rect) {
    m_NormalizedViewPortRect = rect;
    if (m_ImplicitAspect)
        ResetAspect();
}

void Camera::SetDepth(float depth) {
    m_Depth = depth;
    // The camera is taken off and put back so that the manager sees the new depth. Going through
    // AddToManager also restarts the velocity and recomputes an implicit aspect; SetTargetBuffers
    // calls the manager directly and keeps the velocity.
    if (IsRegistered()) {
        RemoveFromManager();
        AddToManager();
    }
}

void Camera::SetLayerCullDistances(const float distances[kLayerCount], bool spherical) {
    // Reads kLayerCount values whatever the caller has, so the array must hold one for each layer.
    std::copy(distances, distances + kLayerCount, m_LayerCullDistances);
    m_LayerCullSpherical = spherical;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix) {
    m_ProjectionMatrix = matrix;
    m_ImplicitProjectionMatrix = false;
    m_DirtyWorldToClipMatrix = true;
    // Zeros in these two places mean that the near plane is not tilted. Only such a matrix becomes
    // the base from which GetImplicitProjectionMatrix works out other near distances; an oblique
    // one is used for drawing but leaves the earlier base as it was.
    if (matrix.Get(2, 0) == 0.0f && matrix.Get(2, 1) == 0.0f) {
        m_ImplicitBaseProjection = false;
        m_BaseProjectionMatrix = matrix;
    }
}

void Camera::ResetProjectionMatrix() {
    m_ImplicitProjectionMatrix = true;
    m_ImplicitBaseProjection = true;
    // m_ProjectionMatrix still holds the matrix that was set; the dirty mark makes the next
    // GetProjectionMatrix replace it.
    MarkProjectionDirty();
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix) {
    m_WorldToCameraMatrix = matrix;
    // With this flag off, transform changes still mark the view dirty, but GetWorldToCameraMatrix
    // keeps returning the set matrix until ResetWorldToCameraMatrix.
    m_ImplicitWorldToCameraMatrix = false;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::ResetWorldToCameraMatrix() {
    m_ImplicitWorldToCameraMatrix = true;
    m_DirtyWorldToCameraMatrix = true;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::OnTransformChanged() {
    // The projection does not depend on the transform, so its cache stays valid.
    m_DirtyWorldToCameraMatrix = true;
    m_DirtyWorldToClipMatrix = true;
}

// ---------------------------------------------------------------------------------------------
// Matrices

const Matrix4x4f& Camera::GetWorldToCameraMatrix() {
    if (m_DirtyWorldToCameraMatrix && m_ImplicitWorldToCameraMatrix) {
        const Transform* transform = TransformOf(*this);
        Matrix4x4f worldToLocal;
        // Scale is left out so that a scaled game object does not stretch the view.
        if (transform != nullptr)
            worldToLocal = transform->GetWorldToLocalMatrixNoScale();
        else
            worldToLocal.SetIdentity();
        // View space looks along negative z while the transform's forward is positive z, so z
        // changes sign. A point 5 units ahead of an unrotated camera at the origin gets view z -5.
        m_WorldToCameraMatrix.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        m_WorldToCameraMatrix.MultiplyBy(worldToLocal);
        m_DirtyWorldToCameraMatrix = false;
    }
    return m_WorldToCameraMatrix;
}

const Matrix4x4f& Camera::GetProjectionMatrix() {
    if (m_DirtyProjectionMatrix && m_ImplicitProjectionMatrix) {
        CalculateProjectionMatrix(m_NearClip, m_FarClip, m_ProjectionMatrix);
        m_DirtyProjectionMatrix = false;
    }
    return m_ProjectionMatrix;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() {
    // Only this flag is tested here, so whatever changes the projection or the view has to set it
    // as well as its own. The two getters then refresh their parts before the product is stored.
    if (m_DirtyWorldToClipMatrix) {
        m_WorldToClipMatrix = GetProjectionMatrix();
        m_WorldToClipMatrix.MultiplyBy(GetWorldToCameraMatrix());
        m_DirtyWorldToClipMatrix = false;
    }
    return m_WorldToClipMatrix;
}

void Camera::GetCameraToWorldMatrix(Matrix4x4f& out) {
    // Inverts the view matrix instead of taking the transform's, so a matrix that was set
    // explicitly counts too. The flipped z stays in the result: its third column points backwards.
    InvertMatrix4x4Full(GetWorldToCameraMatrix(), out);
}

void Camera::MakeOrthographic(float nearPlane, float farPlane, Matrix4x4f& out) const {
    out.SetZero();
    // m_OrthographicSize is half the view's height in world units: size 5 with aspect 2 shows y
    // from -5 to 5 and x from -10 to 10.
    out.Get(0, 0) = 1.0f / (m_OrthographicSize * m_Aspect);
    out.Get(1, 1) = 1.0f / m_OrthographicSize;
    // Takes view z from -near..-far to -1..1. With near 0 and far 100 the scale is -0.02 and the
    // offset -1, so z -100 gives 2 - 1 = 1.
    out.Get(2, 2) = -2.0f / (farPlane - nearPlane);
    out.Get(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    out.Get(3, 3) = 1.0f;
}

void Camera::CalculateProjectionMatrix(float nearPlane, float farPlane, Matrix4x4f& out) const {
    if (m_Orthographic)
        MakeOrthographic(nearPlane, farPlane, out);
    else
        out.SetPerspective(m_FieldOfView, m_Aspect, nearPlane, farPlane);
}

// Gives the projection for another near distance with the view angles unchanged. From the settings
// this is a plain recalculation; from a base matrix that was set, the frustum is read back out of
// its terms and rescaled.
void Camera::GetImplicitProjectionMatrix(float nearPlane, Matrix4x4f& out) const {
    if (m_ImplicitBaseProjection) {
        CalculateProjectionMatrix(nearPlane, m_FarClip, out);
        return;
    }
    const Matrix4x4f& base = m_BaseProjectionMatrix;
    // In a perspective matrix the first diagonal term is 2 * near / width, so dividing gives back
    // the width of the near plane: near 0.3 and a term of 1.5 give 0.6 / 1.5 = 0.4.
    const double width = 2.0 * m_NearClip / base.Get(0, 0);
    const double height = 2.0 * m_NearClip / base.Get(1, 1);
    // The near rectangle grows in step with its distance: moving the plane from 0.3 to 0.6 gives a
    // ratio of 2 and doubles each edge.
    const double ratio = static_cast<double>(nearPlane) / m_NearClip;
    // A centred frustum has 0 here, so halfX is 0.5 and the edges fall at minus and plus half the
    // width. A term of 0.5 gives 0.75, which puts them at -0.25 and 0.75 of the width.
    const double halfX = (base.Get(0, 2) + 1.0) / 2.0;
    const double halfY = (base.Get(1, 2) + 1.0) / 2.0;
    out.SetFrustum(static_cast<float>(ratio * width * (halfX - 1.0)),
                   static_cast<float>(ratio * width * halfX), static_cast<float>(ratio * height * halfY),
                   static_cast<float>(ratio * height * (halfY - 1.0)), nearPlane, m_FarClip);
}

// Reads the near distance out of a matrix that was set, which need not agree with m_NearClip. An
// implicit matrix needs no such work, and one with skewed, off-centre or oblique terms is not
// decoded; both return m_NearClip.
float Camera::GetProjectionNear() {
    const Matrix4x4f& m = GetProjectionMatrix();
    if (m_ImplicitProjectionMatrix || m.Get(0, 1) != 0.0f || m.Get(0, 2) != 0.0f || m.Get(1, 0) != 0.0f ||
        m.Get(1, 2) != 0.0f || m.Get(2, 0) != 0.0f || m.Get(2, 1) != 0.0f)
        return m_NearClip;
    // The last row plus the third describes the near plane; its constant over the length of its
    // normal is the distance. For near 1 and far 3 the third row ends in -2, -3 and the last in
    // -1, 0, so the sums are -3 and -3 and the result is 3 / 3 = 1.
    const Vector3f sum{m.Get(3, 0) + m.Get(2, 0), m.Get(3, 1) + m.Get(2, 1), m.Get(3, 2) + m.Get(2, 2)};
    return -(m.Get(3, 3) + m.Get(2, 3)) / Magnitude(sum);
}

float Camera::GetProjectionFar() {
    const Matrix4x4f& m = GetProjectionMatrix();
    if (m_ImplicitProjectionMatrix || m.Get(0, 1) != 0.0f || m.Get(0, 2) != 0.0f || m.Get(1, 0) != 0.0f ||
        m.Get(1, 2) != 0.0f || m.Get(2, 0) != 0.0f || m.Get(2, 1) != 0.0f)
        return m_FarClip;
    // The far plane is the last row minus the third. With the same near 1 and far 3, z is -1 + 2 =
    // 1 and the constant 0 + 3 = 3, which gives 3.
    const Vector3f difference{m.Get(3, 0) - m.Get(2, 0), m.Get(3, 1) - m.Get(2, 1),
                              m.Get(3, 2) - m.Get(2, 2)};
    return (m.Get(3, 3) - m.Get(2, 3)) / Magnitude(difference);
}

Vector3f Camera::GetPosition() const {
    const Transform* transform = TransformOf(*this);
    return transform != nullptr ? transform->GetPosition() : Vector3f::zero;
}

// ---------------------------------------------------------------------------------------------
// Pixel rectangle

Rectf Camera::GetScreenViewportRect(bool zeroOrigin) const {
    // The size comes from the target texture, else from the owner of the set buffers, else from
    // the window. Only the window's rectangle can have an offset, and zeroOrigin drops it.
    Rectf area = GetModuleInterface<RenderLoopServices>().GetWindowRect();
    const RenderTexture* sized = GetTargetTexture();
    if (sized == nullptr)
        sized = m_TargetBuffersOwner;
    if (sized != nullptr)
        area =
            Rectf{0.0f, 0.0f, static_cast<float>(sized->GetWidth()), static_cast<float>(sized->GetHeight())};
    else if (zeroOrigin)
        area.x = area.y = 0.0f;
    const Rectf& v = m_NormalizedViewPortRect;
    Rectf pixels{v.x * area.width + area.x, v.y * area.height + area.y, v.width * area.width,
                 v.height * area.height};
    // Cuts off what hangs over the edge: in an area of 1000 by 500 at the origin, a viewport with
    // x 0.5 and width 1 starts at 500 with width 1000 and keeps 500 of it.
    IntersectRect(pixels, area);
    return pixels;
}

void Camera::ResetAspect() {
    const Rectf pixels = GetScreenViewportRect(true);
    // A rectangle without height gives aspect 1 instead of a division by zero.
    m_Aspect = pixels.height != 0.0f ? pixels.width / pixels.height : 1.0f;
    MarkProjectionDirty();
    // Set even when the aspect was explicit before, so a direct call undoes SetAspect. Callers
    // that only want to refresh test the flag first.
    m_ImplicitAspect = true;
}

void Camera::OnWindowRectChanged() {
    if (m_ImplicitAspect)
        ResetAspect();
}

// Refuses settings that would leave nothing to draw or divide by zero in the matrices. Culling and
// rendering both return early on false, since a script may change the settings between them.
bool Camera::IsValidToRender() const {
    const Rectf& v = m_NormalizedViewPortRect;
    if (v.width <= 1e-5f || v.height <= 1e-5f)
        return false;
    // The viewport lies wholly beside the target: x of 1 or more starts past one edge, and x plus
    // width of 0 or less ends before the other.
    if (v.x >= 1.0f || v.x + v.width <= 0.0f || v.y >= 1.0f || v.y + v.height <= 0.0f)
        return false;
    if (m_FarClip <= m_NearClip)
        return false;
    // An orthographic camera may have a near plane at or behind the eye; only a size near zero,
    // which MakeOrthographic divides by, is refused. A perspective one needs a near plane in front
    // of the eye and an angle that is not zero.
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= 1e-6f;
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= 1e-6f;
}

// ---------------------------------------------------------------------------------------------
// Point conversions

Rectf Camera::GetRoundedScreenRect() const {
    // Projecting and unprojecting share this rounded rectangle, so a point sent one way and back
    // is measured against the same pixels.
    return RoundRectToPixels(GetScreenViewportRect(true));
}

Vector3f Camera::WorldToScreenPoint(const Vector3f& point, bool* ok) {
    Matrix4x4f cameraToWorld;
    GetCameraToWorldMatrix(cameraToWorld);
    Vector3f screen;
    const bool projected =
        ProjectPoint(point, cameraToWorld, GetWorldToClipMatrix(), GetRoundedScreenRect(), screen);
    // The point is returned whether or not it could be projected, so a caller that has to know the
    // difference passes ok; null is allowed.
    if (ok != nullptr)
        *ok = projected;
    return screen;
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& point) {
    const Vector3f screen = WorldToScreenPoint(point);
    const Rectf pixels = GetScreenViewportRect(true);
    // Only x and y become shares of the rectangle, z passes through. With a width of 200 starting
    // at 100, screen x 150 gives 50 / 200 = 0.25.
    return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

bool Camera::UnprojectScreenPoint(const Vector3f& point, Vector3f& out) {
    Matrix4x4f cameraToWorld;
    GetCameraToWorldMatrix(cameraToWorld);
    Matrix4x4f clipToWorld;
    // Both inverses are made afresh on each call, so every point converted costs two full matrix
    // inversions.
    InvertMatrix4x4Full(GetWorldToClipMatrix(), clipToWorld);
    return UnprojectPoint(point, cameraToWorld, clipToWorld, GetRoundedScreenRect(), out);
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& point) {
    Vector3f world;
    UnprojectScreenPoint(point, world);
    return world;
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& point) {
    const Rectf pixels = GetScreenViewportRect(true);
    // The reverse of the step in WorldToViewportPoint: 0.25 * 200 + 100 = 150. The depth is handed
    // on unchanged.
    return ScreenToWorldPoint(
        {point.x * pixels.width + pixels.x, point.y * pixels.height + pixels.y, point.z});
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& point) const {
    const Rectf pixels = GetScreenViewportRect(true);
    return {(point.x - pixels.x) / pixels.width, (point.y - pixels.y) / pixels.height, point.z};
}

Ray Camera::ScreenPointToRay(float x, float y) {
    // Returned when a point cannot be unprojected: it starts at the camera and runs along the
    // world's z axis.
    const Ray fallback{GetPosition(), Vector3f(0.0f, 0.0f, 1.0f)};
    Vector3f nearPoint;
    if (!UnprojectScreenPoint({x, y, m_NearClip}, nearPoint))
        return fallback;
    // Orthographic rays are parallel, so each pixel gets the view's own forward direction. The
    // third column of camera-to-world points backwards and is negated for it.
    if (m_Orthographic) {
        Matrix4x4f cameraToWorld;
        GetCameraToWorldMatrix(cameraToWorld);
        const Vector3f back{cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2)};
        return {nearPoint, Normalize(-back)};
    }
    Vector3f farPoint;
    // Perspective needs a second point to give the direction. Its depth is a fixed 1000 beyond the
    // near plane and not m_FarClip, so the two points stay well apart even when the far plane is
    // close.
    if (!UnprojectScreenPoint({x, y, m_NearClip + 1000.0f}, farPoint))
        return fallback;
    return {nearPoint, Normalize(farPoint - nearPoint)};
}

Vector3f Camera::ViewportToCameraPoint(const Vector3f& point) {
    Matrix4x4f clipToCamera;
    InvertMatrix4x4Full(GetProjectionMatrix(), clipToCamera);
    const Vector3f device{2.0f * point.x - 1.0f, 2.0f * point.y - 1.0f,
                          2.0f * (point.z - m_NearClip) / m_FarClip - 1.0f};
    const Vector3f xyz = clipToCamera.MultiplyPoint3(device);
    // The w term is worked out from the bottom row by hand, since x and y still have to be divided
    // by it.
    const float w = clipToCamera.Get(3, 0) * device.x + clipToCamera.Get(3, 1) * device.y +
                    clipToCamera.Get(3, 2) * device.z + clipToCamera.Get(3, 3);
    // Without a usable w, x and y become 0. In both cases z is the depth that was passed in and
    // not the unprojected one.
    if (std::fabs(w) <= kUnprojectEpsilon)
        return {0.0f, 0.0f, point.z};
    return {xyz.x / w, xyz.y / w, point.z};
}

float Camera::GetFarPlaneWorldWidth() {
    const Rectf pixels = GetScreenViewportRect(true);
    // Unprojects two corners with the same y at the far distance and measures between them, so a
    // projection that was set explicitly counts as well.
    const Vector3f left = ScreenToWorldPoint({pixels.x, pixels.y, m_FarClip});
    const Vector3f right = ScreenToWorldPoint({pixels.x + pixels.width, pixels.y, m_FarClip});
    return Magnitude(right - left);
}

// ---------------------------------------------------------------------------------------------
// Render target

RenderTexture* Camera::GetTargetTexture() const {
    // Looked up by ID on each call, so a texture destroyed meanwhile reads as null instead of
    // leaving a stale pointer.
    return m_TargetTexture.GetInstanceID() != 0
               ? PPtr<RenderTexture>::Resolve(m_TargetTexture.GetInstanceID())
               : nullptr;
}

// Both ways of choosing a target end here: SetTargetTexture passes one colour surface and no
// owner. It compares first, then stores the new target, refreshes the aspect and registers the
// camera again.
void Camera::SetTargetBuffers(RenderTexture* texture, int32_t count, const RenderSurfaceHandle* colors,
                              RenderSurfaceHandle depth, RenderTexture* owner) {
    count = std::clamp(count, 0, static_cast<int32_t>(kMaxColorTargets));
    const int32_t textureID = texture != nullptr ? texture->GetInstanceID() : 0;
    // An unchanged target needs no work. The same texture settles it alone; with no texture both
    // IDs are 0, so the surfaces themselves have to be compared.
    if (textureID == m_TargetTexture.GetInstanceID()) {
        if (texture != nullptr)
            return;
        if (count == m_TargetColorBufferCount && depth == m_TargetDepthBuffer &&
            std::equal(colors, colors + count, m_TargetColorBuffers))
            return;
    }
    RenderManager& manager = GetRenderManager();
    // These two describe the old target, so they are read before the fields below change.
    const bool wasCurrent = manager.GetCurrentCamera() == this;
    const bool wasOnScreen = m_TargetTexture.GetInstanceID() == 0 && m_TargetBuffersOwner == nullptr;
    m_TargetTexture = PPtr<RenderTexture>(textureID);
    // Slots past the count are emptied so that no old surface lingers.
    // UsesBackBufferForImageFilters reads slot 0 whatever the count is.
    for (int32_t i = 0; i < kMaxColorTargets; ++i)
        m_TargetColorBuffers[i] = i < count ? colors[i] : nullptr;
    m_TargetColorBufferCount = count;
    m_TargetDepthBuffer = depth;
    m_TargetBuffersOwner = owner;
    if (m_ImplicitAspect)
        ResetAspect();
    if (IsRegistered()) {
        manager.RemoveCamera(*this);
        manager.AddCamera(*this);
    }
    // A current camera that goes from one texture target to another is made current again after
    // being registered anew. When the old or the new target is the screen, this is left out.
    if (wasCurrent && !wasOnScreen && (texture != nullptr || owner != nullptr))
        manager.SetCurrentCamera(this);
}

void Camera::SetTargetTexture(RenderTexture* texture) {
    const GfxDevice& device = GetGfxDevice();
    const RenderSurfaceHandle color =
        texture != nullptr ? texture->GetColorSurface() : device.GetBackBufferColorSurface();
    const RenderSurfaceHandle depth =
        texture != nullptr ? texture->GetDepthSurface() : device.GetBackBufferDepthSurface();
    SetTargetBuffers(texture, 1, &color, depth, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Culling

int32_t Camera::GetRenderingPath() const {
    // Settles the path in steps whose order matters: the player's setting fills in first, then
    // pre-pass may fall to forward, then forward to vertex lit. A pre-pass camera on a device with
    // neither pre-pass nor shader level 20 passes through both and ends as vertex lit.
    int32_t path = m_RenderingPath;
    if (path == kPathUsePlayerSettings) {
        const PlayerSettings* settings = GetPlayerSettingsPtr();
        path = settings != nullptr ? settings->GetMobileRenderingPath() : kPathForward;
    }
    // The pre-pass needs the device's support, a perspective view and render textures; lacking one
    // of them is enough to lose it.
    if (path == kPathPrePass && !(GetGfxDeviceCaps().hasLightPrePass && !m_Orthographic &&
                                  RenderTexture::IsEnabled()))
        path = kPathForward;
    if (path == kPathForward && GetGfxDeviceCaps().shaderLevel < 20)
        path = kPathVertexLit;
    return path;
}

void Camera::SetReplacementShader(Shader* shader, const EngineString& tag) {
    // Kept as an ID, so a shader destroyed later resolves to null in CustomCull and the camera
    // draws with the scene's own shaders again. Passing null has the same effect.
    m_ReplacementShader = PPtr<Shader>(shader != nullptr ? shader->GetInstanceID() : 0);
    m_ReplacementTag = tag;
}

void Camera::Cull(CullResults& results) {
    CameraCullingParameters request;
    request.camera = this;
    // Without kCullInactive, CustomCull gives no valid result for a disabled camera. No
    // replacement is named either, so the one set on the camera applies.
    request.flags = CameraCullingParameters::kCullLights | OcclusionFlag(m_OcclusionCulling);
    CustomCull(request, results);
}

void Camera::StandaloneCull(Shader* replacement, const EngineString& tag, CullResults& results) {
    CameraCullingParameters request;
    request.camera = this;
    // kCullInactive lets a disabled camera be culled, because a standalone render is asked for
    // directly.
    request.flags = CameraCullingParameters::kCullLights | CameraCullingParameters::kCullInactive |
                    OcclusionFlag(m_OcclusionCulling);
    if (replacement != nullptr) {
        request.replacementShader = replacement;
        request.replacementTagID = ShaderLang::GetShaderTagID(tag.c_str());
        request.hasReplacementTag = !tag.empty();
    }
    CustomCull(request, results);
}

Material* Camera::GetSkyboxMaterial() const {
    const GameObject* gameObject = GetGameObject();
    // An enabled Skybox on the same game object wins if it has a material; in all other cases the
    // scene's render settings supply the sky.
    if (const auto* sky = gameObject != nullptr
                              ? static_cast<const Skybox*>(gameObject->QueryComponentDerivedFrom(Skybox::kClassID))
                              : nullptr;
        sky != nullptr && sky->GetEnabled())
        if (Material* material = sky->GetCustomSkybox())
            return material;
    return GetRenderSettings().GetSkyboxMaterial();
}

void Camera::RenderSkybox() {
    if (m_ClearFlags != kClearSkybox)
        return;
    if (Material* material = GetSkyboxMaterial())
        DrawSkybox(material, *this);
}

namespace {

// Terrain trees near the camera are drawn by renderers the terrain keeps; they are culled here
// with the scene's. A camera that sees no layer makes the terrains keep nothing for it.
void CollectTerrainRenderers(uint32_t cullingMask, CullResults& results) {
    results.terrainNodes.clear();
    results.terrainBounds.clear();
    if (ITerrainManager* terrain = GetITerrainManager(); terrain != nullptr && cullingMask != 0)
        terrain->CollectTreeRenderers(results.terrainNodes, results.terrainBounds);
    CullingSet& set = results.sceneCullParameters.cullingSets[kCullTerrainRenderers];
    // The set points into the two vectors held by the results, so they must not grow or be
    // replaced before culling is done.
    set.nodes = results.terrainNodes.data();
    set.bounds = results.terrainBounds.data();
    set.count = int32_t(results.terrainNodes.size());
}

} // namespace

void Camera::CustomCull(const CameraCullingParameters& request, CullResults& results) {
    // Emptied before the checks, so that an early return does not hand back a scene from an
    // earlier cull.
    results.Reset();
    if (m_IsCulling) {
        ReportLogMessage("Recursive culling with the same camera is not possible.", 0, "", 0, kLogError,
                         GetInstanceID(), 0);
        return;
    }
    if (!IsValidToRender())
        return;
    // Scripts run from here on may destroy the camera; it is looked up again after each of them.
    const int32_t id = GetInstanceID();
    if (GameObject* gameObject = GetGameObject())
        gameObject->SendMessage(kOnPreCull, MessagePayload());
    if (InstanceIDToObjectThreadSafe(id) != this)
        return;
    const GameObject* gameObject = GetGameObject();
    // Read after the message, since a script in it may have switched the camera or its object off.
    const bool active = gameObject != nullptr && gameObject->IsActive() && GetEnabled();
    if (!active && (request.flags & CameraCullingParameters::kCullInactive) == 0)
        return;
    // While this is set, a second cull of the same camera is refused with the error above.
    m_IsCulling = true;
    // Terrains submit this frame's patches to the camera before the scene is culled.
    if (ITerrainManager* terrain = GetITerrainManager(); terrain != nullptr && GetCullingMask() != 0)
        terrain->CullAllTerrains(GetCullingMask());
    // Has to come before CullScene, which tests objects against these bounds; scripts may just
    // have moved some.
    GetRendererScene().UpdateDirtyBounds();
    PrepareSceneCullingParameters(request, GetRenderingPath(), results);
    CollectTerrainRenderers(GetCullingMask(), results);
    // A shader passed with the request outranks the one set on the camera, and its tag comes with
    // it; the two sources are not mixed.
    if (request.replacementShader != nullptr) {
        results.replacementShader = request.replacementShader;
        results.replacementTagID = request.replacementTagID;
        results.hasReplacementTag = request.hasReplacementTag;
    } else if (Shader* own = PPtr<Shader>::Resolve(m_ReplacementShader.GetInstanceID())) {
        results.replacementShader = own;
        results.replacementTagID = ShaderLang::GetShaderTagID(m_ReplacementTag.c_str());
        results.hasReplacementTag = !m_ReplacementTag.empty();
    }
    if ((request.flags & CameraCullingParameters::kCullLights) != 0) {
        results.shadowCullData = std::make_unique<ShadowCullData>();
        const ShadowReplacement replacement{results.replacementShader, results.replacementTagID,
                                            results.hasReplacementTag};
        // Shadow casters go by the replacement chosen above and by the scene's culling parameters,
        // so this cannot move ahead of either.
        SetupShadowCullData(*this, GetPosition(), replacement, &results.sceneCullParameters,
                            *results.shadowCullData);
    }
    CullScene(results.sceneCullParameters, results);
    // The camera is gone, so the results that refer to it are emptied and m_IsCulling is not
    // cleared: that member no longer exists.
    if (InstanceIDToObjectThreadSafe(id) != this) {
        results.Reset();
        return;
    }
    // Set last, because Render takes this flag as its sign that culling ran to the end.
    results.isValid = true;
    m_IsCulling = false;
}

// ---------------------------------------------------------------------------------------------
// Rendering

namespace {

constexpr const char* kRecursiveRenderWarning =
    "Attempting to render from a camera that is currently rendering. Create a copy of the camera "
    "(Camear.CopyFrom) if you wish to do this.";


// What a standalone render puts back.
struct SavedRenderState {
    int32_t viewport[4];
    RenderTexture* activeTexture;
    int32_t currentCameraID;
    Matrix4x4f world;
    Matrix4x4f view;
    Matrix4x4f projection;

    SavedRenderState() {
        GfxDevice& device = GetGfxDevice();
        device.GetViewport(viewport);
        activeTexture = device.GetActiveRenderTexture();
        const Camera* current = GetRenderManager().GetCurrentCamera();
        // Kept as an ID and resolved again in Restore, since the render in between may destroy
        // that camera.
        currentCameraID = current != nullptr ? current->GetInstanceID() : 0;
        world = device.GetWorldMatrix();
        view = device.GetViewMatrix();
        projection = device.GetProjectionMatrix();
    }

    void Restore() const {
        RenderManager& manager = GetRenderManager();
        Camera* saved = currentCameraID != 0 ? PPtr<Camera>::Resolve(currentCameraID) : nullptr;
        manager.SetCurrentCamera(saved);
        // Brings back the earlier camera's shader properties but also sets projection and view, so
        // the saved matrices are put back after it.
        if (saved != nullptr)
            saved->SetupRender(0);
        GfxDevice& device = GetGfxDevice();
        RenderTexture::SetActive(activeTexture);
        // Follows SetActive, which may move the viewport when it is called without kKeepViewport.
        device.SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(view);
        device.SetWorldMatrix(world);
        SetCameraWorldClipPlanes(device);
    }
};

} // namespace

namespace {

// The render-texture format of the depth textures.
constexpr int32_t kRenderTextureFormatDepth = 1;

// Null both for a missing shader and for one the device cannot run; RenderDepthTexture then leaves
// its texture out.
Shader* FindSupportedShader(const char* name) {
    Shader* shader = Shader::Find(name);
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

constexpr const char* kHDRWithAntiAliasingWarning =
    "HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera will "
    "render without HDR buffers. Disable Antialiasing in the Quality settings if you want to use HDR.";
constexpr const char* kHDRFormatWarning =
    "HDR RenderTexture format is not supported on this platform. This camera will render without HDR "
    "buffers.";

bool SupportsHDRFormat() {
    const int32_t format = GetGfxDevice().GetDefaultHDRRTFormat();
    // The range test guards the table lookup behind it: a negative or too large format counts as
    // unsupported.
    return format >= 0 && format < kGfxDeviceCapsRenderTextureFormatCount &&
           GetGfxDeviceCaps().supportsRenderTextureFormat[format];
}

bool SupportsMultisampledRenderTextures() {
    return GetGfxDeviceCaps().hasMultisampling;
}

bool MultisamplesRenderTextures() {
    return SupportsMultisampledRenderTextures() && GetCurrentQualityLevel().antiAliasing > 1;
}

} // namespace

bool Camera::CalculateUsingHDR() const {
    // With antialiasing on in the quality level, only the pre-pass keeps HDR; the other paths
    // render without it even where the format is supported.
    return m_HDR && SupportsHDRFormat() &&
           (GetCurrentQualityLevel().antiAliasing == 0 || GetRenderingPath() == kPathPrePass);
}

bool Camera::CheckHDRSupport() const {
    // This warning does not change the result, which speaks for the format alone.
    if (GetCurrentQualityLevel().antiAliasing > 0 && GetRenderingPath() == kPathForward)
        ReportLogMessage(kHDRWithAntiAliasingWarning, 0, "", 0, kLogWarning, GetInstanceID(), 0);
    if (!SupportsHDRFormat()) {
        ReportLogMessage(kHDRFormatWarning, 0, "", 0, kLogWarning, GetInstanceID(), 0);
        return false;
    }
    return true;
}

bool Camera::NeedsImageFilterTexture() const {
    if (GetRenderingPath() == kPathPrePass)
        return true;
    // Tested after the pre-pass, which wants the texture in any case. On the other paths
    // multisampling outranks opaque filters, so the scene is then not forced into a texture.
    if (MultisamplesRenderTextures())
        return false;
    return m_RenderLoop->GetImageFilters().HasOpaqueFilters();
}

int32_t Camera::CalculateAntiAliasing() const {
    const RenderTexture* target = GetTargetTexture();
    // A camera that draws to the screen gets 1 here whatever the quality level says; only a target
    // texture brings its own sample count.
    if (target == nullptr || !SupportsMultisampledRenderTextures() || GetRenderingPath() == kPathPrePass)
        return 1;
    return target->GetAntiAliasing();
}

bool Camera::UsesBackBufferForImageFilters(bool needsTexture) const {
    if (needsTexture || GetTargetTexture() != nullptr)
        return false;
    // The null test comes first because two nulls would otherwise compare equal and pass for the
    // back buffer.
    if (m_TargetColorBuffers[0] == nullptr ||
        m_TargetColorBuffers[0] != GetGfxDevice().GetBackBufferColorSurface())
        return false;
    if (MultisamplesRenderTextures())
        return true;
    // These cameras draw over the picture already on the screen, which a separate texture would
    // not hold.
    return m_ClearFlags == kClearDepth || m_ClearFlags == kClearNothing;
}

void Camera::AddImageFilter(const ImageFilter& filter, bool opaque) {
    m_RenderLoop->GetImageFilters().AddImageFilter(filter, opaque);
}

void Camera::RemoveImageFilter(const Component& component, ImageFilterCallback callback) {
    m_RenderLoop->GetImageFilters().RemoveImageFilter(component, callback);
}

void Camera::UpdateDepthTextures(CullResults& results) {
    static const int32_t softParticlesKeyword = ShaderKeywords::Create("SOFTPARTICLES_ON");
    const bool softParticles = GetCurrentQualityLevel().softParticles;
    const bool prePass = results.sceneCullParameters.renderingPath == kPathPrePass;
    // The keyword is global, so what an earlier camera left is cleared first. It comes back on
    // only where this camera will have depth to read: at once for the pre-pass, further down for
    // the other paths.
    DisableGlobalKeyword(softParticlesKeyword);
    if (softParticles && prePass)
        EnableGlobalKeyword(softParticlesKeyword);
    uint32_t mode = m_DepthTextureMode;
    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    // The light pre-pass renders its normals itself, and its depth too where depth is a texture.
    if (prePass) {
        mode &= ~static_cast<uint32_t>(kDepthTextureDepthNormals);
        // Where the pre-pass cannot keep its depth as a texture, the depth texture is asked for
        // even if the camera's own mode did not include it.
        if (caps.hasDepthTextures)
            mode &= ~static_cast<uint32_t>(kDepthTextureDepth);
        else
            mode |= kDepthTextureDepth;
    }
    // This test stands for both textures: without support for the depth format, the depth and
    // normals texture is not made either, although it uses another format.
    if (mode == 0 || caps.shaderLevel < 20 ||
        !RenderTexture::IsEnabled() ||
        !caps.supportsRenderTextureFormat[kRenderTextureFormatDepth])
        return;
    if ((mode & kDepthTextureDepth) != 0 && softParticles)
        EnableGlobalKeyword(softParticlesKeyword);
    if (!IsValidToRender())
        return;
    if ((mode & kDepthTextureDepth) != 0)
        RenderDepthTexture(results, m_DepthTexture, true, GetDepthTextureShader(), ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f),
                           "_CameraDepthTexture");
    if ((mode & kDepthTextureDepthNormals) != 0)
        RenderDepthTexture(results, m_DepthNormalsTexture, false, GetDepthNormalsTextureShader(),
                           ColorRGBAf(0.5f, 0.5f, 1.0f, 1.0f), "_CameraDepthNormalsTexture");
    // Drawing the depth textures left them active; every device here is a GLES one.
    RenderTexture::SetActive(m_CurrentTargetTexture);
}

Rectf Camera::GetRenderRectangle() const {
    const RenderTexture* current = m_CurrentTargetTexture;
    // A current texture that is not the camera's own target, such as a filter's intermediate one,
    // is drawn in full from 0, 0. The viewport's offset counts only in the other case.
    if (current != nullptr && current != GetTargetTexture())
        return Rectf{0.0f, 0.0f, static_cast<float>(current->GetWidth()),
                     static_cast<float>(current->GetHeight())};
    return GetScreenViewportRect(false);
}

void Camera::Render(CullResults& results, uint32_t flags) {
    if (!IsValidToRender() || !results.isValid)
        return;
    if (m_IsRendering) {
        ReportLogMessage(kRecursiveRenderWarning, 0, "", 0, kLogWarning, GetInstanceID(), 0);
        return;
    }
    const int32_t id = GetInstanceID();
    // Besides stopping recursion, this tells the destructor, should a script destroy the camera
    // midway, that the grab textures are this camera's to release.
    m_IsRendering = true;
    const Vector3f position = GetPosition();
    const TimeManager* time = GetTimeManager();
    // Movement since the last render over the frame's time: 2 units at an inverse delta of 10 make
    // 20 units per second. Without a time manager it is zero.
    m_Velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    m_LastPosition = position;
    GetRenderManager().SetCurrentCamera(this);
    UpdateDepthTextures(results);
    // Comes after the depth textures, whose drawing switches targets and sets up state of its own.
    // The filters are prepared in this call and not in the depth passes.
    SetupRender(flags | kRenderPrepareImageFilters);
    DoRender(results, flags);
    // A script may have destroyed the camera; nothing of it is touched then.
    if (InstanceIDToObjectThreadSafe(id) != this)
        return;
    const bool standalone = (flags & kRenderStandalone) != 0;
    // A script may have disabled the camera while the scene was drawn; the rest is then left out.
    // A standalone render goes on, as it also serves disabled cameras.
    if (standalone || GetEnabled()) {
        if (results.replacementShader == nullptr)
            RenderAfterScene(results);
        if (InstanceIDToObjectThreadSafe(id) != this)
            return;
        RenderLoopImageFilters(*m_RenderLoop, GetTargetTexture(), false);
        if (InstanceIDToObjectThreadSafe(id) != this)
            return;
    }
    // The filters are done, so the intermediate texture stops being the current one and
    // GetRenderRectangle answers for the real target again.
    m_CurrentTargetTexture = GetTargetTexture();
    m_IsRendering = false;
    if ((flags & kRenderReplacement) == 0 && (standalone || GetEnabled())) {
        GetModuleInterface<GUILayerRendering>().RenderGUILayer(*this);
        if (InstanceIDToObjectThreadSafe(id) != this)
            return;
    }
    // Renderers submitted for this frame alone are dropped here, or the next render would draw
    // them again. The flag keeps them for a caller that still needs them.
    if ((flags & kRenderKeepIntermediates) == 0)
        m_IntermediateRenderers->Truncate(0);
    m_RenderLoop->ReleaseTemporaries(true);
    ReleaseDepthTextures();
}

void Camera::ReleaseDepthTextures() {
    // Without a pool the pointers are merely forgotten. They are cleared in both cases, so a
    // second call, as from the destructor, releases nothing twice.
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        for (RenderTexture* texture : {m_DepthTexture, m_DepthNormalsTexture})
            if (texture != nullptr)
                pool->ReleaseTemporary(texture);
    m_DepthTexture = nullptr;
    m_DepthNormalsTexture = nullptr;
}

Shader* Camera::GetDepthTextureShader() {
    return FindSupportedShader("Hidden/Camera-DepthTexture");
}

Shader* Camera::GetDepthNormalsTextureShader() {
    return FindSupportedShader("Hidden/Camera-DepthNormalTexture");
}

// Draws the visible nodes once more with a replacement shader into a pooled texture and publishes
// that under a global shader name. The slot is a reference to the camera's member, through which
// ReleaseDepthTextures later gives the texture back.
void Camera::RenderDepthTexture(CullResults& results, RenderTexture*& slot, bool depthFormat, Shader* shader,
                                const ColorRGBAf& clearColor, const char* name) {
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (shader == nullptr || pool == nullptr)
        return;
    // A texture still in the slot goes back to the pool first, or overwriting the pointer would
    // lose it.
    if (slot != nullptr)
        pool->ReleaseTemporary(slot);
    // -1 by -1: the current camera's pixel size.
    slot = pool->GetTemporary(-1, -1, 1, depthFormat ? kRenderTextureFormatDepth : 0, 0, 1, 1);
    if (slot == nullptr)
        return;
    slot->SetFilterMode(0);
    RenderTexture::SetActive(slot);
    ClearActiveRenderTarget(GfxDevice::kClearColor | GfxDevice::kClearDepth | GfxDevice::kClearStencil, clearColor,
                            1.0f, 0);
    // Without kRenderSetTarget this sets matrices and shader properties but does not bind the
    // camera's own target in place of the slot.
    SetupRender(0);
    RenderSceneWithReplacement(results.visibleNodes, *shader, "RenderType");
    SetGlobalTexture(name, slot);
}

void Camera::RenderAfterScene(CullResults& results) {
    const GameObject* gameObject = GetGameObject();
    const auto* layer = gameObject != nullptr
                            ? static_cast<const Behaviour*>(gameObject->QueryComponentExactType(FlareLayer::kClassID))
                            : nullptr;
    // Flares need an enabled FlareLayer on the camera's object, while the OnRenderObject callbacks
    // below run without one.
    if (layer != nullptr && layer->GetEnabled())
        GetFlareManager().RenderFlares();
    RenderCallbacksScope scripts(results);
    GetRenderManager().InvokeOnRenderObject();
}

void Camera::DoRender(CullResults& results, uint32_t flags) {
    if (!IsValidToRender())
        return;
    const int32_t id = GetInstanceID();
    // A render with a replacement shader sends neither OnPreRender nor OnPostRender.
    const bool messages = (flags & kRenderReplacement) == 0;
    if (messages)
        if (GameObject* gameObject = GetGameObject()) {
            RenderCallbacksScope scripts(results);
            gameObject->SendMessage(kOnPreRender, MessagePayload());
        }
    if (InstanceIDToObjectThreadSafe(id) != this)
        return;
    // Uses the path stored at culling and does not ask GetRenderingPath again: a script may have
    // changed the setting since, and the culled data belongs to the stored path.
    DoRenderLoop(*m_RenderLoop, results.sceneCullParameters.renderingPath, results, false);
    if (InstanceIDToObjectThreadSafe(id) == this && messages)
        if (GameObject* gameObject = GetGameObject()) {
            RenderCallbacksScope scripts(results);
            gameObject->SendMessage(kOnPostRender, MessagePayload());
        }
    // Shaders whose programs failed in this camera's draws take the error form before the next
    // camera draws with them, even when a script destroyed this one.
    Shader::UnloadQueuedShaderLang();
}

void Camera::ActivateRenderTarget() {
    RenderTexture* target = RenderTexture::GetCreatedOrNull(m_CurrentTargetTexture);
    GfxDevice& device = GetGfxDevice();
    if (target != nullptr) {
        // Only a cube texture has faces to choose from; the others pass -1.
        const int32_t face = target->GetDimension() == RenderTexture::kDimensionCube ? m_TargetCubeFace : -1;
        // The viewport is kept because SetupRender works out its own from the camera's rectangle.
        RenderTexture::SetActive(target, 0, face, RenderTexture::kKeepViewport);
        return;
    }
    // Without a usable texture the set surfaces are bound directly. Their owner becomes the
    // current texture, so that GetRenderRectangle measures it; for the screen it is null.
    m_CurrentTargetTexture = m_TargetBuffersOwner;
    device.SetRenderTargets(m_TargetColorBufferCount, m_TargetColorBuffers, m_TargetDepthBuffer, 0, -1);
    device.SetActiveRenderTexture(m_TargetBuffersOwner);
}

void Camera::SetupRender(uint32_t flags) {
    m_UsingHDR = CalculateUsingHDR();
    const bool needsTexture = NeedsImageFilterTexture();
    ImageFilters& filters = m_RenderLoop->GetImageFilters();
    if ((flags & kRenderPrepareImageFilters) != 0)
        filters.Prepare(needsTexture, m_UsingHDR, CalculateAntiAliasing());
    RenderTexture* intermediate = nullptr;
    // Drawing straight to the back buffer leaves the intermediate null, and the camera's own
    // target is used below.
    if (!UsesBackBufferForImageFilters(needsTexture))
        intermediate = filters.GetTemporaryTexture();
    RenderTexture* target = GetTargetTexture();
    // Clearing only depth or nothing keeps the old picture, so the filters start from it.
    if (intermediate != nullptr && target != nullptr &&
        (m_ClearFlags == kClearDepth || m_ClearFlags == kClearNothing)) {
        GraphicsBlit(target, intermediate);
    }
    m_CurrentTargetTexture = intermediate != nullptr ? intermediate : target;
    RenderManager& manager = GetRenderManager();
    const Rectf pixels = RoundRectToPixels(GetScreenViewportRect(false));
    manager.SetCurrentCameraRect(pixels);
    GfxDevice& device = GetGfxDevice();
    if ((flags & kRenderSetTarget) != 0) {
        ActivateRenderTarget();
        if (m_TargetDisplay == 0) {
            const bool backBuffer = m_CurrentTargetTexture == nullptr &&
                                    m_TargetColorBuffers[0] == device.GetBackBufferColorSurface();
            // On the back buffer the window's offset has to stay in the viewport; in a texture the
            // rectangle depends on whether it is the camera's target or an intermediate one.
            const Rectf viewport = backBuffer ? pixels : RoundRectToPixels(GetRenderRectangle());
            RectInt rect{static_cast<int32_t>(viewport.x), static_cast<int32_t>(viewport.y),
                         static_cast<int32_t>(viewport.width), static_cast<int32_t>(viewport.height)};
            FlipRectToRenderTargetSpace(device, rect);
            device.SetViewport(rect.x, rect.y, rect.width, rect.height);
        }
    }
    device.SetProjectionMatrix(GetProjectionMatrix());
    device.SetViewMatrix(GetWorldToCameraMatrix());
    // Comes last, since it ends by setting clip planes from the device, which has just been given
    // this camera's matrices.
    SetCameraShaderProps();
}

void Camera::SetCameraShaderProps() {
    GfxDevice& device = GetGfxDevice();
    const Vector3f position = GetPosition();
    SetBuiltinVector("_WorldSpaceCameraPos", position.x, position.y, position.z, 0.0f);
    const Transform* transform = TransformOf(*this);
    Matrix4x4f cameraToWorld;
    cameraToWorld.SetIdentity();
    Matrix4x4f worldToCamera;
    worldToCamera.SetIdentity();
    // These two come from the transform and not from the view matrix: z is not flipped, and a view
    // matrix that was set explicitly does not show in them.
    if (transform != nullptr) {
        cameraToWorld = transform->GetLocalToWorldMatrixNoScale();
        worldToCamera = transform->GetWorldToLocalMatrixNoScale();
    }
    SetBuiltinMatrix("_WorldToCamera", worldToCamera);
    SetBuiltinMatrix("_CameraToWorld", cameraToWorld);
    if (ShaderLang::PropertySheet* global = ShaderLang::GetGlobalPropertySheet()) {
        static int32_t reflection = FastPropertyName::kNotInitialised;
        // The name is registered on first use and the static keeps its index for later calls.
        if (reflection == FastPropertyName::kNotInitialised)
            FastPropertyName::Init(reflection, "_Reflection");
        Matrix4x4f mirrored = cameraToWorld;
        mirrored.Scale(Vector3f(1.0f, -1.0f, 1.0f));
        global->SetFloatArray(reflection, 16, mirrored.m_Data);
    }

    const TimeManager* time = GetTimeManager();
    const float t = time != nullptr ? static_cast<float>(time->GetCurTime()) : 0.0f;
    // Held between 0.005 and 0.2 seconds so that the reciprocals below stay finite: with time
    // stopped, a delta of 0 becomes 0.005 and its reciprocal 200.
    const float dt = std::clamp(time != nullptr ? time->GetDeltaTime() : 0.0f, 0.005f, 0.2f);
    const float sdt = std::clamp(time != nullptr ? time->GetSmoothDeltaTime() : 0.0f, 0.005f, 0.2f);
    constexpr float kPi = 3.14159265f;
    SetBuiltinVector("_Time", t / 20.0f, t, 2.0f * t, 3.0f * t);
    SetBuiltinVector("_SinTime", std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t));
    SetBuiltinVector("_CosTime", std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t));
    // Wrapped at pi so that the values stay small however long the player runs: t 4 gives about
    // 0.858.
    SetBuiltinVector("_PiTime", std::fmod(t, kPi), std::fmod(2.0f * t, kPi), std::fmod(3.0f * t, kPi),
                     std::fmod(4.0f * t, kPi));
    SetBuiltinVector("orvex_DeltaTime", dt, 1.0f / dt, sdt, 1.0f / sdt);

    // Taken from the projection in use, so a matrix that was set brings its own planes with it.
    const float n = GetProjectionNear();
    const float f = GetProjectionFar();
    SetBuiltinVector("_ProjectionParams", device.GetInvertProjection() ? -1.0f : 1.0f, n, f, 1.0f / f);
    const Rectf pixels = GetScreenViewportRect(true);
    // The last two are 1 plus the size of a pixel: a width of 200 gives 1.005.
    SetBuiltinVector("_ScreenParams", pixels.width, pixels.height, 1.0f + 1.0f / pixels.width,
                     1.0f + 1.0f / pixels.height);
    const float ratio = f / n;
    // Lets a shader turn a depth value d into a share of the far distance as 1 / (x * d + y). Near
    // 1 and far 3 give x -2 and y 3, so d 0 yields 1/3 and d 1 yields 1.
    SetBuiltinVector("_ZBufferParams", 1.0f - ratio, ratio, (1.0f - ratio) / f, ratio / f);
    const float grey = IsLinearColorSpace() ? GammaToLinearComponent(0.5f) : 0.5f;
    SetBuiltinVector("orvex_ColorSpaceGrey", grey, grey, grey, 0.5f);
    SetCameraWorldClipPlanes(device);
}

void Camera::Clear(bool colorOnly) {
    // Indexed by m_ClearFlags; entry 0 is not reached, because the test below admits 1 to 4. Bit 1
    // is colour, so 7 clears everything, 6 keeps the colour and 0 clears nothing.
    static constexpr uint32_t kMasks[5] = {7, 7, 7, 6, 0};
    uint32_t mask = m_ClearFlags >= 1 && m_ClearFlags <= 4 ? kMasks[m_ClearFlags] : 7;
    // With clear flags of 3 this leaves 6 & 1 = 0, so nothing is cleared.
    if (colorOnly)
        mask &= 1;
    if (mask == 0)
        return;
    ColorRGBAf color = m_BackGroundColor;
    // Alpha is not a colour component and stays as it was set.
    if (IsLinearColorSpace()) {
        color.r = GammaToLinearComponent(color.r);
        color.g = GammaToLinearComponent(color.g);
        color.b = GammaToLinearComponent(color.b);
    }
    GfxDevice& device = GetGfxDevice();
    const Rectf rounded = RoundRectToPixels(GetRenderRectangle());
    RectInt rect{static_cast<int32_t>(rounded.x), static_cast<int32_t>(rounded.y),
                 static_cast<int32_t>(rounded.width), static_cast<int32_t>(rounded.height)};
    FlipRectToRenderTargetSpace(device, rect);
    // Limits the clear to this camera's rectangle; without it, a camera with part of the screen
    // would wipe the others' pictures.
    device.SetScissorRect(rect.x, rect.y, rect.width, rect.height);
    const uint64_t start = GetMonotonicTicks();
    ClearActiveRenderTarget(mask, color, 1.0f, 0);
    device.GetFrameStats().GetState().clearTicks += TicksToNanoseconds(GetMonotonicTicks() - start);
    // Turned off again so that later draws are not cut to this rectangle.
    device.DisableScissor();
}

void Camera::StandaloneRender(uint32_t flags, Shader* replacement, const EngineString& tag) {
    // Renderers and canvases are brought up to date before culling, so that changes made just
    // before this call show in the picture.
    GetModuleInterface<RenderLoopServices>().UpdateAllRenderers();
    CanvasRendering& canvases = GetModuleInterface<CanvasRendering>();
    canvases.WillRender();
    canvases.PrepareRender();
    canvases.PrepareCanvases(*this);
    const bool restore = (flags & kRenderDontRestoreState) == 0;
    std::optional<SavedRenderState> saved;
    // Taken before this camera becomes the current one, or Restore would bring back the wrong
    // camera.
    if (restore)
        saved.emplace();
    const int32_t id = GetInstanceID();
    GetRenderManager().SetCurrentCamera(this);
    if (m_ImplicitAspect)
        ResetAspect();
    CullResults results;
    StandaloneCull(replacement, tag, results);
    GfxDevice& device = GetGfxDevice();
    // The call may come inside a frame or outside one; only a frame that was begun here is ended
    // here.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();
    // An invalid device state skips the drawing only; the state is put back whatever happened.
    if (InstanceIDToObjectThreadSafe(id) == this && device.IsValidState())
        Render(results,
               flags | (replacement != nullptr ? kRenderReplacement | kRenderStandalone : kRenderStandalone));
    // Restoring issues device calls, so it is done before a frame begun here is closed.
    if (saved)
        saved->Restore();
    if (beganFrame)
        device.EndFrame();
}

ORVEX_IMPLEMENT_CLASS(Camera, Camera::kClassID, Behaviour::kClassID, &Camera::InitializeClass)

} // namespace Orvex
