// Platform/Media/CaptureSession.h
#pragma once
#include <functional>
#include <memory>

typedef struct _GstElement GstElement;

namespace Orvex {

class CaptureDevice;
class MediaSample;
class RunLoop;

// Runs one capture device at a frame size into BGRA frames. Frames arrive as blocks of the given
// run loop, so they are handled between the loop's other work; a frame that comes while the last
// one still waits replaces it, as late frames are discarded. Nothing arrives once stopped.
class CaptureSession {
public:
    using FrameHandler = std::function<void(std::unique_ptr<MediaSample>)>;

    CaptureSession(CaptureDevice& device, RunLoop& loop, FrameHandler handler);
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    void SetFrameSize(int width, int height);
    // The fastest rate frames are delivered at when the device has no active range; 0 for no limit.
    void SetMaxFrameRate(double rate) { m_MaxFrameRate = rate; }

    // False, with a logged error, when the device's frames cannot be had at the settings.
    bool StartRunning();
    void StopRunning();
    bool IsRunning() const { return m_Pipeline != nullptr; }

    // What the streaming thread shares with the session.
    struct Mailbox;

private:
    bool BuildPipeline();

    CaptureDevice& m_Device;
    std::shared_ptr<Mailbox> m_Mailbox;
    int m_Width = 0;
    int m_Height = 0;
    double m_MaxFrameRate = 0.0;
    GstElement* m_Pipeline = nullptr;
};

} // namespace Orvex
