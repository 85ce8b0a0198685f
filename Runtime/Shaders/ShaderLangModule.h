// Runtime/Shaders/ShaderLangModule.h
#pragma once
// The run-time state of the shader system: the global property sheet, the default texture
// environments per dimension, the global maximum LOD and the name of the shader being built. Set up
// once at start and torn down at engine clean-up; everything runs on the main thread.
#include <cstdint>
#include <string>

namespace Orvex {
class TexEnv;
}

namespace ShaderLang {

class PropertySheet;

// Once per process (until CleanupShaderLang): the global sheet, the six default environments and
// the global maximum LOD; also installs the shader system's answers to the device.
void InitializeShaderLang();
// Releases the global sheet and the default environments, shuts the tag registry down and empties
// the current shader name; InitializeShaderLang may run again afterwards.
void CleanupShaderLang();

// Null before InitializeShaderLang.
PropertySheet* GetGlobalPropertySheet();
// The environment of the dimension 0 to 5 with no texture; null before InitializeShaderLang.
const Orvex::TexEnv* GetDefaultTexEnv(int32_t dimension);

int32_t GetGlobalMaximumLOD();
void SetGlobalMaximumLOD(int32_t lod);

// The shader being built or looked up, quoted by messages; process-wide.
const std::string& GetCurrentShaderName();
void SetCurrentShaderName(const std::string& name);

} // namespace ShaderLang
