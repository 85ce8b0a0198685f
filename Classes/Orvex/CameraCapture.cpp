/*
 * Thin C entry points over the camera controller: a device is chosen by its place in the device
 * list, opened as an opaque handle, then started, paused, read and closed through it. Opening does
 * not start the capture, and closing ends the handle's life.
 */
#include "Classes/Orvex/CameraCapture.h"

#include "Classes/Orvex/CameraCaptureController.h"
#include "Platform/Media/CaptureDevice.h"

#include <vector>

using Orvex::CameraCaptureController;
using Orvex::CaptureDevice;

namespace {

// Nothing is checked here: the handle must come from OrvexCameraCaptureOpen and not have been
// closed.
CameraCaptureController& Controller(void* handle) {
    return *static_cast<CameraCaptureController*>(handle);
}

} // namespace

extern "C" {

void OrvexCameraCaptureListDevices(void* userData, OrvexCameraDeviceCallback callback) {
    // The callback gets no index, so the caller counts the calls; that count from 0 is the index
    // for opening, as long as the device list stays the same.
    for (CaptureDevice* device : CaptureDevice::GetVideoDevices())
        callback(userData, device->GetLocalizedName().c_str(),
                 device->GetPosition() == CaptureDevice::Position::Front ? 1 : 0);
}

void* OrvexCameraCaptureOpen(int32_t deviceIndex, int32_t width, int32_t height, int32_t fps, void* userData) {
    const std::vector<CaptureDevice*> devices = CaptureDevice::GetVideoDevices();
    if (deviceIndex < 0 || static_cast<size_t>(deviceIndex) >= devices.size())
        return nullptr;
    auto* controller = new CameraCaptureController;
    if (!controller->InitCapture(*devices[static_cast<size_t>(deviceIndex)], width, height, static_cast<float>(fps))) {
        delete controller;
        return nullptr;
    }
    // Set before the handle is handed out, so the value is in place when the caller starts the
    // capture.
    controller->SetUserData(userData);
    return controller;
}

void OrvexCameraCaptureStart(void* handle) {
    Controller(handle).Start();
}

void OrvexCameraCapturePause(void* handle) {
    Controller(handle).Pause();
}

void OrvexCameraCaptureClose(void* handle) {
    Controller(handle).Stop();
    delete &Controller(handle);
}

void OrvexCameraCaptureSize(void* handle, int32_t* width, int32_t* height) {
    *width = static_cast<int32_t>(Controller(handle).GetWidth());
    *height = static_cast<int32_t>(Controller(handle).GetHeight());
}

void OrvexCameraCaptureReadToMemory(void* handle, void* destination, int32_t width, int32_t height) {
    Controller(handle).ReadToMemory(destination, width, height);
}

int32_t OrvexCameraCaptureVideoRotationDeg(void* handle) {
    return Controller(handle).GetVideoRotationDegrees();
}

int32_t OrvexCameraCaptureIsFlipped(void* handle) {
    return Controller(handle).IsFlipped() ? 1 : 0;
}

void OrvexCameraCaptureSetFrameCallback(OrvexCameraFrameCallback callback) {
    CameraCaptureController::SetFrameCallback(callback);
}

} // extern "C"
