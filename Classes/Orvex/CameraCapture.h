// Classes/Orvex/CameraCapture.h
#pragma once
#include <cstdint>

// The flat functions through which the engine's camera texture lists, opens and reads cameras.
// A handle is a controller of which the caller holds the one reference. Main thread only.
extern "C" {
typedef void (*OrvexCameraDeviceCallback)(void* userData, const char* name, int32_t frontFacing);
typedef void (*OrvexCameraFrameCallback)(uintptr_t texture, void* userData);

void OrvexCameraCaptureListDevices(void* userData, OrvexCameraDeviceCallback callback);
// Null for an index outside the device list or a device that cannot be opened.
void* OrvexCameraCaptureOpen(int32_t deviceIndex, int32_t width, int32_t height, int32_t fps, void* userData);
void OrvexCameraCaptureStart(void* handle);
void OrvexCameraCapturePause(void* handle);
void OrvexCameraCaptureClose(void* handle);
void OrvexCameraCaptureSize(void* handle, int32_t* width, int32_t* height);
void OrvexCameraCaptureReadToMemory(void* handle, void* destination, int32_t width, int32_t height);
int32_t OrvexCameraCaptureVideoRotationDeg(void* handle);
int32_t OrvexCameraCaptureIsFlipped(void* handle);
// Where every camera's frames go: the engine's camera texture installs it.
void OrvexCameraCaptureSetFrameCallback(OrvexCameraFrameCallback callback);
}
