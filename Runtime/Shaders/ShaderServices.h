// Runtime/Shaders/ShaderServices.h
#pragma once

namespace Orvex {

// What the player loop asks of shaders: the parsed forms of shaders queued for unloading are freed
// once per frame. This base does nothing.
class ShaderServices {
public:
    ShaderServices() = default;
    ShaderServices(const ShaderServices&) = delete;
    ShaderServices& operator=(const ShaderServices&) = delete;
    virtual ~ShaderServices() = default;

    // Frees the parsed form of every shader queued for unloading and clears the queue.
    virtual void UnloadQueuedShaderLang() {}
};

ShaderServices& GetShaderServices();
// Not owned; null restores the base.
void SetShaderServices(ShaderServices* services);

} // namespace Orvex
