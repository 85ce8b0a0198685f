// Runtime/Video/CameraCaptureServices.h
#pragma once
// The shell's camera capture as the camera texture uses it, which video sits below: the cameras,
// a capture opened on one of them and its frames. The shell installs it through the
// module-interface registry; without it there is no camera.
#include <cstdint>

namespace Orvex {

class CameraCaptureServices {
public:
    using DeviceCallback = void (*)(void* userData, const char* name, bool frontFacing);
    // Every frame of every capture, on the main thread, with the user data given at Open.
    using FrameCallback = void (*)(uintptr_t platformTexture, void* userData);

    CameraCaptureServices() = default;
    CameraCaptureServices(const CameraCaptureServices&) = delete;
    CameraCaptureServices& operator=(const CameraCaptureServices&) = delete;
    virtual ~CameraCaptureServices() = default;

    // Once per camera, in the system's order.
    virtual void EnumerateDevices(void* userData, DeviceCallback callback) = 0;
    // Null when the camera cannot be opened; frames are 32-bit BGRA.
    virtual void* Init(int32_t deviceIndex, int32_t width, int32_t height, float frameRate, void* userData) = 0;
    virtual void Start(void* controller) = 0;
    virtual void Pause(void* controller) = 0;
    // Also releases the controller.
    virtual void Stop(void* controller) = 0;
    virtual void GetSize(void* controller, int32_t* width, int32_t* height) = 0;
    // The latest frame, bottom row first, width × 4 bytes a row; the size must be the frame's.
    virtual void ReadToMemory(void* controller, void* destination, int32_t width, int32_t height) = 0;
    virtual int32_t GetVideoRotationAngle(void* controller) = 0;
    virtual bool IsFlipped(void* controller) = 0;
    // Whether frames can reach the device without a copy in memory.
    virtual bool HasTextureCache() = 0;
    virtual void SetFrameCallback(FrameCallback callback) = 0;
};

} // namespace Orvex
