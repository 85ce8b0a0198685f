/*
 * Fills the Metal device's hook table with the shell's display functions. Most entries are
 * existing functions taken as they are, while two small adapters fit hooks whose parameters differ
 * from those of the function doing the work: one packs four floats into a rectangle, the other
 * drops the last argument.
 */
#include "Classes/Orvex/MetalDeviceContext.h"

#include "Classes/Orvex/DisplayEntryPoints.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/RenderingApiSelection.h"
#include "Runtime/Camera/MeshDrawing.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Orvex {
namespace {

void SetWindowRect(float x, float y, float width, float height) {
    GetModuleInterface<RenderLoopServices>().SetWindowRect(Rectf{x, y, width, height});
}

// The cameras' quad lies at a fixed depth of its own, which the clear shader's depth passes write.
void ClearWithQuad(uint32_t clearFlags, const ColorRGBAf& color, float) {
    ClearViewportWithQuad(clearFlags, color);
}

} // namespace

// The functions are stored and not called, so building the table prepares no display.
MetalDeviceHooks GetMetalDeviceContextHooks() {
    MetalDeviceHooks hooks;
    hooks.initializeRendering = PrepareRenderingForDevice;
    hooks.setWindowRect = SetWindowRect;
    hooks.systemDevice = OrvexGetMetalDevice;
    hooks.frameworkBundle = OrvexGetMetalBundle;
    hooks.commandQueue = GetMainDisplayCommandQueue;
    hooks.startFrameRendering = StartDisplayFrameRendering;
    hooks.presentFrameToAppShell = PresentFrameToAppShell;
    hooks.clearWithQuad = ClearWithQuad;
    return hooks;
}

} // namespace Orvex
