// Runtime/Graphics/BuiltinTextures.h
#pragma once

namespace Orvex {

class Texture;

// The engine's built-in textures the render loops bind: white, black, the light falloff ramp and
// the light attenuation texture. Each is null until the texture code makes it.
struct BuiltinTextures {
    Texture* white = nullptr;
    Texture* black = nullptr;
    Texture* lightFalloff = nullptr;
    Texture* attenuation = nullptr;
};

BuiltinTextures& GetBuiltinTextures();

} // namespace Orvex
