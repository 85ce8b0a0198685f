// OrvexEngine/CameraClass.cpp
#include "OrvexEngine/CameraClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/CameraCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

int32_t CameraLayout::GetAllCamerasCount() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::get_allCamerasCount()");
    return binding.Get<CameraCalls::get_allCamerasCount>()();
}

int32_t CameraLayout::GetAllCameras(ManagedArray* cameras) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::GetAllCameras(OrvexEngine.Camera[])");
    return binding.Get<CameraCalls::GetAllCameras>()(cameras);
}

CameraLayout* CameraLayout::GetMain() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::get_main()");
    return static_cast<CameraLayout*>(binding.Get<CameraCalls::get_main>()());
}

EngineObjectLayout* CameraLayout::GetTargetTexture() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::get_targetTexture()");
    return binding.Get<CameraCalls::get_targetTexture>()(this);
}

void CameraLayout::SetTargetTexture(EngineObjectLayout* texture) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::set_targetTexture(OrvexEngine.RenderTexture)");
    binding.Get<CameraCalls::set_targetTexture>()(this, texture);
}

void CameraLayout::Render() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::Render()");
    binding.Get<CameraCalls::Render>()(this);
}

RectLayout CameraLayout::GetPixelRect() {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Camera::INTERNAL_get_pixelRect(OrvexEngine.Rect&)");
    RectLayout value{};
    binding.Get<CameraCalls::INTERNAL_get_pixelRect>()(this, &value);
    return value;
}

int32_t CameraLayout::GetEventMask() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::get_eventMask()");
    return binding.Get<CameraCalls::get_eventMask>()(this);
}

int32_t CameraLayout::GetCullingMask() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::get_cullingMask()");
    return binding.Get<CameraCalls::get_cullingMask>()(this);
}

int32_t CameraLayout::GetClearFlags() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::get_clearFlags()");
    return binding.Get<CameraCalls::get_clearFlags>()(this);
}

float CameraLayout::GetNearClipPlane() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::get_nearClipPlane()");
    return binding.Get<CameraCalls::get_nearClipPlane>()(this);
}

float CameraLayout::GetFarClipPlane() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::get_farClipPlane()");
    return binding.Get<CameraCalls::get_farClipPlane>()(this);
}

float CameraLayout::GetOrthographicSize() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::get_orthographicSize()");
    return binding.Get<CameraCalls::get_orthographicSize>()(this);
}

void CameraLayout::SetOrthographicSize(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::set_orthographicSize(System.Single)");
    binding.Get<CameraCalls::set_orthographicSize>()(this, value);
}

void CameraLayout::SetFarClipPlane(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::set_farClipPlane(System.Single)");
    binding.Get<CameraCalls::set_farClipPlane>()(this, value);
}

void CameraLayout::SetNearClipPlane(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::set_nearClipPlane(System.Single)");
    binding.Get<CameraCalls::set_nearClipPlane>()(this, value);
}

void CameraLayout::SetCullingMask(int32_t value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::set_cullingMask(System.Int32)");
    binding.Get<CameraCalls::set_cullingMask>()(this, value);
}

void CameraLayout::SetClearFlags(int32_t value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::set_clearFlags(OrvexEngine.CameraClearFlags)");
    binding.Get<CameraCalls::set_clearFlags>()(this, value);
}

bool CameraLayout::GetOrthographic() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::get_orthographic()");
    return binding.Get<CameraCalls::get_orthographic>()(this);
}

void CameraLayout::SetOrthographic(bool value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::set_orthographic(System.Boolean)");
    binding.Get<CameraCalls::set_orthographic>()(this, value);
}

ColorLayout CameraLayout::GetBackgroundColor() {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Camera::INTERNAL_get_backgroundColor(OrvexEngine.Color&)");
    ColorLayout value{};
    binding.Get<CameraCalls::INTERNAL_get_backgroundColor>()(this, &value);
    return value;
}

void CameraLayout::SetBackgroundColor(ColorLayout value) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Camera::INTERNAL_set_backgroundColor(OrvexEngine.Color&)");
    binding.Get<CameraCalls::INTERNAL_set_backgroundColor>()(this, &value);
}

float CameraLayout::GetDepth() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::get_depth()");
    return binding.Get<CameraCalls::get_depth>()(this);
}

void CameraLayout::SetDepth(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::set_depth(System.Single)");
    binding.Get<CameraCalls::set_depth>()(this, value);
}

float CameraLayout::GetFieldOfView() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::get_fieldOfView()");
    return binding.Get<CameraCalls::get_fieldOfView>()(this);
}

void CameraLayout::SetFieldOfView(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::set_fieldOfView(System.Single)");
    binding.Get<CameraCalls::set_fieldOfView>()(this, value);
}

RayLayout CameraLayout::ScreenPointToRay(Vector3Layout position) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::INTERNAL_CALL_ScreenPointToRay("
                                              "OrvexEngine.Camera,OrvexEngine.Vector3&)");
    RayLayout value{};
    binding.Get<CameraCalls::INTERNAL_CALL_ScreenPointToRay>()(this, &position, &value);
    return value;
}

Vector3Layout CameraLayout::WorldToViewportPoint(Vector3Layout position) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::INTERNAL_CALL_WorldToViewportPoint("
                                              "OrvexEngine.Camera,OrvexEngine.Vector3&)");
    Vector3Layout value{};
    binding.Get<CameraCalls::INTERNAL_CALL_WorldToViewportPoint>()(this, &position, &value);
    return value;
}

Vector3Layout CameraLayout::WorldToScreenPoint(Vector3Layout position) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::INTERNAL_CALL_WorldToScreenPoint("
                                              "OrvexEngine.Camera,OrvexEngine.Vector3&)");
    Vector3Layout value{};
    binding.Get<CameraCalls::INTERNAL_CALL_WorldToScreenPoint>()(this, &position, &value);
    return value;
}

Vector3Layout CameraLayout::ViewportToWorldPoint(Vector3Layout position) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint("
                                              "OrvexEngine.Camera,OrvexEngine.Vector3&)");
    Vector3Layout value{};
    binding.Get<CameraCalls::INTERNAL_CALL_ViewportToWorldPoint>()(this, &position, &value);
    return value;
}

Vector3Layout CameraLayout::ScreenToWorldPoint(Vector3Layout position) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint("
                                              "OrvexEngine.Camera,OrvexEngine.Vector3&)");
    Vector3Layout value{};
    binding.Get<CameraCalls::INTERNAL_CALL_ScreenToWorldPoint>()(this, &position, &value);
    return value;
}

Vector3Layout CameraLayout::ScreenToViewportPoint(Vector3Layout position) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint("
                                              "OrvexEngine.Camera,OrvexEngine.Vector3&)");
    Vector3Layout value{};
    binding.Get<CameraCalls::INTERNAL_CALL_ScreenToViewportPoint>()(this, &position, &value);
    return value;
}

void CameraLayout::SetEventMask(int32_t value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::set_eventMask(System.Int32)");
    binding.Get<CameraCalls::set_eventMask>()(this, value);
}

void CameraLayout::SetTransparencySortMode(int32_t value) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Camera::set_transparencySortMode(OrvexEngine.TransparencySortMode)");
    binding.Get<CameraCalls::set_transparencySortMode>()(this, value);
}

int32_t CameraLayout::GetDepthTextureMode() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::get_depthTextureMode()");
    return binding.Get<CameraCalls::get_depthTextureMode>()(this);
}

void CameraLayout::SetDepthTextureMode(int32_t value) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Camera::set_depthTextureMode(OrvexEngine.DepthTextureMode)");
    binding.Get<CameraCalls::set_depthTextureMode>()(this, value);
}

RectLayout CameraLayout::GetRect() {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::INTERNAL_get_rect(OrvexEngine.Rect&)");
    RectLayout value{};
    binding.Get<CameraCalls::INTERNAL_get_rect>()(this, &value);
    return value;
}

void CameraLayout::SetRect(RectLayout value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Camera::INTERNAL_set_rect(OrvexEngine.Rect&)");
    binding.Get<CameraCalls::INTERNAL_set_rect>()(this, &value);
}

namespace {

using EngineAssemblyDefinition::EnumMember;

// Color and SolidColor are one value.
EnumMember g_ClearFlags[] = {{"Skybox", 1}, {"Color", 2}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}};
EnumMember g_DepthTextureModes[] = {{"None", 0}, {"Depth", 1}, {"DepthNormals", 2}};
EnumMember g_TransparencySortModes[] = {{"Default", 0}, {"Perspective", 1}, {"Orthographic", 2}};

} // namespace

void DefineCameraMembers(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using C = CameraLayout;
    ManagedClass& camera = *image.FindClass(kNamespace, "Camera");
    ManagedTypeArgument<CameraLayout>::s_Class = &camera;
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    DefineManagedMethod<&C::GetAllCamerasCount>(camera, "get_allCamerasCount", kStaticProperty, integer, {});
    DefineManagedMethod<&C::GetAllCameras>(camera, "GetAllCameras", kStaticMethod, integer,
                                           {camera.GetArrayClass(1)->GetType()});
    DefineManagedMethod<&C::GetMain>(camera, "get_main", kStaticProperty, camera.GetType(), {});
    const ManagedType* renderTexture = image.FindClass(kNamespace, "RenderTexture")->GetType();
    DefineManagedMethod<&C::GetTargetTexture>(camera, "get_targetTexture", kProperty, renderTexture, {});
    DefineManagedMethod<&C::SetTargetTexture>(camera, "set_targetTexture", kProperty, GetCoreType(kCoreVoid),
                                              {renderTexture});
    DefineManagedMethod<&C::Render>(camera, "Render", kPublicMethod, GetCoreType(kCoreVoid), {});
    DefineManagedMethod<&C::GetPixelRect>(camera, "get_pixelRect", kProperty,
                                          image.FindClass(kNamespace, "Rect")->GetType(), {});
    DefineManagedMethod<&C::GetEventMask>(camera, "get_eventMask", kProperty, integer, {});
    DefineManagedMethod<&C::GetCullingMask>(camera, "get_cullingMask", kProperty, integer, {});
    const ManagedType* clearFlags = DefineEnum(image, "CameraClearFlags", g_ClearFlags);
    const ManagedType* depthTextureMode = DefineEnum(image, "DepthTextureMode", g_DepthTextureModes);
    const ManagedType* sortMode = DefineEnum(image, "TransparencySortMode", g_TransparencySortModes);
    DefineManagedMethod<&C::GetClearFlags>(camera, "get_clearFlags", kProperty, clearFlags, {});
    DefineManagedMethod<&C::GetNearClipPlane>(camera, "get_nearClipPlane", kProperty, single, {});
    DefineManagedMethod<&C::GetFarClipPlane>(camera, "get_farClipPlane", kProperty, single, {});
    DefineManagedMethod<&C::GetOrthographicSize>(camera, "get_orthographicSize", kProperty, single, {});
    DefineManagedMethod<&C::SetOrthographicSize>(camera, "set_orthographicSize", kProperty,
                                                 GetCoreType(kCoreVoid), {single});
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&C::SetFarClipPlane>(camera, "set_farClipPlane", kProperty, none, {single});
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* color = image.FindClass(kNamespace, "Color")->GetType();
    DefineManagedMethod<&C::SetNearClipPlane>(camera, "set_nearClipPlane", kProperty, none, {single});
    DefineManagedMethod<&C::SetCullingMask>(camera, "set_cullingMask", kProperty, none, {integer});
    DefineManagedMethod<&C::SetClearFlags>(camera, "set_clearFlags", kProperty, none, {clearFlags});
    DefineManagedMethod<&C::GetOrthographic>(camera, "get_orthographic", kProperty, boolean, {});
    DefineManagedMethod<&C::GetOrthographic>(camera, "get_isOrthoGraphic", kProperty, boolean, {});
    DefineManagedMethod<&C::SetOrthographic>(camera, "set_orthographic", kProperty, none, {boolean});
    DefineManagedMethod<&C::SetOrthographic>(camera, "set_isOrthoGraphic", kProperty, none, {boolean});
    DefineManagedMethod<&C::GetBackgroundColor>(camera, "get_backgroundColor", kProperty, color, {});
    DefineManagedMethod<&C::SetBackgroundColor>(camera, "set_backgroundColor", kProperty, none, {color});
    DefineManagedMethod<&C::GetDepth>(camera, "get_depth", kProperty, single, {});
    DefineManagedMethod<&C::SetDepth>(camera, "set_depth", kProperty, none, {single});
    DefineManagedMethod<&C::GetFieldOfView>(camera, "get_fieldOfView", kProperty, single, {});
    DefineManagedMethod<&C::SetFieldOfView>(camera, "set_fieldOfView", kProperty, none, {single});
    DefineManagedMethod<&C::ScreenPointToRay>(camera, "ScreenPointToRay", kPublicMethod,
                                              image.FindClass(kNamespace, "Ray")->GetType(), {vector3});
    DefineManagedMethod<&C::WorldToViewportPoint>(camera, "WorldToViewportPoint", kPublicMethod, vector3,
                                                  {vector3});
    DefineManagedMethod<&C::WorldToScreenPoint>(camera, "WorldToScreenPoint", kPublicMethod, vector3, {vector3});
    DefineManagedMethod<&C::ViewportToWorldPoint>(camera, "ViewportToWorldPoint", kPublicMethod, vector3,
                                                  {vector3});
    DefineManagedMethod<&C::ScreenToWorldPoint>(camera, "ScreenToWorldPoint", kPublicMethod, vector3, {vector3});
    DefineManagedMethod<&C::ScreenToViewportPoint>(camera, "ScreenToViewportPoint", kPublicMethod, vector3,
                                                   {vector3});
    DefineManagedMethod<&C::SetEventMask>(camera, "set_eventMask", kProperty, none, {integer});
    DefineManagedMethod<&C::SetTransparencySortMode>(camera, "set_transparencySortMode", kProperty, none,
                                                     {sortMode});
    DefineManagedMethod<&C::GetDepthTextureMode>(camera, "get_depthTextureMode", kProperty, depthTextureMode, {});
    DefineManagedMethod<&C::SetDepthTextureMode>(camera, "set_depthTextureMode", kProperty, none,
                                                 {depthTextureMode});
    const ManagedType* rect = image.FindClass(kNamespace, "Rect")->GetType();
    DefineManagedMethod<&C::GetRect>(camera, "get_rect", kProperty, rect, {});
    DefineManagedMethod<&C::SetRect>(camera, "set_rect", kProperty, none, {rect});
}

} // namespace Orvex
