/*
 * Keeps the current services pointer, which starts at a do-nothing object and returns to it on
 * null.
 */
#include "Runtime/Shaders/ShaderServices.h"

namespace Orvex {

namespace {

ShaderServices g_NoShaders;
ShaderServices* g_Services = &g_NoShaders;

} // namespace

ShaderServices& GetShaderServices() {
    return *g_Services;
}

void SetShaderServices(ShaderServices* services) {
    g_Services = services != nullptr ? services : &g_NoShaders;
}

} // namespace Orvex
