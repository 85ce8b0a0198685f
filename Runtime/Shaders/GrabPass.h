// Runtime/Shaders/GrabPass.h
#pragma once
// Grab passes copy the current picture into a temporary render texture and publish it as a global
// texture property with a projection from clip space to texture space. The textures belong to one
// camera render: named ones are grabbed once per render, the default one by every pass.
#include <cstdint>

namespace ShaderLang {

// Grabs into the texture of the name (-1 the default "_GrabTexture"); nothing without a current
// camera or a temporary texture.
void ApplyGrabPass(int32_t grabTextureName);
// Returns every grab texture to the temporary pool; the render loop calls it after each camera.
void ReleaseGrabTextures();
// Drops the textures without returning them, once the pool itself was emptied.
void ForgetGrabTextures();

} // namespace ShaderLang
