// Runtime/Video/WebCamTexture.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/Video/BaseVideoTexture.h"

#include <string>
#include <vector>

namespace Orvex {

// One camera found: its name, unique among the cameras, and whether it faces front (flag 1).
struct WebCamDevice {
    std::string m_Name;
    int32_t m_Flags = 0;
};

// A video texture whose frames come from a camera of the device, through the shell's capture:
// each frame becomes the device texture as it is, and a copy in memory is made only on request.
class WebCamTexture : public BaseVideoTexture {
public:
    static constexpr int32_t kClassID = 158;
    static constexpr int32_t kFormatBGRA32 = 14;

    WebCamTexture(MemLabelId label, ObjectCreationMode mode) : BaseVideoTexture(label, mode) {}
    ~WebCamTexture() override;

    int32_t GetClassID() const override { return kClassID; }
    // The frame copied into memory, once per frame; null without a capture.
    uint32_t* GetImageBuffer() const override;
    void Update() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    int32_t GetBufferTextureFormat() const override { return kFormatBGRA32; }
    bool SetReadable(bool readable) override;
    int32_t GetVideoRotationAngle() const;
    bool IsVideoVerticallyMirrored() const;
    bool IsCaptureStarted() const { return m_CaptureStarted; }

    void SetRequest(int32_t width, int32_t height, float frameRate, std::string deviceName);
    // The cameras, their names made unique in order; the index the name opens, the first camera
    // for an empty name, or -1 with one error.
    static std::vector<WebCamDevice> GetDevices();
    static int32_t FindDevice(const std::string& name);
    // The shell's delivery of a frame, on the main thread.
    static void OnFrameCaptured(uintptr_t platformTexture, void* captureRecord);

private:
    struct CaptureRecord {
        void* controller;
        uintptr_t platformTexture;
        uint32_t textureID;
        bool newFrame;
        bool readThisFrame;
    };

    void StartCapture();

    int32_t m_RequestedWidth = 0, m_RequestedHeight = 0;
    float m_RequestedFrameRate = 0.0f;
    std::string m_DeviceName;
    bool m_CaptureStarted = false;
    CaptureRecord* m_Capture = nullptr;
    // The copy in memory, which a const read fills.
    mutable std::vector<uint32_t> m_Copy;
};

ORVEX_DECLARE_CLASS(WebCamTexture)

} // namespace Orvex
