/*
 * Turns the render state stored for a pass into device calls. CollectStateProperties lists the
 * properties the state refers to, and PrepareDeviceStates builds the device objects for their
 * present values and caches them in stateObjects, where an entry is found by key and values
 * together. Apply sets fog first, then picks programs by the global keyword set and fills their
 * parameters, then sets the fixed-function values and finally the cached states. Programs are
 * counted references: SetProgram takes one and ReleasePrograms gives it back.
 */
#include "Runtime/Shaders/ShaderState.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Graphics/FixedFunctionState.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassProgram.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderCameraServices.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderPropertyHash.h"
#include "Runtime/Shaders/SubShader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ShaderLang {

using namespace Orvex;

namespace {

// While false, Apply does not touch the stencil state, so the device keeps whatever was set
// before.
bool g_PassStencilEnabled = true;

// Saturates before clamping, so that a huge or NaN property value still lands in range: with top
// 8, 1e10 gives 8 and NaN gives 0.
int32_t ClampedInt(const FloatVal& value, const PropertySheet* sheet, int32_t top) {
    return std::clamp(SaturateToInt(ResolveFloat(value, sheet)), 0, top);
}

// Accepts ids that a sheet's values can change; -1 and ids carrying a built-in flag bit are left
// out of the state properties.
bool IsOrdinaryProperty(int32_t id) {
    return id != -1 && (static_cast<uint32_t>(id) & FastPropertyName::kBuiltinFlagMask) == 0;
}

// The comparison has a range of 0 to 8, the three operations 0 to 7.
void FillStencilSide(const ShaderState::StencilOps& ops, const PropertySheet* sheet, int32_t& comparison,
                     int32_t& pass, int32_t& fail, int32_t& zFail) {
    comparison = ClampedInt(ops.comparison, sheet, 8);
    pass = ClampedInt(ops.pass, sheet, 7);
    fail = ClampedInt(ops.fail, sheet, 7);
    zFail = ClampedInt(ops.zFail, sheet, 7);
}

// For these renderers ApplyPrograms picks program and parameters by fog mode; the others use index
// 0.
bool IsPerFogModeRenderer(int32_t renderer) {
    return renderer == 0 || renderer == 8 || renderer == 10 || renderer == 11;
}

// A parameter value block, 16-byte aligned.
struct alignas(16) ValueBlock {
    uint8_t bytes[16];
};

} // namespace

bool IsPassStencilEnabled() {
    return g_PassStencilEnabled;
}

void SetPassStencilEnabled(bool enabled) {
    g_PassStencilEnabled = enabled;
}

// Converting a float outside the int range is undefined in C++, so NaN and both ends are handled
// before the cast. The upper bound is 2^31 because the int maximum itself has no exact float. The
// cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
int32_t SaturateToInt(float value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Takes no sheet, so the answer depends on what the pass stores and not on what a material's
// property holds at the moment.
bool ShaderState::StencilOps::IsLiteralDefault() const {
    return IsLiteral(comparison, 8.0f) && IsLiteral(pass, 0.0f) && IsLiteral(fail, 0.0f) &&
           IsLiteral(zFail, 0.0f);
}

ShaderState::~ShaderState() {
    ReleasePrograms();
}

void ShaderState::ReleasePrograms() {
    // The loop variable is a reference to the pointer, so setting it to null clears the slot
    // itself and a second call finds nothing to release.
    for (Program*& program : programs) {
        if (program != nullptr)
            program->Release();
        program = nullptr;
    }
}

// Returns what the program's Finalize gives, or 0 when nothing was stored: for a null program, a
// stage out of range or an unsupported program. The last also sets programFailed, which makes
// IsSupported false for the whole state.
uint32_t ShaderState::SetProgram(int32_t stage, Program* program, Shader* /*shader*/) {
    if (program == nullptr || stage < 0 || stage >= kProgramSlots)
        return 0;
    if (!program->IsSupported()) {
        programFailed = true;
        return 0;
    }
    // The new reference is taken before the old one is released. If the same program is set again
    // in its slot, the other order could destroy it in between.
    program->AddRef();
    if (programs[stage] != nullptr)
        programs[stage]->Release();
    programs[stage] = program;
    return program->Finalize();
}

// These are the values that BuildDescriptions bakes into device objects. One added there must be
// added here too, or a change of its property would not lead to a new cache entry. alphaTestRef
// and stencilRef are absent because Apply resolves them at each call. The pointers lead into this
// object and last as long as it does.
std::vector<const FloatVal*> ShaderState::StateValues() const {
    return {&alphaTestFunc,
            &blendSrc,
            &blendDst,
            &blendSrcAlpha,
            &blendDstAlpha,
            &colorMask,
            &alphaToMask,
            &blendOp,
            &blendOpAlpha,
            &zWrite,
            &zTest,
            &cullMode,
            &offsetUnits,
            &offsetFactor,
            &stencilReadMask,
            &stencilWriteMask,
            &stencilOps.comparison,
            &stencilOps.pass,
            &stencilOps.fail,
            &stencilOps.zFail,
            &stencilOpsFront.comparison,
            &stencilOpsFront.pass,
            &stencilOpsFront.fail,
            &stencilOpsFront.zFail,
            &stencilOpsBack.comparison,
            &stencilOpsBack.pass,
            &stencilOpsBack.fail,
            &stencilOpsBack.zFail};
}

// Resolves each value against the sheet and clamps it to the range of its field, so a material's
// odd value cannot pass an out-of-range number to the device.
ShaderState::Descriptions ShaderState::BuildDescriptions(const PropertySheet* sheet) const {
    Descriptions d;
    d.blend.srcColor = ClampedInt(blendSrc, sheet, 10);
    d.blend.dstColor = ClampedInt(blendDst, sheet, 10);
    d.blend.srcAlpha = ClampedInt(blendSrcAlpha, sheet, 10);
    d.blend.dstAlpha = ClampedInt(blendDstAlpha, sheet, 10);
    d.blend.colorOp = ClampedInt(blendOp, sheet, 20);
    d.blend.alphaOp = ClampedInt(blendOpAlpha, sheet, 20);
    d.blend.writeMask = ClampedInt(colorMask, sheet, 15);
    d.blend.alphaTest = ClampedInt(alphaTestFunc, sheet, 8);
    d.blend.flags = ResolveFloat(alphaToMask, sheet) != 0.0f ? 1 : 0;
    d.depth.depthWrite = ResolveFloat(zWrite, sheet) != 0.0f;
    d.depth.depthFunc = static_cast<CompareFunction>(ClampedInt(zTest, sheet, 8));
    d.raster.cullMode = ClampedInt(cullMode, sheet, 2);
    // The units are cut to a whole number, 1.7 becoming 1, while the slope factor below keeps its
    // fraction.
    d.raster.depthBias = static_cast<float>(SaturateToInt(ResolveFloat(offsetUnits, sheet)));
    d.raster.slopeScaledDepthBias = ResolveFloat(offsetFactor, sheet);
    // The masks keep their low 8 bits and are not clamped: 256 gives 0 and -1 gives 255.
    d.stencil.readMask = static_cast<uint8_t>(SaturateToInt(ResolveFloat(stencilReadMask, sheet)) & 0xFF);
    d.stencil.writeMask = static_cast<uint8_t>(SaturateToInt(ResolveFloat(stencilWriteMask, sheet)) & 0xFF);

    // General operations serve the faces the cull mode leaves visible.
    const bool general = !stencilOps.IsLiteralDefault();
    const int32_t cull = d.raster.cullMode;
    // With cull mode 2 and general operations, the front takes the general ones and the back its
    // own; with 0 both take the general ones. If the general operations are the literal default,
    // each side uses its own.
    const StencilOps& front = general && (cull == 2 || cull == 0) ? stencilOps : stencilOpsFront;
    const StencilOps& back = general && (cull == 1 || cull == 0) ? stencilOps : stencilOpsBack;
    // A side at the literal default keeps the description's initial values, and one side that
    // differs is enough to enable the stencil.
    if (!front.IsLiteralDefault()) {
        FillStencilSide(front, sheet, d.stencil.frontCompare, d.stencil.frontPass, d.stencil.frontFail,
                        d.stencil.frontDepthFail);
        d.stencil.enabled = true;
    }
    if (!back.IsLiteralDefault()) {
        FillStencilSide(back, sheet, d.stencil.backCompare, d.stencil.backPass, d.stencil.backFail,
                        d.stencil.backDepthFail);
        d.stencil.enabled = true;
    }
    return d;
}

// The values follow the order of stateProperties, so two results can be compared place by place as
// long as that list is unchanged.
std::vector<float> ShaderState::ReadStateProperties(const PropertySheet* sheet) const {
    std::vector<float> values;
    values.reserve(stateProperties.size());
    const PropertySheet& readFrom = PropertySheet::OrGlobal(sheet);
    for (int32_t id : stateProperties) {
        int32_t source = kSourceDefault;
        values.push_back(*readFrom.GetFloat(id, source));
    }
    return values;
}

// Equality of the floats is exact, so a NaN among them matches no entry. The pointer leads into
// the vector and is stale once an entry is added or erased.
const ShaderState::StateEntry* ShaderState::FindEntry(int32_t key, const std::vector<float>& values) const {
    for (const StateEntry& entry : stateObjects)
        if (entry.key == key && entry.values == values)
            return &entry;
    return nullptr;
}

bool ShaderState::HasKey(int32_t key) const {
    return std::any_of(stateObjects.begin(), stateObjects.end(),
                       [key](const StateEntry& entry) { return entry.key == key; });
}

// Does nothing if the key and present values already have an entry, so repeated calls are cheap
// and create no duplicates.
void ShaderState::PrepareDeviceStates(int32_t key, const PropertySheet* sheet) {
    std::vector<float> values = ReadStateProperties(sheet);
    if (FindEntry(key, values) != nullptr)
        return;
    // Drops the second entry, the oldest but one. The first has to stay, since IsSupported reads
    // its blend state and Apply falls back to it. This needs a limit of at least 2, as otherwise
    // there might be no second entry to erase.
    if (stateObjects.size() >= kMaxStateEntries)
        stateObjects.erase(stateObjects.begin() + 1);
    const Descriptions d = BuildDescriptions(sheet);
    GfxDevice& device = GetGfxDevice();
    StateEntry entry;
    entry.key = key;
    entry.values = std::move(values);
    entry.blend = device.CreateBlendState(d.blend);
    entry.depth = device.CreateDepthState(d.depth);
    entry.raster = device.CreateRasterState(d.raster);
    entry.stencil = device.CreateStencilState(d.stencil);
    stateObjects.push_back(std::move(entry));
}

// Rebuilds the list of properties from StateValues, each id once, and adds those the shader's list
// does not have yet, so that list can be shared by several calls.
void ShaderState::CollectStateProperties(const PropertySheet* defaults,
                                         std::vector<int32_t>& shaderProperties) {
    stateProperties.clear();
    hasGlobalStateProperty = false;
    for (const FloatVal* value : StateValues()) {
        if (!IsOrdinaryProperty(value->id))
            continue;
        if (std::find(stateProperties.begin(), stateProperties.end(), value->id) == stateProperties.end())
            stateProperties.push_back(value->id);
        // Without a default in the shader's own sheet the value may come from elsewhere, and Apply
        // must then look at the current values at each call instead of relying on the caller's
        // key.
        if (defaults == nullptr || !defaults->HasFloat(value->id))
            hasGlobalStateProperty = true;
    }
    for (int32_t id : stateProperties)
        if (std::find(shaderProperties.begin(), shaderProperties.end(), id) == shaderProperties.end())
            shaderProperties.push_back(id);
}

// Compares the blend state with what the device can do. The state is taken from the first cached
// entry, or worked out from the global sheet if nothing has been prepared yet.
bool ShaderState::IsSupported() const {
    if (programFailed)
        return false;
    const BlendState blend = stateObjects.empty() ? BuildDescriptions(GetGlobalPropertySheet()).blend
                                                  : *stateObjects.front().blend;
    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    const bool colorFactors =
        blend.srcColor == 3 || blend.srcColor == 6 || blend.dstColor == 2 || blend.dstColor == 4;
    if (colorFactors && !caps.hasBlendColorFactors)
        return false;
    const bool separateAlpha = blend.srcAlpha != blend.srcColor || blend.dstAlpha != blend.dstColor ||
                               blend.alphaOp != blend.colorOp;
    if (separateAlpha && !caps.hasSeparateAlphaBlend)
        return false;
    // True if the colour or the alpha operation lies in the range, so a colour operation of 0 with
    // an alpha operation of 1 still needs hasBlendSubtract.
    const auto either = [&](int32_t low, int32_t high) {
        return (blend.colorOp >= low && blend.colorOp <= high) ||
               (blend.alphaOp >= low && blend.alphaOp <= high);
    };
    if (either(1, 2) && !caps.hasBlendSubtract)
        return false;
    if (either(3, 4) && !caps.hasBlendMinMax)
        return false;
    // Here the colour operation alone is tested, unlike the two checks above.
    return !(blend.colorOp >= 5 && blend.colorOp <= 20 && !caps.hasBlendLogicOps);
}

bool ShaderState::UsesShadowPrograms() const {
    return std::any_of(std::begin(programs), std::end(programs), [](const Program* program) {
        return program != nullptr && program->UsesShadowKeywords();
    });
}

// Fills every slot of out, with null for a stage that has no program. The choice depends on the
// global keywords at the time of the call, so these must be set before Apply.
void ShaderState::FindPrograms(Shader* shader, PassProgram* out[kProgramSlots]) const {
    const ShaderKeywordSet keywords = GetGlobalKeywordSet();
    for (int32_t stage = 0; stage < kProgramSlots; ++stage)
        out[stage] = programs[stage] != nullptr ? programs[stage]->GetPassProgram(keywords) : nullptr;
    const PassProgram* fragment = out[kFragmentSlot];
    // The variants stand unless the fragment slot holds a combined program while the vertex slot
    // is empty.
    if (out[kVertexSlot] != nullptr || fragment == nullptr || fragment->GetGpuProgram() == nullptr ||
        fragment->GetGpuProgram()->GetKind() != GpuProgram::kKindCombined)
        return;
    // A combined program without its vertex variant cannot draw: the error shader draws instead.
    const Pass* errorPass = Shader::GetErrorShaderFirstPass();
    // All slots are replaced, not just the vertex one, so no variant of the failed shader is mixed
    // with those of the error shader. Without an error pass they all become null.
    for (int32_t stage = 0; stage < kProgramSlots; ++stage) {
        const Program* program = errorPass != nullptr ? errorPass->GetState().programs[stage] : nullptr;
        out[stage] = program != nullptr && program->GetVariantCount() > 0 ? program->GetVariant(0) : nullptr;
    }
    if (shader != nullptr)
        Shader::QueueForUnload(shader);
}

// Prepares the chosen variants, writes their parameter values from the sheet and hands all stages
// to the device in one call.
void ShaderState::ApplyPrograms(PassProgram* const variants[kProgramSlots], const PropertySheet* sheet) {
    GfxDevice& device = GetGfxDevice();
    auto* threadable = dynamic_cast<GfxThreadableDevice*>(&device);
    // The device without graphics runs no programs.
    if (threadable == nullptr)
        return;
    // Reads the fog mode back from the device, which is why Apply has to set the fog before it
    // calls this. The clamp keeps the index within 0 to 3.
    const int32_t fogIndex =
        IsPerFogModeRenderer(device.GetRenderer()) ? std::clamp(device.GetFogParams().mode, 0, 3) : 0;
    GpuProgram* gpuPrograms[kProgramSlots] = {};
    const GpuProgramParameters* tables[kProgramSlots] = {};
    const uint8_t* values[kProgramSlots] = {};
    // Passes are applied on the main thread only, so the value blocks are kept for the next pass.
    static std::vector<ValueBlock> blocks[kProgramSlots];
    for (int32_t stage = 0; stage < kProgramSlots; ++stage) {
        PassProgram* variant = variants[stage];
        GpuProgramParameters* table = variant != nullptr ? variant->GetParameters(fogIndex) : nullptr;
        // A stage without a variant, or without parameters for this fog mode, leaves its three
        // entries null.
        if (table == nullptr)
            continue;
        gpuPrograms[stage] = variant->PrepareForFogMode(*threadable, fogIndex);
        tables[stage] = table;
        table->PrepareIfChanged();
        // Rounds up to 16-byte blocks: 20 bytes take 2. At least one is kept so that front() below
        // is valid for a table with no values.
        const size_t blockCount = std::max<size_t>(1, (table->GetValuesSize() + 15) / 16);
        if (blocks[stage].size() < blockCount)
            blocks[stage].resize(blockCount);
        // Taken after the resize, which may move the storage. The blocks only grow, so bytes
        // beyond the table's size may be left from an earlier pass.
        auto* block = blocks[stage].front().bytes;
        table->FillParameterValues(sheet, block, block, nullptr, nullptr);
        values[stage] = block;
    }
    const VertexChannelBindings* bindings =
        variants[kVertexSlot] != nullptr ? &variants[kVertexSlot]->GetChannelBindings() : nullptr;
    threadable->SetShadersThreadable(bindings, gpuPrograms, tables, values);
}

// The key names the state set the caller wants; it is replaced by a hash of the values when a
// property has no default in the shader. Returns the channel bindings of the vertex variant in
// use, possibly the error shader's, or null without one.
const VertexChannelBindings* ShaderState::Apply(int32_t key, const PropertySheet* sheet, Shader* shader) {
    GfxDevice& device = GetGfxDevice();
    // A stored mode of -1 means the scene decides; any other value overrides it, and 0 turns fog
    // off.
    const int32_t mode =
        fogMode == -1 ? GetModuleInterface<ShaderCameraServices>().GetSceneFogMode() : fogMode;
    if (mode != 0) {
        ApplyFixedFunctionFog(mode, fogColor, fogStart, fogEnd, fogDensity, sheet);
    } else {
        device.DisableFog();
    }

    PassProgram* variants[kProgramSlots];
    FindPrograms(shader, variants);
    ApplyPrograms(variants, sheet);

    device.SetFixedFunctionLightingFlags(lighting, separateSpecular, colorMaterial);
    // A vertex program gets the material values even with fixed-function lighting off.
    if (lighting || programs[kVertexSlot] != nullptr) {
        ApplyFixedFunctionMaterial(ambient, diffuse, specular, emission, shininess, sheet);
    }
    ApplyFixedFunctionColor(color, sheet);

    if (hasGlobalStateProperty)
        key = static_cast<int32_t>(ComputeFloatPropertiesHash(stateProperties, sheet));
    // When all properties have defaults and an entry exists, nothing is built here; otherwise
    // PrepareDeviceStates adds an entry if the present values lack one.
    if (hasGlobalStateProperty || stateObjects.empty())
        PrepareDeviceStates(key, sheet);
    const std::vector<float> values = ReadStateProperties(sheet);
    const StateEntry* entry = FindEntry(key, values);
    if (entry == nullptr && HasKey(key)) {
        // The key stands for other values (a hash collision): make the entry these values need.
        PrepareDeviceStates(key, sheet);
        // Looked up again because the new entry is in the vector only now.
        entry = FindEntry(key, values);
    }
    // Reached when the key is unknown or a value is NaN. The first entry exists, since an empty
    // list was filled above.
    if (entry == nullptr)
        entry = &stateObjects.front();
    // The alpha reference is resolved from the sheet at each call, so changing it needs no new
    // blend object.
    ApplyFixedFunctionBlendState(entry->blend, alphaTestRef, sheet);
    device.SetDepthState(entry->depth);
    device.SetRasterState(entry->raster);
    // The stencil reference is likewise read at each call, and clamped, unlike the masks: 300
    // gives 255.
    if (g_PassStencilEnabled)
        device.SetStencilState(entry->stencil,
                               std::clamp(SaturateToInt(ResolveFloat(stencilRef, sheet)), 0, 255));
    return variants[kVertexSlot] != nullptr ? &variants[kVertexSlot]->GetChannelBindings() : nullptr;
}

} // namespace ShaderLang
