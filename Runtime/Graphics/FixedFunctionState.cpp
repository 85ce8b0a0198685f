/*
 * Sends a pass's blend, material, colour and fog values to the current device along one of two
 * paths. While the device records, the unresolved references and the sheet pointer go to its
 * Record call. Otherwise the references are resolved against the sheet at once and plain numbers
 * are set. Each function makes exactly one of the two calls, so a new kind of state needs both
 * forms.
 */
#include "Runtime/Graphics/FixedFunctionState.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"

namespace Orvex {

namespace {

// Resolves one scalar for immediate use; the null arguments stand where a patch list would
// otherwise be supplied.
float Resolve(const ShaderFloatRef& ref, const ShaderLang::PropertySheet* sheet) {
    float value = 0.0f;
    ResolveFloatPatch(nullptr, ref, &value, nullptr, sheet);
    return value;
}

} // namespace

void ApplyFixedFunctionBlendState(const BlendState* blendState, const ShaderFloatRef& alphaReference,
                                  const ShaderLang::PropertySheet* sheet) {
    GfxDevice& device = GetGfxDevice();
    // Resolving here would fix the alpha reference at today's value in the recorded list.
    if (device.IsRecording())
        device.RecordSetBlendState(blendState, alphaReference, sheet);
    else
        device.SetBlendState(blendState, Resolve(alphaReference, sheet));
}

void ApplyFixedFunctionMaterial(const ShaderVectorRef& ambient, const ShaderVectorRef& diffuse,
                                const ShaderVectorRef& specular, const ShaderVectorRef& emissive,
                                const ShaderFloatRef& shininess, const ShaderLang::PropertySheet* sheet) {
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording()) {
        device.RecordSetMaterial(ambient, diffuse, specular, emissive, shininess, sheet);
        return;
    }
    // One row each for ambient, diffuse, specular and emissive, in the order SetMaterial takes
    // them; shininess is a single number and goes through Resolve.
    float values[4][4];
    ResolveVectorPatch(nullptr, ambient, values[0], nullptr, sheet);
    ResolveVectorPatch(nullptr, diffuse, values[1], nullptr, sheet);
    ResolveVectorPatch(nullptr, specular, values[2], nullptr, sheet);
    ResolveVectorPatch(nullptr, emissive, values[3], nullptr, sheet);
    device.SetMaterial(values[0], values[1], values[2], values[3], Resolve(shininess, sheet));
}

void ApplyFixedFunctionColor(const ShaderVectorRef& color, const ShaderLang::PropertySheet* sheet) {
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording()) {
        device.RecordSetColor(color, sheet);
        return;
    }
    float value[4];
    ResolveVectorPatch(nullptr, color, value, nullptr, sheet);
    device.SetColor(value);
}

void ApplyFixedFunctionFog(int32_t mode, const ShaderVectorRef& color, const ShaderFloatRef& start,
                           const ShaderFloatRef& end, const ShaderFloatRef& density,
                           const ShaderLang::PropertySheet* sheet) {
    GfxDevice& device = GetGfxDevice();
    if (device.IsRecording()) {
        device.RecordEnableFog(mode, color, start, end, density, sheet);
        return;
    }
    // All five members are filled before EnableFog, whatever the mode.
    FogParams fog;
    fog.mode = mode;
    ResolveVectorPatch(nullptr, color, fog.color, nullptr, sheet);
    fog.start = Resolve(start, sheet);
    fog.end = Resolve(end, sheet);
    fog.density = Resolve(density, sheet);
    device.EnableFog(fog);
}

} // namespace Orvex
