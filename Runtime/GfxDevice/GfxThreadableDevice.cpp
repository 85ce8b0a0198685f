/*
 * Turns a pass's fixed-function texture stages and a property sheet into plain arrays of bindings
 * and colours, then hands them to SetTextureCombinersThreadable, which gets no sheet. The
 * combiners handle is really a TextureCombinerStages: MakeTextureCombiners allocates it, StagesOf
 * reads it and DeleteTextureCombiners frees it, so all three must agree on that type.
 */
#include "Runtime/GfxDevice/GfxThreadableDevice.h"

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/TextureBinding.h"

#include <algorithm>
#include <memory>

namespace Orvex {

namespace {

// A sheet's texture of whatever dimension.
constexpr int32_t kAnyTextureDimension = 5;
// The unit arrays of SetTextureCombiners live on the stack below this size.
constexpr size_t kStackArrayBytes = 2000;
// With 80 bytes for a binding and 16 for a colour of four floats, 2000 / 96 gives 20 units.
constexpr size_t kStackUnits = kStackArrayBytes / (sizeof(GfxTextureBinding) + sizeof(ColorRGBAf));

} // namespace

void GfxThreadableDevice::SetShadersMainThread(void* const[kShaderStageCount],
                                               const ShaderLang::PropertySheet*) {
    ReportError(0, "Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}

// Allocates only the small record; the stages pointer is stored as it is, so the array must
// outlive the handle.
TextureCombiners* GfxThreadableDevice::MakeTextureCombiners(int32_t count, const ShaderLang::TextureBinding* stages) {
    return reinterpret_cast<TextureCombiners*>(new TextureCombinerStages{count, stages});
}

void GfxThreadableDevice::DeleteTextureCombiners(TextureCombiners*& combiners) {
    delete reinterpret_cast<TextureCombinerStages*>(combiners);
    combiners = nullptr;
}

void GfxThreadableDevice::SetTextureCombiners(TextureCombiners* combiners, const ShaderLang::PropertySheet* sheet) {
    if (combiners == nullptr)
        return;
    const TextureCombinerStages& object = StagesOf(combiners);
    const auto stages = static_cast<size_t>(std::max(object.count, 0));
    // Bindings stop at the device's texture-coordinate limit while colours cover each stage: 6
    // stages under a limit of 4 fill 4 bindings and 6 colours. A negative count or limit becomes
    // 0.
    const auto units = std::min(stages, static_cast<size_t>(std::max(GetGfxDeviceCaps().maxTexCoords, 0)));
    GfxTextureBinding stackBindings[kStackUnits];
    ColorRGBAf stackColors[kStackUnits];
    std::unique_ptr<GfxTextureBinding[]> heapBindings;
    std::unique_ptr<ColorRGBAf[]> heapColors;
    GfxTextureBinding* bindings = stackBindings;
    ColorRGBAf* colors = stackColors;
    if (stages > kStackUnits) {
        heapBindings = std::make_unique<GfxTextureBinding[]>(stages);
        heapColors = std::make_unique<ColorRGBAf[]>(stages);
        bindings = heapBindings.get();
        colors = heapColors.get();
    }
    for (size_t unit = 0; unit < units; ++unit) {
        const ShaderLang::TextureBinding& stage = object.stages[unit];
        bindings[unit] = GfxTextureBinding();
        ResolveTexturePatch(nullptr, stage.textureProperty, stage.matrixProperty, kAnyTextureDimension,
                            &bindings[unit], nullptr, sheet);
    }
    for (size_t stage = 0; stage < stages; ++stage) {
        float color[4];
        ResolveVectorPatch(nullptr, object.stages[stage].constantColor, color, nullptr, sheet);
        colors[stage] = ColorRGBAf(color[0], color[1], color[2], color[3]);
    }
    // The arrays end with this call, so a device that needs them later must copy them.
    SetTextureCombinersThreadable(combiners, bindings, colors);
}

} // namespace Orvex
