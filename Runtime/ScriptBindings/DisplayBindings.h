// Runtime/ScriptBindings/DisplayBindings.h
#pragma once
// The scripts' OrvexEngine.Display internal calls. The displays belong to the application shell,
// which installs how they are reached; until it does, every display answers zeros.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>

namespace Orvex {

// Installed by the shell through the module-interface registry; the default has no displays.
class DisplayBindingServices {
public:
    DisplayBindingServices() = default;
    DisplayBindingServices(const DisplayBindingServices&) = delete;
    DisplayBindingServices& operator=(const DisplayBindingServices&) = delete;
    virtual ~DisplayBindingServices() = default;

    // The extent arrives zeroed; the default leaves it so.
    virtual void GetSystemExtent(const void* /*screen*/, int32_t* /*width*/, int32_t* /*height*/) {}
    // Either out-slot may be null; both arrive cleared.
    virtual void GetRenderingBuffers(const void* /*screen*/, RenderSurfaceHandle* /*color*/,
                                     RenderSurfaceHandle* /*depth*/) {}
    virtual void SetRenderingResolution(const void* /*screen*/, int32_t /*width*/, int32_t /*height*/) {}
    virtual void ActivateDisplay() {}
};

// The scripts' RenderBuffer value as the bodies fill it.
using ScriptRenderBuffer = RenderBufferLayout;

// A display is named by its native screen handle, which scripts hand back; it is only looked up.
void Display_GetSystemExtImpl(void* nativeDisplay, int32_t* width, int32_t* height);
// The screen size as well, not the target size.
void Display_GetRenderingExtImpl(void* nativeDisplay, int32_t* width, int32_t* height);
void Display_GetRenderingBuffersImpl(void* nativeDisplay, ScriptRenderBuffer* color,
                                     ScriptRenderBuffer* depth);
void Display_SetRenderingResolutionImpl(void* nativeDisplay, int32_t width, int32_t height);
void Display_ActivateDisplayImpl(void* nativeDisplay);

// The class registration of Display in the internal-call table.
void RegisterDisplayInternalCalls();

} // namespace Orvex
