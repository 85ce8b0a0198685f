// Runtime/Shaders/ShaderLangServices.h
#pragma once
// Installs the shader system's answers to the areas that call it from below: the device's sheet
// look-ups, texture environments, program error lists, the current shader name and the pass
// programs it destroys, the device's shader reload, and the player's shader globals and unload
// queue. Installed before the device is made, so that the device's built-in texture environments
// are the shader system's.
namespace Orvex {
struct ModuleAreaDoors;
}

namespace ShaderLang {

void InstallShaderLangServices();
void RemoveShaderLangServices();
// The doors InstallShaderLangServices fills.
const Orvex::ModuleAreaDoors& GetShaderDoors();

} // namespace ShaderLang
