/*
 * Turns a mask of reload flags into calls on the installed upcalls; each bit is tested separately,
 * so 5 reloads render textures, then textures.
 */
#include "Runtime/GfxDevice/GfxDeviceUpcalls.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Orvex {

void ReloadGraphicsResources(uint32_t flags) {
    GfxDeviceUpcalls& upcalls = GetModuleInterface<GfxDeviceUpcalls>();
    if (flags & kGfxReloadRenderTextures)
        upcalls.ReloadAllRenderTextures();
    if (flags & kGfxReloadShaders)
        upcalls.ReloadAllShaders();
    if (flags & kGfxReloadTextures)
        upcalls.ReloadAllTextures();
}

} // namespace Orvex
