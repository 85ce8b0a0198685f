// OrvexEngine/Interop/DisplayCalls.h
#pragma once
// The function types of OrvexEngine.Display's internal calls, for the script side and the bodies
// alike. A display is named by the native screen handle the shell handed over.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct DisplayCalls {
    using GetSystemExtImpl = void(void* nativeDisplay, int32_t* width, int32_t* height);
    using GetRenderingExtImpl = void(void* nativeDisplay, int32_t* width, int32_t* height);
    using GetRenderingBuffersImpl = void(void* nativeDisplay, RenderBufferLayout* color,
                                         RenderBufferLayout* depth);
    using SetRenderingResolutionImpl = void(void* nativeDisplay, int32_t width, int32_t height);
    using ActivateDisplayImpl = void(void* nativeDisplay);
};

} // namespace Orvex
