/*
 * Finds the system's cameras through a GStreamer device monitor and keeps them in a process-wide
 * table, next to a second table of test-pattern devices. The constructor reads a camera's frame
 * rates and sizes from its caps, while a test-pattern device is given them by its caller. Both
 * kinds then answer the same queries, and CreateSource picks the matching source element. The
 * tables own the devices, and callers get plain pointers or references into them.
 */
#include "Platform/Media/CaptureDevice.h"

#include "Platform/Media/MediaFramework.h"

#include <gst/gst.h>

#include <mutex>

namespace Orvex {

namespace {

// Each device is allocated on its own, so pointers handed out stay valid when a vector grows.
struct DeviceTables {
    std::vector<std::unique_ptr<CaptureDevice>> system;
    std::vector<std::unique_ptr<CaptureDevice>> testPatterns;
};

DeviceTables& Tables() {
    static DeviceTables tables;
    return tables;
}

// 30000/1001 gives about 29.97; a zero denominator gives 0 instead of a division by zero.
double FractionValue(const GValue* value) {
    const int denominator = gst_value_get_fraction_denominator(value);
    return denominator != 0 ? static_cast<double>(gst_value_get_fraction_numerator(value)) / denominator : 0.0;
}

// Caps may hold a rate as one fraction, a range or a list of either. A single fraction becomes a
// range with equal ends, and lists are flattened by recursion: { 15/1, 30/1 } adds {15, 15} and
// {30, 30}. Other value types add nothing.
void AddRanges(const GValue* rate, std::vector<FrameRateRange>& ranges) {
    if (rate == nullptr)
        return;
    if (GST_VALUE_HOLDS_FRACTION(rate)) {
        ranges.push_back({FractionValue(rate), FractionValue(rate)});
    } else if (GST_VALUE_HOLDS_FRACTION_RANGE(rate)) {
        ranges.push_back({FractionValue(gst_value_get_fraction_range_min(rate)),
                          FractionValue(gst_value_get_fraction_range_max(rate))});
    } else if (GST_VALUE_HOLDS_LIST(rate)) {
        for (guint i = 0; i < gst_value_list_get_size(rate); ++i)
            AddRanges(gst_value_list_get_value(rate, i), ranges);
    }
}

} // namespace

// Takes over the caller's reference to the device, which the destructor releases. With a null
// device both lists stay empty for the caller to fill.
CaptureDevice::CaptureDevice(std::string name, Position position, GstDevice* device)
    : m_Name(std::move(name)), m_Position(position), m_Device(device) {
    if (device == nullptr)
        return;
    GstCaps* caps = gst_device_get_caps(device);
    if (caps == nullptr)
        return;
    for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
        const GstStructure* structure = gst_caps_get_structure(caps, i);
        // Each structure appends its rates, so a rate offered at several sizes is listed several
        // times, and which size it belonged to is not kept.
        AddRanges(gst_structure_get_value(structure, "framerate"), m_Ranges);
        FrameSize size{};
        // Only fixed sizes are recorded: the integer getter fails on a width or height given as a
        // range.
        if (gst_structure_get_int(structure, "width", &size.width) &&
            gst_structure_get_int(structure, "height", &size.height))
            m_Sizes.push_back(size);
    }
    gst_caps_unref(caps);
}

CaptureDevice::~CaptureDevice() {
    if (m_Device != nullptr)
        gst_object_unref(m_Device);
}

std::vector<CaptureDevice*> CaptureDevice::GetVideoDevices() {
    static std::once_flag once;
    // The lookup runs once even when the framework fails to start, so the table of cameras then
    // stays empty for the life of the process.
    std::call_once(once, [] {
        if (!EnsureMediaFramework())
            return;
        GstDeviceMonitor* monitor = gst_device_monitor_new();
        gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
        if (gst_device_monitor_start(monitor)) {
            GList* devices = gst_device_monitor_get_devices(monitor);
            for (GList* item = devices; item != nullptr; item = item->next) {
                auto* device = static_cast<GstDevice*>(item->data);
                gchar* name = gst_device_get_display_name(device);
                // The list's reference to the device passes to the new object, which is why only
                // the list's nodes are freed below.
                Tables().system.emplace_back(new CaptureDevice(name, Position::Unspecified, device));
                g_free(name);
            }
            g_list_free(devices);
            gst_device_monitor_stop(monitor);
        }
        gst_object_unref(monitor);
    });
    std::vector<CaptureDevice*> devices;
    for (const auto& device : Tables().system)
        devices.push_back(device.get());
    for (const auto& device : Tables().testPatterns)
        devices.push_back(device.get());
    return devices;
}

CaptureDevice& CaptureDevice::AddTestPatternDevice(const std::string& name, Position position,
                                                   std::vector<FrameRateRange> ranges,
                                                   std::vector<FrameSize> sizes) {
    auto* device = new CaptureDevice(name, position, nullptr);
    device->m_Ranges = std::move(ranges);
    device->m_Sizes = std::move(sizes);
    Tables().testPatterns.emplace_back(device);
    return *device;
}

// Destroys the devices, so pointers and references to them obtained earlier must no longer be
// used.
void CaptureDevice::RemoveTestPatternDevices() {
    Tables().testPatterns.clear();
}

bool CaptureDevice::SupportsFrameSize(int width, int height) const {
    for (const FrameSize& size : m_Sizes)
        if (size.width == width && size.height == height)
            return true;
    return false;
}

GstElement* CaptureDevice::CreateSource() const {
    if (!EnsureMediaFramework())
        return nullptr;
    if (m_Device != nullptr)
        return gst_device_create_element(m_Device, nullptr);
    GstElement* source = gst_element_factory_make("videotestsrc", nullptr);
    // A live test source paces its frames by the clock as a camera does, instead of producing them
    // as fast as they are taken.
    if (source != nullptr)
        g_object_set(source, "is-live", TRUE, nullptr);
    return source;
}

} // namespace Orvex
