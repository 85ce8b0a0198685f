/*
 * Writes shader values into a recorded block and notes which of them must be refreshed at replay.
 * Each resolve function looks up a property through the shader services, stores its current value
 * at the output address, and adds a patch if its source can change. Literals are written once and
 * leave no patch.
 */
#include "Runtime/GfxDevice/GfxPatchInfo.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"

namespace Orvex {

namespace {

// An offset stays valid if the recorded bytes are moved or copied; the address must lie in the
// block that starts at blockStart.
int32_t OffsetIn(const void* at, const uint8_t* blockStart) {
    return static_cast<int32_t>(static_cast<const uint8_t*>(at) - blockStart);
}

// The lookup's pointer is read even when the property has no value, so that case is turned into
// null only for the patch.
const void* RecordedValue(const void* value, int32_t source) {
    return source == kPropertyNoValue ? nullptr : value;
}

} // namespace

void GfxPatchInfo::Reset() {
    m_Floats.clear();
    m_Vectors.clear();
    m_Matrices.clear();
    m_Buffers.clear();
    m_Textures.clear();
}

void ResolveFloatPatch(GfxPatchInfo* patches, const ShaderFloatRef& ref, float* out,
                       const uint8_t* blockStart, const ShaderLang::PropertySheet* sheet) {
    if (ref.id == -1) {
        *out = ref.value;
        return;
    }
    int32_t source = kPropertyNoValue;
    const float* value = GetModuleInterface<GfxShaderServices>().GetFloat(sheet, ref.id, source);
    *out = *value;
    if (patches != nullptr && IsChangeablePropertySource(source))
        patches->AddFloatPatch({ref.id, RecordedValue(value, source), OffsetIn(out, blockStart)});
}

void ResolveVectorPatch(GfxPatchInfo* patches, const ShaderVectorRef& ref, float* out,
                        const uint8_t* blockStart, const ShaderLang::PropertySheet* sheet) {
    // Components may mix literals and properties, each patched as a single float: for a vector at
    // offset 32, component 2 is recorded at 40.
    if (ref.id == -1) {
        for (int component = 0; component < 4; ++component)
            ResolveFloatPatch(patches, ref.components[component], out + component, blockStart, sheet);
        return;
    }
    int32_t source = kPropertyNoValue;
    const float* value = GetModuleInterface<GfxShaderServices>().GetVector(sheet, ref.id, source);
    for (int component = 0; component < 4; ++component)
        out[component] = value[component];
    if (patches != nullptr && IsChangeablePropertySource(source))
        patches->AddVectorPatch({ref.id, RecordedValue(value, source), OffsetIn(out, blockStart)});
}

bool ResolveTexturePatch(GfxPatchInfo* patches, int32_t textureID, int32_t matrixID, int32_t dimension,
                         GfxTextureBinding* out, const uint8_t* blockStart,
                         const ShaderLang::PropertySheet* sheet) {
    GfxShaderServices& shaders = GetModuleInterface<GfxShaderServices>();
    int32_t source = kPropertyNoValue;
    const TexEnv* environment = shaders.GetTexEnv(sheet, textureID, dimension, source);
    // Returns before the binding is touched, so the output keeps its previous contents.
    if (source == kPropertyNoValue)
        return false;
    // Fills in the binding and also reports whether its matrix can change, which is independent of
    // where the texture came from.
    const bool matrixChangeable =
        shaders.PrepareTextureBinding(environment, textureID, matrixID, sheet, *out);
    uint32_t flags = 0;
    if (source == kPropertyFromSheet || source == kPropertyFromGlobalSheet)
        flags |= GfxPatchInfo::kPatchTexture;
    if (matrixChangeable)
        flags |= GfxPatchInfo::kPatchMatrix;
    // A sheet texture with a changeable matrix records flags 3, a changeable matrix alone 2; with
    // 0 the binding is final as written.
    if (patches != nullptr && flags != 0)
        patches->AddTexturePatch(
            {textureID, matrixID, environment, dimension, OffsetIn(out, blockStart), flags});
    return true;
}

} // namespace Orvex
