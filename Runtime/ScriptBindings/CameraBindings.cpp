// Runtime/ScriptBindings/CameraBindings.cpp
#include "Runtime/ScriptBindings/CameraBindings.h"

#include "OrvexEngine/Interop/CameraCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/SceneQueries.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

namespace Orvex {
namespace {

using ScriptBindingConversions::FromLayout;
using ScriptBindingConversions::ToLayout;
using ScriptBindingConversions::WrapperOf;

// Carries the scripts' Camera calls to the engine camera behind the wrapper. Instance calls go
// through this check first and then forward to one Camera method, converting enums, masks and
// structs on the way; structs travel through pointers, since the managed side passes them by
// reference. The static calls read the render manager's camera lists or look up the main camera.
// Install hands over the Register function, which ties each body to its managed name.
Camera& RequireCamera(EngineObjectLayout* self) {
    // A failed check raises instead of returning null, so callers can use the reference without
    // testing it. The cast relies on the class ID checked here.
    return *static_cast<Camera*>(SelfCheck<Camera::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// Onscreen and offscreen cameras are counted together, the same two lists GetAllCameras copies, so
// a script can size its array from this number.
int32_t Camera_get_allCamerasCount() {
    const RenderManager& manager = GetRenderManager();
    return static_cast<int32_t>(manager.GetOnscreenCameras().size() + manager.GetOffscreenCameras().size());
}

// Fills the caller's array instead of allocating one. With two onscreen cameras, one offscreen
// camera and an array of five, slots 0 and 1 hold the onscreen ones, slot 2 the offscreen one,
// slots 3 and 4 become null and the result is 3.
int32_t Camera_GetAllCameras(ManagedArray* cameras) {
    const int32_t count = Camera_get_allCamerasCount();
    // The null check has to come first, because the length and the element address are both read
    // from the array.
    const int32_t length = ManagedArrayGetLength(RequireNonNullArgument(cameras));
    // A longer array is accepted, a shorter one is refused before anything is written. This is the
    // only bounds check for the raw writes below, so it holds only while both camera lists stay
    // unchanged until the copy is done.
    if (length < count)
        RaiseOrvexException("Passed in array to fill with cameras is to small to hold the number of cameras. "
                            "Use Camera.allCamerasCount to get the needed size.");
    auto** slots = static_cast<EngineObjectLayout**>(ManagedArrayElementAddress(cameras, 0, sizeof(void*)));
    int32_t written = 0;
    // Onscreen cameras come first, and written carries on across both lists, so there is no gap
    // between them.
    for (const RenderManager::CameraList* list :
         {&GetRenderManager().GetOnscreenCameras(), &GetRenderManager().GetOffscreenCameras()})
        for (Camera* camera : *list)
            slots[written++] = WrapperOf(camera);
    // Clears the unused tail, so an array reused from an earlier call does not keep cameras that
    // are no longer listed.
    for (int32_t index = written; index < length; ++index)
        slots[index] = nullptr;
    return written;
}

// Static on the managed side: there is no self to check, and the search runs again on every call.
EngineObjectLayout* Camera_get_main() {
    return WrapperOf(FindMainCamera());
}

EngineObjectLayout* Camera_get_targetTexture(EngineObjectLayout* self) {
    return WrapperOf(RequireCamera(self).GetTargetTexture());
}

// The texture is converted with the RenderTexture class ID, which is what the static_cast depends
// on. It does not go through the raising self check that the camera does.
void Camera_set_targetTexture(EngineObjectLayout* self, EngineObjectLayout* texture) {
    RequireCamera(self).SetTargetTexture(
        static_cast<RenderTexture*>(ScriptingObjectToObject(AsScripting(texture), RenderTexture::kClassID)));
}

void Camera_Render(EngineObjectLayout* self) {
    // The mode, the pointer and the string are fixed here; a script has no way to vary them.
    RequireCamera(self).StandaloneRender(Camera::kRenderSetTarget, nullptr, EngineString());
}

// Reports the screen viewport rectangle, whereas INTERNAL_get_rect reports the normalised one. It
// is computed by the camera on each call, and this file binds no setter for it.
void Camera_INTERNAL_get_pixelRect(EngineObjectLayout* self, RectLayout* value) {
    const Rectf rect = RequireCamera(self).GetScreenViewportRect();
    *value = RectLayout{rect.x, rect.y, rect.width, rect.height};
}

// Masks are unsigned in the engine and int in scripts. The cast keeps the bits, so a mask with all
// 32 bits set reads as -1.
int32_t Camera_get_eventMask(EngineObjectLayout* self) {
    return static_cast<int32_t>(RequireCamera(self).GetEventMask());
}

int32_t Camera_get_cullingMask(EngineObjectLayout* self) {
    return static_cast<int32_t>(RequireCamera(self).GetCullingMask());
}

int32_t Camera_get_clearFlags(EngineObjectLayout* self) {
    return static_cast<int32_t>(RequireCamera(self).GetClearFlags());
}

float Camera_get_nearClipPlane(EngineObjectLayout* self) {
    return RequireCamera(self).GetNear();
}

float Camera_get_farClipPlane(EngineObjectLayout* self) {
    return RequireCamera(self).GetFar();
}

float Camera_get_orthographicSize(EngineObjectLayout* self) {
    return RequireCamera(self).GetOrthographicSize();
}

void Camera_set_orthographicSize(EngineObjectLayout* self, float value) {
    RequireCamera(self).SetOrthographicSize(value);
}

// The value is forwarded without being compared with the near plane; any limit on it belongs to
// Camera. The near plane setter works the same way.
void Camera_set_farClipPlane(EngineObjectLayout* self, float value) {
    RequireCamera(self).SetFar(value);
}

void Camera_set_nearClipPlane(EngineObjectLayout* self, float value) {
    RequireCamera(self).SetNear(value);
}

void Camera_set_cullingMask(EngineObjectLayout* self, int32_t value) {
    // Bits are kept, so a script's -1 becomes 0xFFFFFFFF and selects all 32 layers' bits; the
    // getter turns it back into -1.
    RequireCamera(self).SetCullingMask(static_cast<uint32_t>(value));
}

// The int is not checked against the known clear modes before it is forwarded.
void Camera_set_clearFlags(EngineObjectLayout* self, int32_t value) {
    RequireCamera(self).SetClearFlags(static_cast<uint32_t>(value));
}

bool Camera_get_orthographic(EngineObjectLayout* self) {
    return RequireCamera(self).GetOrthographic();
}

void Camera_set_orthographic(EngineObjectLayout* self, bool value) {
    RequireCamera(self).SetOrthographic(value);
}

// The four channels are copied out one by one, so the script gets its own snapshot and later
// changes to the camera's colour do not reach it.
void Camera_INTERNAL_get_backgroundColor(EngineObjectLayout* self, ColorLayout* value) {
    const ColorRGBAf& color = RequireCamera(self).GetBackgroundColor();
    *value = ColorLayout{color.r, color.g, color.b, color.a};
}

// Reads through value during the call only; the camera is handed a newly built colour, not the
// script's struct.
void Camera_INTERNAL_set_backgroundColor(EngineObjectLayout* self, const ColorLayout* value) {
    RequireCamera(self).SetBackgroundColor(ColorRGBAf(value->r, value->g, value->b, value->a));
}

float Camera_get_depth(EngineObjectLayout* self) {
    return RequireCamera(self).GetDepth();
}

void Camera_set_depth(EngineObjectLayout* self, float value) {
    RequireCamera(self).SetDepth(value);
}

float Camera_get_fieldOfView(EngineObjectLayout* self) {
    return RequireCamera(self).GetFieldOfView();
}

void Camera_set_fieldOfView(EngineObjectLayout* self, float value) {
    RequireCamera(self).SetFieldOfView(value);
}

// Only x and y are used: (320, 240, 0) and (320, 240, 50) give the same ray. The point conversions
// below pass z along as well.
void Camera_INTERNAL_CALL_ScreenPointToRay(EngineObjectLayout* self, const Vector3Layout* position,
                                           RayLayout* value) {
    const Ray ray = RequireCamera(self).ScreenPointToRay(position->x, position->y);
    *value = RayLayout{ToLayout(ray.m_Origin), ToLayout(ray.m_Direction)};
}

// The input is converted and the result computed before value is written, so position and value
// may point to the same vector. The other point conversions follow the same pattern.
void Camera_INTERNAL_CALL_WorldToViewportPoint(EngineObjectLayout* self, const Vector3Layout* position,
                                               Vector3Layout* value) {
    *value = ToLayout(RequireCamera(self).WorldToViewportPoint(FromLayout(*position)));
}

void Camera_INTERNAL_CALL_WorldToScreenPoint(EngineObjectLayout* self, const Vector3Layout* position,
                                             Vector3Layout* value) {
    *value = ToLayout(RequireCamera(self).WorldToScreenPoint(FromLayout(*position)));
}

void Camera_INTERNAL_CALL_ViewportToWorldPoint(EngineObjectLayout* self, const Vector3Layout* position,
                                               Vector3Layout* value) {
    *value = ToLayout(RequireCamera(self).ViewportToWorldPoint(FromLayout(*position)));
}

// Takes all three components, unlike ScreenPointToRay, because a single world point needs a depth
// as well as a place on the screen.
void Camera_INTERNAL_CALL_ScreenToWorldPoint(EngineObjectLayout* self, const Vector3Layout* position,
                                             Vector3Layout* value) {
    *value = ToLayout(RequireCamera(self).ScreenToWorldPoint(FromLayout(*position)));
}

void Camera_INTERNAL_CALL_ScreenToViewportPoint(EngineObjectLayout* self, const Vector3Layout* position,
                                                Vector3Layout* value) {
    *value = ToLayout(RequireCamera(self).ScreenToViewportPoint(FromLayout(*position)));
}

void Camera_set_eventMask(EngineObjectLayout* self, int32_t value) {
    RequireCamera(self).SetEventMask(static_cast<uint32_t>(value));
}

// Forwarded as a signed int, without the unsigned cast used for the masks and clear flags. The
// registration below binds only this setter.
void Camera_set_transparencySortMode(EngineObjectLayout* self, int32_t value) {
    RequireCamera(self).SetTransparencySortMode(value);
}

int32_t Camera_get_depthTextureMode(EngineObjectLayout* self) {
    return static_cast<int32_t>(RequireCamera(self).GetDepthTextureMode());
}

// Converted like the masks, so combined mode bits pass through unchanged in both directions.
void Camera_set_depthTextureMode(EngineObjectLayout* self, int32_t value) {
    RequireCamera(self).SetDepthTextureMode(static_cast<uint32_t>(value));
}

// The rectangle is held by reference only until its four fields are copied, so nothing in the
// script's struct refers back to the camera.
void Camera_INTERNAL_get_rect(EngineObjectLayout* self, RectLayout* value) {
    const Rectf& rect = RequireCamera(self).GetNormalizedViewportRect();
    *value = RectLayout{rect.x, rect.y, rect.width, rect.height};
}

// The rectangle is passed on as given; this binding does not clamp it to the 0 to 1 range.
void Camera_INTERNAL_set_rect(EngineObjectLayout* self, const RectLayout* value) {
    RequireCamera(self).SetNormalizedViewportRect(Rectf{value->x, value->y, value->width, value->height});
}

} // namespace

// The bodies have internal linkage, so scripts reach them only through the pointers registered
// here. A new call needs its body, its CameraCalls entry and its managed name, and all three must
// agree: two calls of the same signature could be swapped without the compiler noticing.
void RegisterCameraInternalCalls() {
    using C = CameraCalls;
    // The first calls bound are about the set of cameras rather than one of them, so their bodies
    // take no self.
    RegisterInternalCall<C::get_allCamerasCount>("OrvexEngine.Camera::get_allCamerasCount",
                                                 &Camera_get_allCamerasCount);
    RegisterInternalCall<C::GetAllCameras>("OrvexEngine.Camera::GetAllCameras", &Camera_GetAllCameras);
    RegisterInternalCall<C::get_main>("OrvexEngine.Camera::get_main", &Camera_get_main);
    RegisterInternalCall<C::get_targetTexture>("OrvexEngine.Camera::get_targetTexture",
                                               &Camera_get_targetTexture);
    RegisterInternalCall<C::set_targetTexture>("OrvexEngine.Camera::set_targetTexture",
                                               &Camera_set_targetTexture);
    RegisterInternalCall<C::Render>("OrvexEngine.Camera::Render", &Camera_Render);
    RegisterInternalCall<C::INTERNAL_get_pixelRect>("OrvexEngine.Camera::INTERNAL_get_pixelRect",
                                                    &Camera_INTERNAL_get_pixelRect);
    RegisterInternalCall<C::get_eventMask>("OrvexEngine.Camera::get_eventMask", &Camera_get_eventMask);
    RegisterInternalCall<C::get_cullingMask>("OrvexEngine.Camera::get_cullingMask", &Camera_get_cullingMask);
    RegisterInternalCall<C::get_clearFlags>("OrvexEngine.Camera::get_clearFlags", &Camera_get_clearFlags);
    RegisterInternalCall<C::get_nearClipPlane>("OrvexEngine.Camera::get_nearClipPlane",
                                               &Camera_get_nearClipPlane);
    RegisterInternalCall<C::get_farClipPlane>("OrvexEngine.Camera::get_farClipPlane",
                                              &Camera_get_farClipPlane);
    RegisterInternalCall<C::get_orthographicSize>("OrvexEngine.Camera::get_orthographicSize",
                                                  &Camera_get_orthographicSize);
    RegisterInternalCall<C::set_orthographicSize>("OrvexEngine.Camera::set_orthographicSize",
                                                  &Camera_set_orthographicSize);
    RegisterInternalCall<C::set_farClipPlane>("OrvexEngine.Camera::set_farClipPlane",
                                              &Camera_set_farClipPlane);
    RegisterInternalCall<C::set_nearClipPlane>("OrvexEngine.Camera::set_nearClipPlane",
                                               &Camera_set_nearClipPlane);
    RegisterInternalCall<C::set_cullingMask>("OrvexEngine.Camera::set_cullingMask", &Camera_set_cullingMask);
    RegisterInternalCall<C::set_clearFlags>("OrvexEngine.Camera::set_clearFlags", &Camera_set_clearFlags);
    RegisterInternalCall<C::get_orthographic>("OrvexEngine.Camera::get_orthographic",
                                              &Camera_get_orthographic);
    RegisterInternalCall<C::set_orthographic>("OrvexEngine.Camera::set_orthographic",
                                              &Camera_set_orthographic);
    // Colour goes through a pointer in both directions: the getter writes into the caller's struct
    // and the setter takes a const one.
    RegisterInternalCall<C::INTERNAL_get_backgroundColor>("OrvexEngine.Camera::INTERNAL_get_backgroundColor",
                                                          &Camera_INTERNAL_get_backgroundColor);
    RegisterInternalCall<C::INTERNAL_set_backgroundColor>("OrvexEngine.Camera::INTERNAL_set_backgroundColor",
                                                          &Camera_INTERNAL_set_backgroundColor);
    RegisterInternalCall<C::get_depth>("OrvexEngine.Camera::get_depth", &Camera_get_depth);
    RegisterInternalCall<C::set_depth>("OrvexEngine.Camera::set_depth", &Camera_set_depth);
    RegisterInternalCall<C::get_fieldOfView>("OrvexEngine.Camera::get_fieldOfView", &Camera_get_fieldOfView);
    RegisterInternalCall<C::set_fieldOfView>("OrvexEngine.Camera::set_fieldOfView", &Camera_set_fieldOfView);
    // The conversions return their result through a trailing pointer, so their bodies are void
    // although the script sees a value.
    RegisterInternalCall<C::INTERNAL_CALL_ScreenPointToRay>(
        "OrvexEngine.Camera::INTERNAL_CALL_ScreenPointToRay", &Camera_INTERNAL_CALL_ScreenPointToRay);
    RegisterInternalCall<C::INTERNAL_CALL_WorldToViewportPoint>(
        "OrvexEngine.Camera::INTERNAL_CALL_WorldToViewportPoint", &Camera_INTERNAL_CALL_WorldToViewportPoint);
    RegisterInternalCall<C::INTERNAL_CALL_WorldToScreenPoint>(
        "OrvexEngine.Camera::INTERNAL_CALL_WorldToScreenPoint", &Camera_INTERNAL_CALL_WorldToScreenPoint);
    RegisterInternalCall<C::INTERNAL_CALL_ViewportToWorldPoint>(
        "OrvexEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint", &Camera_INTERNAL_CALL_ViewportToWorldPoint);
    RegisterInternalCall<C::INTERNAL_CALL_ScreenToWorldPoint>(
        "OrvexEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint", &Camera_INTERNAL_CALL_ScreenToWorldPoint);
    RegisterInternalCall<C::INTERNAL_CALL_ScreenToViewportPoint>(
        "OrvexEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint", &Camera_INTERNAL_CALL_ScreenToViewportPoint);
    RegisterInternalCall<C::set_eventMask>("OrvexEngine.Camera::set_eventMask", &Camera_set_eventMask);
    RegisterInternalCall<C::set_transparencySortMode>("OrvexEngine.Camera::set_transparencySortMode",
                                                      &Camera_set_transparencySortMode);
    RegisterInternalCall<C::get_depthTextureMode>("OrvexEngine.Camera::get_depthTextureMode",
                                                  &Camera_get_depthTextureMode);
    RegisterInternalCall<C::set_depthTextureMode>("OrvexEngine.Camera::set_depthTextureMode",
                                                  &Camera_set_depthTextureMode);
    RegisterInternalCall<C::INTERNAL_get_rect>("OrvexEngine.Camera::INTERNAL_get_rect", &Camera_INTERNAL_get_rect);
    RegisterInternalCall<C::INTERNAL_set_rect>("OrvexEngine.Camera::INTERNAL_set_rect", &Camera_INTERNAL_set_rect);
}

void InstallCameraInternalCalls() {
    // Only the function's address is handed over under the class name; the individual calls are
    // bound when that function runs.
    SetInternalCallClassRegistration("Camera", &RegisterCameraInternalCalls);
}

} // namespace Orvex
