// Classes/Orvex/CameraCaptureController.h
#pragma once
#include "Classes/Orvex/CMVideoSampling.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Orvex {

class CaptureDevice;
class CaptureSession;
class MediaSample;
struct FrameRateRange;

// One open camera of the engine's camera texture: a capture session at the preset nearest the
// requested width and the frame-rate range nearest the requested rate; each frame becomes the
// current texture and is handed to the engine's frame callback with the engine's record.
class CameraCaptureController {
public:
    using FrameCallback = void (*)(uintptr_t texture, void* userData);

    CameraCaptureController();
    ~CameraCaptureController();
    CameraCaptureController(const CameraCaptureController&) = delete;
    CameraCaptureController& operator=(const CameraCaptureController&) = delete;

    // False when access is refused or the device gives no frames.
    bool InitCapture(CaptureDevice& device, int32_t width, int32_t height, float fps);
    void Start();
    void Pause();
    void Stop();

    // Only the width counts; between two presets equally far the narrower wins. Null when the
    // device takes none of them ("high" is then used).
    const char* PickPresetFromWidth(int32_t width, int32_t height) const;
    std::optional<FrameRateRange> PickFrameRateRange(float fps) const;

    // Copies the last frame bottom row first, packed BGRA; nothing unless the size is the last
    // frame's and there is a frame.
    void ReadToMemory(void* destination, int32_t width, int32_t height) const;
    int32_t GetVideoRotationDegrees() const;
    bool IsFlipped() const;

    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }
    const CMVideoSampling& GetVideoSampling() const { return m_CMVideoSampling; }
    void SetUserData(void* userData) { m_UserData = userData; }

    // The engine's camera texture installs where its frames go.
    static void SetFrameCallback(FrameCallback callback);

private:
    void CaptureOutput(std::unique_ptr<MediaSample> sample);

    CaptureDevice* m_CaptureDevice = nullptr;
    std::unique_ptr<CaptureSession> m_CaptureSession;
    CMVideoSampling m_CMVideoSampling{};
    void* m_UserData = nullptr;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
};

// Degrees to turn the camera's picture by for the content orientation (1 to 4); another
// orientation is a fault, logged, answering 0.
int32_t CameraRotationDegrees(int32_t contentOrientation, bool frontFacing);

} // namespace Orvex
