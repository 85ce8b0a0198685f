/*
 * Keeps one set of hooks for the whole process; setting it replaces every hook together.
 */
#include "Runtime/GfxDevice/Metal/MetalDeviceHooks.h"

namespace Orvex {
namespace {

MetalDeviceHooks s_Hooks;

} // namespace

const MetalDeviceHooks& GetMetalDeviceHooks() {
    return s_Hooks;
}

void SetMetalDeviceHooks(const MetalDeviceHooks& hooks) {
    s_Hooks = hooks;
}

} // namespace Orvex
