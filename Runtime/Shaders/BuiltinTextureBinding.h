// Runtime/Shaders/BuiltinTextureBinding.h
#pragma once

namespace Orvex {

// Hands each of the device's built-in texture slots ("white" ... "orvex_RandomRotation16") its
// built-in texture and fills the slot's "_TexelSize" vector; a slot without a texture is left alone.
void BindBuiltinTextures();

} // namespace Orvex
