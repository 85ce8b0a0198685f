// Runtime/Camera/PrePassShadows.h
#pragma once
// A shadow-casting light of the light buffer: its map rendered for the base pass's receivers, and
// for a directional light the cascades collected into a screen-sized texture, blurred when soft.
#include <cstdint>

namespace Orvex {

class RenderTexture;
struct ActiveLight;
struct PrePassLightState;

// The shadow type the light draws with: hard only under a quality level that allows no more.
int32_t GetPrePassShadowType(int32_t lightShadowType, int32_t qualityShadows);

// Destroys the collecting material, made again at the next directional shadows; before the shader
// system stops.
void CleanupPrePassCollectMaterial();

// Sets the light's shadow keywords, built-ins and the lighting material's "_ShadowMapTexture", and
// answers its shadow texture (map, cube map or screen-space texture); without shadows the keywords
// say so and the answer is null. The light buffer is the current target again afterwards.
RenderTexture* RenderPrePassLightShadows(PrePassLightState& state, const ActiveLight& active);

} // namespace Orvex
