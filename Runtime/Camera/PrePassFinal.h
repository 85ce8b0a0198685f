// Runtime/Camera/PrePassFinal.h
#pragma once
// The light pre-pass's final pass: every base-pass object drawn again into the camera target with
// its PREPASSFINAL passes, which combine its surface with the light buffer, lightmaps, light probes
// and ambient light.
#include <cstdint>

namespace Orvex {

struct ColorRGBAf;
class RenderTexture;
struct PrePassContext;

// The scale the ambient colour takes on its way into the constant band of the light probes' SH.
constexpr float kPrePassAmbientSHScale = 3.5449078f;

// The 27 SH floats of an object: the probes blended at it when it is probe-lit, plus the scaled
// ambient in the constant band.
void ComputePrePassSH(const PrePassContext& context, int32_t objectIndex, bool probeLighting,
                      const ColorRGBAf& ambient, float sh[27]);

// lightBuffer null binds the empty value: white in LDR, black in HDR.
void RenderPrePassFinal(PrePassContext& context, RenderTexture* mainTarget, RenderTexture* lightBuffer,
                        bool usingHDR, bool linear);

} // namespace Orvex
