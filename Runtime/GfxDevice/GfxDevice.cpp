#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/ObjectModel/Managers/GfxDeviceQueries.h"

namespace Orvex {

namespace {

GfxDevice g_DeviceWithoutGraphics;
GfxDevice* g_InstalledDevice = nullptr;

class InstalledDeviceQueries : public GfxDeviceQueries {
public:
    bool IsDevicePresent() const override { return g_InstalledDevice != nullptr; }
    bool HasSRGBReadWrite() const override { return GetGraphicsCaps().hasSRGBReadWrite; }
};
InstalledDeviceQueries g_DeviceQueries;

} // namespace

GfxDevice::~GfxDevice() = default;

const DepthState* GfxDevice::CreateDepthState(const DepthState& description) {
    for (const std::unique_ptr<DepthState>& state : m_DepthStates)
        if (*state == description)
            return state.get();
    m_DepthStates.push_back(std::make_unique<DepthState>(description));
    return m_DepthStates.back().get();
}

void GfxDevice::SetBackBufferColorDepthSurface(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    m_BackBufferColor = color;
    m_BackBufferDepth = depth;
}

void GfxDevice::SetRenderTargets(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    m_ActiveColor = color;
    m_ActiveDepth = depth;
}

void GfxDevice::ForgetSurface(RenderSurfaceHandle surface) {
    for (RenderSurfaceHandle* held : {&m_BackBufferColor, &m_BackBufferDepth, &m_ActiveColor, &m_ActiveDepth})
        if (*held == surface)
            *held = nullptr;
}

GfxDevice& GetGfxDevice() {
    return g_InstalledDevice != nullptr ? *g_InstalledDevice : g_DeviceWithoutGraphics;
}

bool IsGfxDevicePresent() {
    return g_InstalledDevice != nullptr;
}

void SetGfxDevice(GfxDevice* device) {
    g_InstalledDevice = device;
    InstallModuleInterface<GfxDeviceQueries>(device != nullptr ? &g_DeviceQueries : nullptr);
}

} // namespace Orvex
