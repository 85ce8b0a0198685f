// Runtime/Camera/Camera.h
#pragma once
#include "Runtime/Camera/BitField.h"
#include "Runtime/Camera/ImageFilter.h"
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <memory>

namespace Orvex {

class IntermediateRendererList;
class Material;
class RenderLoop;
class RenderTexture;
class Shader;
struct CameraCullingParameters;
struct CullResults;

// The component through which a scene is seen: viewport, clearing, projection, clip planes,
// rendering path and target. Its view, projection and world-to-clip matrices are cached behind
// dirty flags; it converts points between world, screen and viewport space, and while enabled it
// is in the render manager's screen or texture list.
class Camera : public Behaviour {
public:
    static constexpr int32_t kClassID = 20;
    static constexpr int32_t kTypeVersion = 2;
    static constexpr int32_t kMaxColorTargets = 4;
    static constexpr int32_t kLayerCount = 32;

    enum ClearFlags : uint32_t { kClearSkybox = 1, kClearSolidColor = 2, kClearDepth = 3, kClearNothing = 4 };
    enum RenderingPath : int32_t {
        kPathUsePlayerSettings = -1,
        kPathVertexLit = 0,
        kPathForward = 1,
        kPathPrePass = 2,
    };
    enum DepthTextureMode : uint32_t { kDepthTextureDepth = 1, kDepthTextureDepthNormals = 2 };

    Camera(MemLabelId label, ObjectCreationMode mode);
    ~Camera() override;

    static void InitializeClass();

    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Setters; those changing the projection mark it and the world-to-clip matrix dirty.
    void SetFieldOfView(float degrees);
    void SetNear(float distance);
    void SetFar(float distance);
    void SetOrthographicSize(float size);
    void SetOrthographic(bool orthographic);
    void SetAspect(float aspect);
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    void SetClearFlags(uint32_t flags) { m_ClearFlags = flags; }
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }
    void SetNormalizedViewportRect(const Rectf& rect);
    // Re-sorts the camera in the render manager while it is there.
    void SetDepth(float depth);
    void SetRenderingPath(int32_t path) { m_RenderingPath = path; }
    void SetTransparencySortMode(int32_t mode) { m_TransparencySortMode = mode; }
    void SetDepthTextureMode(uint32_t mode) { m_DepthTextureMode = mode; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    void SetOcclusionCulling(bool occlusionCulling) { m_OcclusionCulling = occlusionCulling; }
    // Per-layer far distances, 0 for the far plane; spherical ones are measured from the camera.
    void SetLayerCullDistances(const float distances[kLayerCount], bool spherical);
    void SetTargetDisplay(uint32_t display) { m_TargetDisplay = display; }
    // A script projection; one that is not oblique also becomes the base of the sky's projection.
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    // The view matrix from the transform again.
    void ResetWorldToCameraMatrix();
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();

    float GetFieldOfView() const { return m_FieldOfView; }
    float GetNear() const { return m_NearClip; }
    float GetFar() const { return m_FarClip; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    bool GetOrthographic() const { return m_Orthographic; }
    float GetAspect() const { return m_Aspect; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    uint32_t GetClearFlags() const { return m_ClearFlags; }
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    uint32_t GetEventMask() const { return m_EventMask; }
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    float GetDepth() const { return m_Depth; }
    int32_t GetRenderingPathSetting() const { return m_RenderingPath; }
    int32_t GetTransparencySortMode() const { return m_TransparencySortMode; }
    uint32_t GetDepthTextureMode() const { return m_DepthTextureMode; }
    bool GetHDR() const { return m_HDR; }
    uint32_t GetTargetDisplay() const { return m_TargetDisplay; }
    bool GetOcclusionCulling() const { return m_OcclusionCulling; }
    bool IsImplicitAspect() const { return m_ImplicitAspect; }
    bool IsImplicitWorldToCameraMatrix() const { return m_ImplicitWorldToCameraMatrix; }
    bool IsImplicitBaseProjection() const { return m_ImplicitBaseProjection; }
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }

    // Recomputed on the first query after a change.
    const Matrix4x4f& GetWorldToCameraMatrix();
    const Matrix4x4f& GetProjectionMatrix();
    const Matrix4x4f& GetWorldToClipMatrix();
    void GetCameraToWorldMatrix(Matrix4x4f& out);
    float GetProjectionNear();
    float GetProjectionFar();
    // The camera's projection for another near plane, for the sky.
    void GetImplicitProjectionMatrix(float nearPlane, Matrix4x4f& out) const;
    void CalculateProjectionMatrix(float nearPlane, float farPlane, Matrix4x4f& out) const;
    Vector3f GetPosition() const;
    // World-space, from the camera's move since its previous render over the frame's time.
    const Vector3f& GetVelocity() const { return m_Velocity; }

    // The viewport in pixels of the target; with zeroOrigin the window's origin is dropped.
    Rectf GetScreenViewportRect(bool zeroOrigin = true) const;
    void ResetAspect();
    // The render manager's window rectangle changed.
    void OnWindowRectChanged();
    bool IsValidToRender() const;

    Vector3f WorldToScreenPoint(const Vector3f& point, bool* ok = nullptr);
    Vector3f WorldToViewportPoint(const Vector3f& point);
    Vector3f ScreenToWorldPoint(const Vector3f& point);
    Vector3f ViewportToWorldPoint(const Vector3f& point);
    Vector3f ScreenToViewportPoint(const Vector3f& point) const;
    Ray ScreenPointToRay(float x, float y);
    Vector3f ViewportToCameraPoint(const Vector3f& point);
    float GetFarPlaneWorldWidth();

    // The surfaces drawn into; an owner is the render texture whose surfaces were given.
    void SetTargetBuffers(RenderTexture* texture, int32_t count, const RenderSurfaceHandle* colors,
                          RenderSurfaceHandle depth, RenderTexture* owner);
    void SetTargetTexture(RenderTexture* texture);
    // Null when none is set or it is gone.
    RenderTexture* GetTargetTexture() const;
    int32_t GetTargetColorBufferCount() const { return m_TargetColorBufferCount; }
    const RenderSurfaceHandle* GetTargetColorBuffers() const { return m_TargetColorBuffers; }
    RenderSurfaceHandle GetTargetDepthBuffer() const { return m_TargetDepthBuffer; }
    RenderTexture* GetTargetBuffersOwner() const { return m_TargetBuffersOwner; }
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    // The opaque-only image filters leave the rest of the scene to be drawn into their output.
    void SetCurrentTargetTexture(RenderTexture* texture) { m_CurrentTargetTexture = texture; }
    // The face drawn into when the current target is a cube map; -1, none.
    int32_t GetTargetCubeFace() const { return m_TargetCubeFace; }

    // Sets the flags the transform-changed message sets.
    void OnTransformChanged();

    // The culled view for the render manager's render of this camera.
    void Cull(CullResults& results);
    // Also for a disabled camera, with an optional replacement shader restricted by the tag.
    void StandaloneCull(Shader* replacement, const EngineString& tag, CullResults& results);
    void CustomCull(const CameraCullingParameters& request, CullResults& results);
    // The camera's path, or the player's, as far as the device can draw it.
    int32_t GetRenderingPath() const;
    void SetReplacementShader(Shader* shader, const EngineString& tag);

    // Render flags.
    enum RenderFlags : uint32_t {
        kRenderStandalone = 1,
        kRenderSetTarget = 2,
        kRenderPrepareImageFilters = 4,
        kRenderDontRestoreState = 8,
        kRenderReplacement = 32,
        kRenderKeepIntermediates = 64,
    };
    // Draws the culled view; nothing for results that are not valid or while this camera renders.
    void Render(CullResults& results, uint32_t flags);
    // The loop between the pre-render and post-render messages.
    void DoRender(CullResults& results, uint32_t flags);
    // Target, viewport, matrices and camera shader constants.
    void SetupRender(uint32_t flags);
    void SetCameraShaderProps();
    // Culls and renders on demand, outside the render manager, with the render state restored.
    void StandaloneRender(uint32_t flags, Shader* replacement, const EngineString& tag);
    // Clears the render rectangle as the clear flags say; colorOnly keeps only the colour.
    void Clear(bool colorOnly);
    // A camera clearing to the sky draws it: its own Skybox's material, else the scene's.
    void RenderSkybox();
    Material* GetSkyboxMaterial() const;
    // The rectangle the current render draws into.
    Rectf GetRenderRectangle() const;
    bool CalculateUsingHDR() const;
    // Warns when the camera asks for HDR it cannot have; false when the device lacks the format.
    bool CheckHDRSupport() const;
    // Whether the camera draws into an intermediate texture for its image filters.
    bool NeedsImageFilterTexture() const;
    // Samples of the target's antialiasing; 1 for none.
    int32_t CalculateAntiAliasing() const;
    // Whether the image filters read the frame from the back buffer instead of a texture.
    bool UsesBackBufferForImageFilters(bool needsTexture) const;
    // Depth and depth-normals textures the mode asks for, before the scene is drawn.
    void UpdateDepthTextures(CullResults& results);
    // The render's temporary depth textures, drawn before the scene and handed back to the pool
    // after the render; null outside a render.
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    // The depth shaders looked up on every call, null when missing or not supported here.
    static Shader* GetDepthTextureShader();
    static Shader* GetDepthNormalsTextureShader();
    // For script components with "OnRenderImage".
    void AddImageFilter(const ImageFilter& filter, bool opaque);
    void RemoveImageFilter(const Component& component, ImageFilterCallback callback);
    bool IsRendering() const { return m_IsRendering; }
    bool IsUsingHDR() const { return m_UsingHDR; }
    RenderLoop& GetRenderLoop() { return *m_RenderLoop; }
    // One-frame renderers only this camera draws; emptied after its render.
    IntermediateRendererList& GetIntermediateRenderers() { return *m_IntermediateRenderers; }
    const IntermediateRendererList& GetIntermediateRenderers() const { return *m_IntermediateRenderers; }

private:
    void MarkProjectionDirty();
    void MakeOrthographic(float nearPlane, float farPlane, Matrix4x4f& out) const;
    bool IsRegistered() const;
    void LeaveRenderManager();
    // Zero-origin pixel rectangle rounded to whole pixels.
    Rectf GetRoundedScreenRect() const;
    bool UnprojectScreenPoint(const Vector3f& point, Vector3f& out);
    void ActivateRenderTarget();
    // Lens flares, then the "OnRenderObject" scripts, after the scene.
    void RenderAfterScene(CullResults& results);
    // Draws the culled scene with the shader into a new temporary texture in the slot (the one
    // there first goes back to the pool) and sets it as the global texture of the name.
    void RenderDepthTexture(CullResults& results, RenderTexture*& slot, bool depthFormat, Shader* shader,
                            const ColorRGBAf& clearColor, const char* name);
    // Hands the depth textures back to the temporary pool and forgets them.
    void ReleaseDepthTextures();

    Matrix4x4f m_WorldToCameraMatrix;
    Matrix4x4f m_ProjectionMatrix;
    Matrix4x4f m_WorldToClipMatrix;
    Matrix4x4f m_BaseProjectionMatrix;
    PPtr<RenderTexture> m_TargetTexture;
    RenderSurfaceHandle m_TargetColorBuffers[kMaxColorTargets] = {};
    int32_t m_TargetColorBufferCount = 1;
    RenderSurfaceHandle m_TargetDepthBuffer = nullptr;
    RenderTexture* m_TargetBuffersOwner = nullptr;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    RenderTexture* m_CurrentTargetTexture = nullptr;
    uint32_t m_TargetDisplay = 0;
    PPtr<Shader> m_ReplacementShader;
    EngineString m_ReplacementTag;
    uint32_t m_ClearFlags = kClearSkybox;
    ColorRGBAf m_BackGroundColor;
    Rectf m_NormalizedViewPortRect;
    BitField m_CullingMask;
    uint32_t m_EventMask = 0xFFFFFFFFu;
    float m_Depth = 0.0f;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    float m_OrthographicSize = 5.0f;
    float m_FieldOfView = 60.0f;
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.0f;
    int32_t m_RenderingPath = kPathUsePlayerSettings;
    float m_LayerCullDistances[kLayerCount] = {};
    float m_Aspect = 1.0f;
    int32_t m_TransparencySortMode = 0;
    int32_t m_TargetCubeFace = -1;
    uint32_t m_DepthTextureMode = 0;
    bool m_DirtyWorldToCameraMatrix = true;
    bool m_DirtyProjectionMatrix = true;
    bool m_DirtyWorldToClipMatrix = true;
    bool m_ImplicitWorldToCameraMatrix = true;
    bool m_ImplicitProjectionMatrix = true;
    bool m_ImplicitBaseProjection = true;
    bool m_ImplicitAspect = true;
    bool m_Orthographic = false;
    bool m_OcclusionCulling = true;
    bool m_LayerCullSpherical = false;
    bool m_HDR = false;
    bool m_UsingHDR = false;
    std::unique_ptr<RenderLoop> m_RenderLoop;
    std::unique_ptr<IntermediateRendererList> m_IntermediateRenderers;
    bool m_IsRendering = false;
    bool m_IsCulling = false;
    float m_StereoSeparation = 0.022f;
    float m_StereoConvergence = 10.0f;
};

ORVEX_DECLARE_CLASS(Camera)

} // namespace Orvex
