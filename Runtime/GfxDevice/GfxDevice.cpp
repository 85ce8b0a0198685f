#include "Runtime/GfxDevice/GfxDevice.h"

namespace Orvex {

namespace {

GfxDevice g_DeviceWithoutGraphics;
GfxDevice* g_InstalledDevice = nullptr;

} // namespace

GfxDevice& GetGfxDevice() {
    return g_InstalledDevice != nullptr ? *g_InstalledDevice : g_DeviceWithoutGraphics;
}

bool IsGfxDevicePresent() {
    return g_InstalledDevice != nullptr;
}

void SetGfxDevice(GfxDevice* device) {
    g_InstalledDevice = device;
}

} // namespace Orvex
