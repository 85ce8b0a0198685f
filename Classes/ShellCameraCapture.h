// Classes/ShellCameraCapture.h
#pragma once
#include "Runtime/Video/CameraCaptureServices.h"

namespace Orvex {

// The camera texture's capture over the shell's camera functions.
class ShellCameraCapture : public CameraCaptureServices {
public:
    void EnumerateDevices(void* userData, DeviceCallback callback) override;
    void* Init(int32_t deviceIndex, int32_t width, int32_t height, float frameRate, void* userData) override;
    void Start(void* controller) override;
    void Pause(void* controller) override;
    void Stop(void* controller) override;
    void GetSize(void* controller, int32_t* width, int32_t* height) override;
    void ReadToMemory(void* controller, void* destination, int32_t width, int32_t height) override;
    int32_t GetVideoRotationAngle(void* controller) override;
    bool IsFlipped(void* controller) override;
    // The shell's frames always arrive as texture-cache textures.
    bool HasTextureCache() override { return true; }
    void SetFrameCallback(FrameCallback callback) override;
};

} // namespace Orvex
