// OrvexEngine/CameraClass.h
// OrvexEngine.Camera's members in the engine assembly that follow the pointer through a camera: the
// list of all cameras, the main camera, target texture, pixel rectangle, masks, clear flags, clip planes,
// depth, field of view, viewport, depth texture and sort modes, the conversions between world, screen
// and viewport points and the ray through a screen point; each one internal call. Also the camera's
// three enumerations.
#pragma once
#include "OrvexEngine/ComponentClass.h"
#include "OrvexEngine/Interop/BoundsCalls.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedArray;

// The wrapper of a camera, as scripts call its members.
struct CameraLayout : ComponentLayout {
    static int32_t GetAllCamerasCount();
    // Raises when the array is too short for every camera.
    static int32_t GetAllCameras(ManagedArray* cameras);
    // Looked up on every call: the first enabled camera tagged "MainCamera", or null.
    static CameraLayout* GetMain();

    EngineObjectLayout* GetTargetTexture();
    void SetTargetTexture(EngineObjectLayout* texture);
    // Culls and draws the camera now, also while it is disabled.
    void Render();
    RectLayout GetPixelRect();
    int32_t GetEventMask();
    int32_t GetCullingMask();
    int32_t GetClearFlags();
    float GetNearClipPlane();
    float GetFarClipPlane();
    // Half the view's height in world units while the camera is orthographic.
    float GetOrthographicSize();
    void SetOrthographicSize(float value);
    void SetFarClipPlane(float value);
    // No setter checks its value.
    void SetNearClipPlane(float value);
    void SetCullingMask(int32_t value);
    void SetClearFlags(int32_t value);
    bool GetOrthographic();
    void SetOrthographic(bool value);
    ColorLayout GetBackgroundColor();
    void SetBackgroundColor(ColorLayout value);
    // Cameras render in increasing depth; a change reorders the camera for the next frame.
    float GetDepth();
    void SetDepth(float value);
    float GetFieldOfView();
    void SetFieldOfView(float value);
    RayLayout ScreenPointToRay(Vector3Layout position);
    Vector3Layout WorldToViewportPoint(Vector3Layout position);
    Vector3Layout WorldToScreenPoint(Vector3Layout position);
    Vector3Layout ViewportToWorldPoint(Vector3Layout position);
    Vector3Layout ScreenToWorldPoint(Vector3Layout position);
    Vector3Layout ScreenToViewportPoint(Vector3Layout position);
    void SetEventMask(int32_t value);
    void SetTransparencySortMode(int32_t value);
    int32_t GetDepthTextureMode();
    void SetDepthTextureMode(int32_t value);
    // 0..1 across the render target.
    RectLayout GetRect();
    void SetRect(RectLayout value);
};

// After DeclareTableClasses, which declares the class, and the geometry classes (Ray).
void DefineCameraMembers(ManagedImage& image);

} // namespace Orvex
