// Runtime/ScriptBindings/DisplayBindings.cpp
#include "Runtime/ScriptBindings/DisplayBindings.h"

#include "OrvexEngine/Interop/DisplayCalls.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Managed/InternalCalls.h"

namespace Orvex {
namespace {

// Scripts may pass any buffer record, or none; only its surface word is written.
void StoreSurface(ScriptRenderBuffer* buffer, RenderSurfaceHandle surface) {
    if (buffer != nullptr)
        buffer->m_BufferPtr = surface;
}

// The service is always given two valid pointers to zeroed locals, whatever the script passed.
// This lets a script ask for one side only: with a null width and an extent of 1920 by 1080, only
// the 1080 is written. A service that writes nothing yields 0 by 0.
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
    // Starting from null means that a surface the service does not supply is stored as null,
    // replacing whatever the script's buffer held before.
    RenderSurfaceHandle surfaces[2] = {nullptr, nullptr};
    // A buffer the script left out is passed as a null slot, so an installed service has to test
    // each slot before writing to it.
    GetModuleInterface<DisplayBindingServices>().GetRenderingBuffers(
        nativeDisplay, color != nullptr ? &surfaces[0] : nullptr, depth != nullptr ? &surfaces[1] : nullptr);
    // For a call with only a colour buffer, surfaces[0] goes to the script and the depth store
    // below does nothing.
    StoreSurface(color, surfaces[0]);
    StoreSurface(depth, surfaces[1]);
}

void Display_SetRenderingResolutionImpl(void* nativeDisplay, int32_t width, int32_t height) {
    // The size is passed on as given; what counts as a valid resolution is for the installed
    // service to decide.
    GetModuleInterface<DisplayBindingServices>().SetRenderingResolution(nativeDisplay, width, height);
}

// The handle is dropped because ActivateDisplay takes no display: whichever one the script names,
// the same request reaches the service.
void Display_ActivateDisplayImpl(void*) {
    GetModuleInterface<DisplayBindingServices>().ActivateDisplay();
}

// Only the bodies are bound here. The service is fetched anew in each call, so the shell may
// install its own after this has run.
void RegisterDisplayInternalCalls() {
    using C = DisplayCalls;
    RegisterInternalCall<C::GetSystemExtImpl>("OrvexEngine.Display::GetSystemExtImpl", &Display_GetSystemExtImpl);
    RegisterInternalCall<C::GetRenderingExtImpl>("OrvexEngine.Display::GetRenderingExtImpl",
                                                 &Display_GetRenderingExtImpl);
    RegisterInternalCall<C::GetRenderingBuffersImpl>("OrvexEngine.Display::GetRenderingBuffersImpl",
                                                     &Display_GetRenderingBuffersImpl);
    RegisterInternalCall<C::SetRenderingResolutionImpl>("OrvexEngine.Display::SetRenderingResolutionImpl",
                                                        &Display_SetRenderingResolutionImpl);
    RegisterInternalCall<C::ActivateDisplayImpl>("OrvexEngine.Display::ActivateDisplayImpl",
                                                 &Display_ActivateDisplayImpl);
}

} // namespace Orvex
