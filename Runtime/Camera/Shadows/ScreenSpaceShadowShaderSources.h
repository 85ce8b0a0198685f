// Runtime/Camera/Shadows/ScreenSpaceShadowShaderSources.h
#pragma once
// The texts of the built-in shaders of screen-space shadows, for the content builder to store. A
// collected texture holds the light's attenuation in red and the linear depth over the far plane,
// in two bytes, in green and blue.
#include <string>
#include <string_view>

namespace Orvex {

// "Hidden/Internal-PrePassCollectShadows": the scene point rebuilt from the camera depth texture
// and the far-plane ray given as the normal, looked up in its cascade of "_ShadowMapTexture".
std::string_view GetCollectShadowsShaderText();
// The program block of an object's SHADOWCOLLECTOR pass: each point looked up in its cascade of
// "_ShadowMapTexture", written as the collected texture holds it.
std::string GetShadowCollectorSubPrograms();
// "Hidden/Shadow-ScreenBlur": "_MainTex" averaged over the eight "_BlurOffsets" taps, each weighed
// down as its depth leaves the centre's by more than "orvex_ShadowBlurParams" allow.
std::string_view GetScreenBlurShaderText();
// "Hidden/Shadow-ScreenBlurRotated": the same with the taps turned by an angle that varies per
// pixel, trading banding for noise.
std::string_view GetScreenBlurRotatedShaderText();

} // namespace Orvex
