// Runtime/Shaders/ShaderServices.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Orvex {

// What the player loop and engine start-up ask of shaders: the parsed forms of shaders queued for
// unloading are freed once per frame; the global property sheet, the error shader and the run-time
// state live from graphics start-up to engine clean-up. This base does nothing.
class ShaderServices {
public:
    ShaderServices() = default;
    ShaderServices(const ShaderServices&) = delete;
    ShaderServices& operator=(const ShaderServices&) = delete;
    virtual ~ShaderServices() = default;

    // Frees the parsed form of every shader queued for unloading and clears the queue.
    virtual void UnloadQueuedShaderLang() {}

    // The shader system's global property sheet.
    virtual void CreateShaderGlobals() {}
    // Releases the default run-time shader and the shader parser's state.
    virtual void ReleaseShaderGlobals() {}
    // Loads the built-in "Internal-ErrorShader.shader".
    virtual void LoadErrorShader() {}
    // Clears the run-time state's cached current shader and pass.
    virtual void ClearCurrentShaderPass() {}
};

} // namespace Orvex
