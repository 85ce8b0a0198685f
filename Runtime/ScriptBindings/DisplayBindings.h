// Runtime/ScriptBindings/DisplayBindings.h
#pragma once
// The scripts' OrvexEngine.Display internal calls. The displays belong to the application shell,
// which installs how they are reached; until it does, every display answers zeros.
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>

namespace Orvex {

struct DisplayBindingServices {
    void (*getSystemExtent)(const void* screen, int32_t* width, int32_t* height) = nullptr;
    void (*getRenderingBuffers)(const void* screen, RenderSurfaceHandle* color,
                                RenderSurfaceHandle* depth) = nullptr;
    void (*setRenderingResolution)(const void* screen, int32_t width, int32_t height) = nullptr;
    int32_t (*activateDisplay)() = nullptr;
};
void SetDisplayBindingServices(const DisplayBindingServices& services);

// The scripts' RenderBuffer value: the surface handle is its second word.
struct ScriptRenderBuffer {
    int32_t m_RenderTextureInstanceID;
    RenderSurfaceHandle m_BufferPtr;
};

// A display is named by its native screen handle, which scripts hand back; it is only looked up.
void Display_GetSystemExtImpl(void* nativeDisplay, int32_t* width, int32_t* height);
// The screen size as well, not the target size.
void Display_GetRenderingExtImpl(void* nativeDisplay, int32_t* width, int32_t* height);
void Display_GetRenderingBuffersImpl(void* nativeDisplay, ScriptRenderBuffer* color,
                                     ScriptRenderBuffer* depth);
void Display_SetRenderingResolutionImpl(void* nativeDisplay, int32_t width, int32_t height);
void Display_ActivateDisplayImpl(void* nativeDisplay, int32_t width, int32_t height, int32_t refreshRate);

// The class registration of Display in the internal-call table.
void RegisterDisplayInternalCalls();

} // namespace Orvex
