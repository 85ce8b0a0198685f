// Classes/ShellCameraCapture.cpp
#include "Classes/ShellCameraCapture.h"

#include "Classes/Orvex/CameraCapture.h"

#include <cmath>

namespace Orvex {

namespace {

struct Enumeration {
    void* userData;
    CameraCaptureServices::DeviceCallback callback;
};

} // namespace

void ShellCameraCapture::EnumerateDevices(void* userData, DeviceCallback callback) {
    Enumeration enumeration{userData, callback};
    OrvexCameraCaptureListDevices(&enumeration, [](void* data, const char* name, int32_t frontFacing) {
        const auto& listed = *static_cast<Enumeration*>(data);
        listed.callback(listed.userData, name, frontFacing != 0);
    });
}

void* ShellCameraCapture::Init(int32_t deviceIndex, int32_t width, int32_t height, float frameRate, void* userData) {
    return OrvexCameraCaptureOpen(deviceIndex, width, height, int32_t(std::lround(frameRate)), userData);
}

void ShellCameraCapture::Start(void* controller) {
    OrvexCameraCaptureStart(controller);
}

void ShellCameraCapture::Pause(void* controller) {
    OrvexCameraCapturePause(controller);
}

void ShellCameraCapture::Stop(void* controller) {
    OrvexCameraCaptureClose(controller);
}

void ShellCameraCapture::GetSize(void* controller, int32_t* width, int32_t* height) {
    OrvexCameraCaptureSize(controller, width, height);
}

void ShellCameraCapture::ReadToMemory(void* controller, void* destination, int32_t width, int32_t height) {
    OrvexCameraCaptureReadToMemory(controller, destination, width, height);
}

int32_t ShellCameraCapture::GetVideoRotationAngle(void* controller) {
    return OrvexCameraCaptureVideoRotationDeg(controller);
}

bool ShellCameraCapture::IsFlipped(void* controller) {
    return OrvexCameraCaptureIsFlipped(controller) != 0;
}

void ShellCameraCapture::SetFrameCallback(FrameCallback callback) {
    OrvexCameraCaptureSetFrameCallback(callback);
}

} // namespace Orvex
