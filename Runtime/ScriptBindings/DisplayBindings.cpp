// Runtime/ScriptBindings/DisplayBindings.cpp
#include "Runtime/ScriptBindings/DisplayBindings.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Managed/InternalCalls.h"

namespace Orvex {
namespace {

// Scripts may pass any buffer record, or none.
void ClearBuffer(ScriptRenderBuffer* buffer) {
    if (buffer != nullptr)
        buffer->m_BufferPtr = nullptr;
}

void GetExtent(void* nativeDisplay, int32_t* width, int32_t* height) {
    int32_t extent[2] = {0, 0};
    GetModuleInterface<DisplayBindingServices>().GetSystemExtent(nativeDisplay, &extent[0], &extent[1]);
    if (width != nullptr)
        *width = extent[0];
    if (height != nullptr)
        *height = extent[1];
}

} // namespace

void Display_GetSystemExtImpl(void* nativeDisplay, int32_t* width, int32_t* height) {
    GetExtent(nativeDisplay, width, height);
}

void Display_GetRenderingExtImpl(void* nativeDisplay, int32_t* width, int32_t* height) {
    GetExtent(nativeDisplay, width, height);
}

void Display_GetRenderingBuffersImpl(void* nativeDisplay, ScriptRenderBuffer* color,
                                     ScriptRenderBuffer* depth) {
    ClearBuffer(color);
    ClearBuffer(depth);
    GetModuleInterface<DisplayBindingServices>().GetRenderingBuffers(
        nativeDisplay, color != nullptr ? &color->m_BufferPtr : nullptr,
        depth != nullptr ? &depth->m_BufferPtr : nullptr);
}

void Display_SetRenderingResolutionImpl(void* nativeDisplay, int32_t width, int32_t height) {
    GetModuleInterface<DisplayBindingServices>().SetRenderingResolution(nativeDisplay, width, height);
}

void Display_ActivateDisplayImpl(void*, int32_t, int32_t, int32_t) {
    GetModuleInterface<DisplayBindingServices>().ActivateDisplay();
}

void RegisterDisplayInternalCalls() {
    RegisterInternalCall("OrvexEngine.Display::GetSystemExtImpl", AsInternalCall(&Display_GetSystemExtImpl));
    RegisterInternalCall("OrvexEngine.Display::GetRenderingExtImpl",
                         AsInternalCall(&Display_GetRenderingExtImpl));
    RegisterInternalCall("OrvexEngine.Display::GetRenderingBuffersImpl",
                         AsInternalCall(&Display_GetRenderingBuffersImpl));
    RegisterInternalCall("OrvexEngine.Display::SetRenderingResolutionImpl",
                         AsInternalCall(&Display_SetRenderingResolutionImpl));
    RegisterInternalCall("OrvexEngine.Display::ActivateDisplayImpl",
                         AsInternalCall(&Display_ActivateDisplayImpl));
}

} // namespace Orvex
