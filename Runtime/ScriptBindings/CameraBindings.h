// Runtime/ScriptBindings/CameraBindings.h
#pragma once
// The native bodies of OrvexEngine.Camera's internal calls that follow the pointer: the render
// manager's on-screen then off-screen cameras, and per camera (raising self check of class 20) its
// target texture, pixel rectangle, masks, clear flags, clip planes and the ray through a screen point.

namespace Orvex {

// The class's calls, by their names without parameter lists.
void RegisterCameraInternalCalls();
// Makes RegisterCameraInternalCalls the registration of the class Camera; before the runtime starts.
void InstallCameraInternalCalls();

} // namespace Orvex
