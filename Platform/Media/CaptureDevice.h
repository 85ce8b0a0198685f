// Platform/Media/CaptureDevice.h
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _GstDevice GstDevice;
typedef struct _GstElement GstElement;

namespace Orvex {

// Frames per second a device's format can deliver, anywhere between the two.
struct FrameRateRange {
    double minFrameRate;
    double maxFrameRate;
    bool operator==(const FrameRateRange&) const = default;
};

// A video capture device: the cameras the system's device monitor finds, then the test-pattern
// devices added by tests (a live moving picture of the sizes and rates they are given).
class CaptureDevice {
public:
    enum class Position { Unspecified = 0, Back = 1, Front = 2 };
    struct FrameSize {
        int width;
        int height;
    };

    // The system's cameras, looked up once, then the test-pattern devices in the order added.
    static std::vector<CaptureDevice*> GetVideoDevices();
    static CaptureDevice& AddTestPatternDevice(const std::string& name, Position position,
                                               std::vector<FrameRateRange> ranges, std::vector<FrameSize> sizes);
    static void RemoveTestPatternDevices();

    ~CaptureDevice();
    CaptureDevice(const CaptureDevice&) = delete;
    CaptureDevice& operator=(const CaptureDevice&) = delete;

    const std::string& GetLocalizedName() const { return m_Name; }
    Position GetPosition() const { return m_Position; }
    // The active format's frame-rate ranges, in the device's order.
    const std::vector<FrameRateRange>& GetFrameRateRanges() const { return m_Ranges; }
    // Whether the device delivers frames of exactly this size.
    bool SupportsFrameSize(int width, int height) const;

    // The rates the device runs at once configured; unset, whatever its format allows.
    void SetActiveFrameRateRange(const FrameRateRange& range) { m_ActiveRange = range; }
    const std::optional<FrameRateRange>& GetActiveFrameRateRange() const { return m_ActiveRange; }

    // A new, floating source element for the device's frames; null when it cannot be made.
    GstElement* CreateSource() const;

private:
    CaptureDevice(std::string name, Position position, GstDevice* device);

    std::string m_Name;
    Position m_Position;
    GstDevice* m_Device;
    std::vector<FrameRateRange> m_Ranges;
    std::vector<FrameSize> m_Sizes;
    std::optional<FrameRateRange> m_ActiveRange;
};

} // namespace Orvex
