/*
 * Turns a parsed pass into the runtime Pass: render state, channels, tags and name first, then the
 * programs by stage, then the texture stages. One PassConversion lives for one pass and gathers
 * the properties it reads, both in the pass's own read set and in the caller's list of used
 * properties. ConvertProgram has CreatePassProgram build the variants and keeps, for a keyword
 * set, those the device supports, or the unsupported ones if there are no others. Problems go to
 * the error list; the conversion still returns a pass.
 */
#include "Runtime/Shaders/Parser/PassConversion.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/Shaders/Parser/ParserPass.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassProgram.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderState.h"

#include <algorithm>
#include <map>
#include <string>

namespace ShaderLang {

namespace {

// Amounts added to the read set's valueSize when a property first enters it. A vector weighs as
// much as four floats and a stage matrix as much as four vectors.
constexpr uint32_t kFloatWeight = 4;
constexpr uint32_t kVectorWeight = 16;
constexpr uint32_t kStageMatrixWeight = 64;
constexpr uint32_t kTextureWeight = 80;
constexpr uint32_t kBufferWeight = 4;
constexpr int32_t kRendererWithoutDevice = 4;
constexpr int32_t kMatrixColumns = 4;
// Bounds for what program text may declare: uniform slots, components and rows of one parameter,
// and the bytes of one constant buffer.
constexpr int32_t kMaxParameterIndex = 4096;
constexpr int32_t kMaxComponents = 4;
constexpr int32_t kMaxConstantBufferSize = 65536;

// The result holds a number or a property id, not both: value 2 with id -1 stays 2, while value 2
// with id 57 becomes 0 with id 57.
FloatVal ConvertFloat(const FloatVal& parsed) {
    return FloatVal{parsed.id == -1 ? parsed.value : 0.0f, parsed.id};
}

VectorVal ConvertVector(const VectorVal& parsed) {
    VectorVal value{};
    value.id = parsed.id;
    // A property for the whole vector overrides its components, so they are converted only when
    // there is none. Without one, a single component may still refer to a property of its own.
    if (parsed.id == -1)
        for (int i = 0; i < 4; ++i)
            value.components[i] = ConvertFloat(parsed.components[i]);
    return value;
}

// The four arguments share one type, so a swapped pair would compile without notice; the order is
// pass, fail, depth fail, comparison.
ShaderState::StencilOps ConvertStencil(const FloatVal& pass, const FloatVal& fail, const FloatVal& zFail,
                                       const FloatVal& comparison) {
    ShaderState::StencilOps ops;
    ops.comparison = ConvertFloat(comparison);
    ops.pass = ConvertFloat(pass);
    ops.fail = ConvertFloat(fail);
    ops.zFail = ConvertFloat(zFail);
    return ops;
}

bool InRange(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

// One check serves both kinds: field3 is the index, 0 to 4095, and field4 the component or row
// count, 1 to 4. An empty list passes.
bool ValueParametersInRange(const std::vector<ParserParameter>& list) {
    return std::all_of(list.begin(), list.end(), [](const ParserParameter& p) {
        return InRange(p.field3, 0, kMaxParameterIndex - 1) && InRange(p.field4, 1, kMaxComponents);
    });
}

// What a sub-program's lines declare must fit the device, or its uploads would land outside the
// program's uniforms and texture units.
bool ParametersFitDevice(const ParserSubProgram& parsed) {
    const int32_t textureUnits = Orvex::GetGfxDeviceCaps().maxTexUnits;
    if (!ValueParametersInRange(parsed.vectorParams) || !ValueParametersInRange(parsed.matrixParams))
        return false;
    // For textures field2 is the texture index and field3 the sampler index. With 16 units both
    // may be 0 to 15.
    for (const ParserParameter& p : parsed.textureParams)
        if (!InRange(p.field2, 0, textureUnits - 1) || !InRange(p.field3, 0, textureUnits - 1))
            return false;
    // The size is tested before CreatePassProgram rounds it up to 16 bytes. The upper bound is
    // itself a multiple of 16, so rounding cannot pass it.
    for (const ParserConstantBuffer& buffer : parsed.constantBuffers)
        if (!InRange(buffer.size, 0, kMaxConstantBufferSize) ||
            !ValueParametersInRange(buffer.vectorParams) || !ValueParametersInRange(buffer.matrixParams))
            return false;
    for (const ParserBufferBinding& binding : parsed.bufferBindings)
        if (!InRange(binding.index, 0, kMaxParameterIndex - 1))
            return false;
    return true;
}

// The last constant-buffer binding of the buffer's name; -1 when none binds it.
int32_t BindSlotOf(const ParserSubProgram& parsed, const std::string& name) {
    // The loop has no early exit, because a later binding of the same name replaces an earlier
    // one.
    int32_t slot = -1;
    for (const ParserBufferBinding& binding : parsed.constantBufferBindings)
        if (binding.name == name)
            slot = binding.index;
    return slot;
}

// The table's vector parameters, its constant buffers' among them.
int32_t VectorParameterCount(const Orvex::GpuProgramParameters& table) {
    // Vectors and matrices share the table's lists; the row count tells them apart.
    const auto vectors = [](const std::vector<Orvex::GpuProgramParameters::ValueParameter>& list) {
        return std::count_if(list.begin(), list.end(), [](const auto& p) { return p.rows <= 1; });
    };
    auto count = vectors(table.GetValueParams());
    for (const Orvex::GpuProgramParameters::ConstantBuffer& buffer : table.GetConstantBuffers())
        count += vectors(buffer.parameters);
    return static_cast<int32_t>(count);
}

int32_t NameId(const std::string& name) {
    int32_t id = -1;
    Orvex::FastPropertyName::Init(id, name.c_str());
    return id;
}

void AddValueParameters(Orvex::GpuProgramParameters& table, const std::vector<ParserParameter>& vectors,
                        const std::vector<ParserParameter>& matrices, int32_t constantBuffer,
                        Orvex::PropertyNamesSet& reads) {
    // The declared index fills the first two arguments alike. Handing over the read set lets the
    // table record the names there, and a constantBuffer of -1 means the program's own parameters.
    for (const ParserParameter& p : vectors)
        table.AddVectorParam(p.field3, p.field3, p.field4, p.name.c_str(), constantBuffer, &reads,
                             static_cast<uint8_t>(p.field2));
    for (const ParserParameter& p : matrices)
        table.AddMatrixParam(p.field3, p.field3, p.name.c_str(), p.field4, kMatrixColumns, constantBuffer,
                             &reads);
}

// Variants of one keyword set, those the device runs kept apart from those it does not.
struct VariantGroup {
    uint64_t keywords = 0;
    std::vector<PassProgram*> supported;
    std::vector<PassProgram*> unsupported;
};

bool SkipsForNativeShadows(uint64_t keywords) {
    // The keyword is looked up on the first call only, then the id is reused.
    static const int32_t nativeShadows = Orvex::ShaderKeywords::Create("SHADOWS_NATIVE");
    // The device-less renderer keeps every variant; a device only those it can sample.
    const int32_t renderer =
        Orvex::IsGfxDevicePresent() ? Orvex::GetGfxDevice().GetRenderer() : kRendererWithoutDevice;
    // A variant is skipped only if all three conditions hold; one without the SHADOWS_NATIVE bit
    // is kept on every device.
    return renderer != kRendererWithoutDevice && !Orvex::GetGfxDeviceCaps().hasNativeShadowMap &&
           (keywords & Orvex::ShaderKeywords::Bit(nativeShadows)) != 0;
}

} // namespace

// The caller owns the returned pass. Its usedProperties list is added to and not cleared, so one
// list can serve several passes.
Pass* PassConversion::ConvertPass(const ParserPass& parsed, Orvex::ShaderErrors& errors,
                                  std::vector<int32_t>& usedProperties, Orvex::Shader* shader) {
    auto* pass = new Pass(kPassNormal);
    // The conversion works on the new pass's read set directly, so what is registered below needs
    // no copying back.
    PassConversion conversion(usedProperties, pass->GetReadProperties());
    conversion.ConvertShaderState(pass->GetState(), parsed.state);
    ConvertChannelBindings(parsed.state.channelBindings, pass->GetChannelBindings());
    MergeShaderTags(pass->GetTags(), parsed.tags);
    pass->SetName(parsed.name);
    // The slot number doubles as the stage given to the program and the state; empty slots are
    // passed over.
    for (int32_t stage = 0; stage < ParserPass::kProgramSlotCount; ++stage) {
        if (!parsed.programs[stage])
            continue;
        Program* program =
            conversion.ConvertProgram(*parsed.programs[stage], stage, parsed.state.gpuProgramId, errors);
        // The reference held here must last until the state has been given the program, so Release
        // comes after this line.
        pass->AddProgramChannels(pass->GetState().SetProgram(stage, program, shader));
        program->Release();
    }
    std::vector<TextureBinding>& stages = pass->GetTextureStages();
    // Resets the list to one default entry per parsed stage, so that index i means the same stage
    // in both lists.
    stages.assign(parsed.textureStages.size(), TextureBinding{});
    for (size_t i = 0; i < parsed.textureStages.size(); ++i) {
        const ParserTextureStage& source = parsed.textureStages[i];
        TextureBinding& stage = stages[i];
        stage.textureProperty = source.textureProperty;
        // An id of -1 is ignored by RegisterUsedProperty, so a stage without a texture or matrix
        // property needs no test here.
        conversion.RegisterUsedProperty(source.textureProperty, kTextureWeight);
        stage.matrixProperty = source.matrixProperty;
        conversion.RegisterUsedProperty(source.matrixProperty, kStageMatrixWeight);
        stage.colorCombiner = source.colorCombiner;
        stage.alphaCombiner = source.alphaCombiner;
        // The colour is converted and registered only when the text set one; otherwise the stage
        // adds no property for it.
        if (source.hasConstantColor) {
            stage.constantColor = ConvertVector(source.constantColor);
            stage.hasConstantColor = true;
            conversion.RegisterVector(stage.constantColor);
        }
    }
    return pass;
}

void PassConversion::ConvertChannelBindings(const ParserChannelBindings& parsed,
                                            Orvex::VertexChannelBindings& out) {
    // Unbound targets keep the device's own unbound marker.
    out.Init();
    // Only bound targets are written. The test also keeps -1 from being cast to a byte, where it
    // would become 255.
    for (int32_t target = 0; target < ParserChannelBindings::kTargetCount; ++target)
        if (parsed.sourceForTarget[target] >= 0)
            out.targetSources[target] = static_cast<uint8_t>(parsed.sourceForTarget[target]);
    out.targetMask = parsed.targetMask;
    out.sourceMask = parsed.sourceMask;
    // Runs last, when the sources and both masks have their final values.
    out.UpdateDirectFlag();
}

void PassConversion::RegisterUsedProperty(int32_t id, uint32_t weight) {
    // An id of -1 stands for a constant, and built-in properties are left out of both lists.
    if (id == -1 || (static_cast<uint32_t>(id) & Orvex::FastPropertyName::kBuiltinFlagMask) != 0)
        return;
    std::vector<int32_t>& names = m_Reads.names;
    // The names are kept sorted by id, which the binary search depends on. Weight is added on
    // first entry only: registering an id with 4 and later with 16 adds 4 in total.
    const auto at = std::lower_bound(names.begin(), names.end(), id);
    if (at == names.end() || *at != id) {
        names.insert(at, id);
        m_Reads.valueSize += weight;
    }
    // The caller's list is searched separately, since it may already hold the id from another
    // pass. It keeps the order of first use, hence the linear search.
    if (std::find(m_UsedProperties.begin(), m_UsedProperties.end(), id) == m_UsedProperties.end())
        m_UsedProperties.push_back(id);
}

void PassConversion::RegisterVector(const VectorVal& value) {
    // A whole-vector property counts once as a vector. Otherwise the components are registered
    // singly, so a colour with two components from properties adds 8 when both are new.
    if (value.id != -1) {
        RegisterUsedProperty(value.id, kVectorWeight);
        return;
    }
    for (const FloatVal& component : value.components)
        RegisterUsedProperty(component.id, kFloatWeight);
}

void PassConversion::ConvertShaderState(ShaderState& state, const ParserRenderState& parsed) {
    // Registers the property id, if any, and returns the converted value, so that one call does
    // both for a field.
    const auto floatValue = [this](const FloatVal& value, bool registered) {
        if (registered)
            RegisterUsedProperty(value.id, kFloatWeight);
        return ConvertFloat(value);
    };
    const auto vectorValue = [this](const VectorVal& value) {
        const VectorVal converted = ConvertVector(value);
        // Registering after conversion loses nothing, as ConvertVector keeps the ids.
        RegisterVector(converted);
        return converted;
    };
    state.alphaTestRef = floatValue(parsed.alphaTestReference, true);
    state.shininess = floatValue(parsed.shininess, true);
    state.color = vectorValue(parsed.color);
    state.diffuse = vectorValue(parsed.materialDiffuse);
    state.ambient = vectorValue(parsed.materialAmbient);
    state.specular = vectorValue(parsed.materialSpecular);
    state.emission = vectorValue(parsed.materialEmission);
    state.stencilRef = floatValue(parsed.stencilRef, true);
    state.lighting = parsed.lighting;
    state.separateSpecular = parsed.separateSpecular;
    state.fogStart = floatValue(parsed.fogStart, true);
    state.fogEnd = floatValue(parsed.fogEnd, true);
    state.fogDensity = floatValue(parsed.fogDensity, true);
    state.fogColor = vectorValue(parsed.fogColor);
    state.fogMode = parsed.fogMode;
    state.colorMaterial = parsed.colorMaterial;
    // From here on values are converted without being registered, so properties behind blend,
    // depth, cull, offset and stencil operation settings do not enter either list through this
    // method.
    state.blendSrc = ConvertFloat(parsed.blendSrc);
    state.blendDst = ConvertFloat(parsed.blendDst);
    state.blendSrcAlpha = ConvertFloat(parsed.blendSrcAlpha);
    state.blendDstAlpha = ConvertFloat(parsed.blendDstAlpha);
    state.blendOp = ConvertFloat(parsed.blendOp);
    state.blendOpAlpha = ConvertFloat(parsed.blendOpAlpha);
    state.colorMask = ConvertFloat(parsed.colorMask);
    state.alphaTestFunc = ConvertFloat(parsed.alphaTestFunction);
    state.alphaToMask = ConvertFloat(parsed.alphaToMask);
    state.zWrite = ConvertFloat(parsed.zWrite);
    state.zTest = ConvertFloat(parsed.zTest);
    state.cullMode = ConvertFloat(parsed.cull);
    state.offsetFactor = ConvertFloat(parsed.offsetFactor);
    state.offsetUnits = ConvertFloat(parsed.offsetUnits);
    state.stencilReadMask = ConvertFloat(parsed.stencilReadMask);
    state.stencilWriteMask = ConvertFloat(parsed.stencilWriteMask);
    state.stencilOps =
        ConvertStencil(parsed.stencilPass, parsed.stencilFail, parsed.stencilZFail, parsed.stencilComp);
    state.stencilOpsFront = ConvertStencil(parsed.stencilPassFront, parsed.stencilFailFront,
                                           parsed.stencilZFailFront, parsed.stencilCompFront);
    state.stencilOpsBack = ConvertStencil(parsed.stencilPassBack, parsed.stencilFailBack,
                                          parsed.stencilZFailBack, parsed.stencilCompBack);
    // Must stay last, since it works on the state whose fields are filled above.
    state.PrepareDeviceStates(0, GetGlobalPropertySheet());
}

// Works in two rounds: variants are first built and sorted into groups by keyword mask, then one
// side of a group goes into the Program and the other is deleted. Of three variants with one
// supported, that one is kept; of two with none supported, both are kept.
Program* PassConversion::ConvertProgram(const ParserProgram& parsed, int32_t stage, int32_t gpuProgramId,
                                        Orvex::ShaderErrors& errors) {
    std::vector<VariantGroup> groups;
    // Maps a mask to a position in groups and not to a pointer, because the vector may move its
    // elements as it grows. Groups keep the order in which their masks first appear.
    std::map<uint64_t, size_t> groupOfKeywords;
    for (const auto& subProgram : parsed.subPrograms) {
        const auto [entry, added] = groupOfKeywords.emplace(subProgram->keywordMask, groups.size());
        if (added)
            groups.push_back(VariantGroup{subProgram->keywordMask, {}, {}});
        // The group already exists at this point, so skipping its variants may leave it empty. An
        // empty group adds nothing to the count and nothing to the program.
        if (SkipsForNativeShadows(subProgram->keywordMask) ||
            !Orvex::IsGpuProgramTextSupported(subProgram->text.c_str()))
            continue;
        PassProgram* variant = CreatePassProgram(*subProgram, errors);
        VariantGroup& group = groups[entry->second];
        // A variant without a GPU program counts as unsupported, which is how one refused for its
        // parameters is sorted.
        const Orvex::GpuProgram* gpuProgram = variant->GetGpuProgram();
        (gpuProgram != nullptr && gpuProgram->IsSupported() ? group.supported : group.unsupported)
            .push_back(variant);
    }
    // The Program is told its variant count when it is made, so this choice between the two lists
    // must match the one in the loop that adds them.
    size_t variantCount = 0;
    for (const VariantGroup& group : groups)
        variantCount += group.supported.empty() ? group.unsupported.size() : group.supported.size();
    // The reference that comes with the new Program passes to the caller; ConvertPass releases it.
    auto* program = new Program(static_cast<int32_t>(variantCount), stage);
    program->SetGpuProgramID(gpuProgramId);
    for (VariantGroup& group : groups) {
        const bool useSupported = !group.supported.empty();
        // The 64-bit mask is handed over as low and high halves: keyword bit 33 becomes bit 1 of
        // the second value.
        for (PassProgram* variant : useSupported ? group.supported : group.unsupported)
            program->AddPassProgram(variant, static_cast<uint32_t>(group.keywords),
                                    static_cast<uint32_t>(group.keywords >> 32));
        // These variants were not added to the program and have no other owner, so they are
        // destroyed here. Where the unsupported ones were kept, the supported list is empty and
        // the loop does nothing.
        for (PassProgram* variant : useSupported ? group.unsupported : group.supported) {
            variant->Destroy();
            delete variant;
        }
    }
    return program;
}

// Returns a new variant in all cases, even a refused one, and the caller must hand it on or delete
// it.
PassProgram* PassConversion::CreatePassProgram(const ParserSubProgram& parsed, Orvex::ShaderErrors& errors) {
    auto* variant = new PassProgram(parsed.text.c_str(), errors);
    Orvex::VertexChannelBindings& bindings = variant->GetChannelBindings();
    // Bindings present once the variant is constructed take precedence; the parsed record is used
    // only when there are none.
    if (bindings.targetMask == 0)
        ConvertChannelBindings(parsed.channelBindings, bindings);
    // With no binding from either place, mesh channel 0 feeds target 1, the vertex input, so the
    // variant is not left without any.
    if (bindings.targetMask == 0)
        bindings.Bind(0, 1);
    // Tested before the parameter table is touched, so a refused variant adds no parameters and
    // registers no constant buffer with the device.
    if (!ParametersFitDevice(parsed)) {
        errors.AddShaderError("Program parameters out of the device's range", 0, false, true);
        // Without its GPU program the variant is unsupported and never uploads anything.
        variant->Destroy();
        return variant;
    }
    Orvex::GpuProgramParameters& table = *variant->GetParameters(0);
    AddValueParameters(table, parsed.vectorParams, parsed.matrixParams, -1, m_Reads);
    for (const ParserConstantBuffer& buffer : parsed.constantBuffers) {
        // Rounds up to a multiple of 16 bytes: 20 becomes 32, and 32 stays 32. The earlier range
        // check keeps the addition from overflowing.
        const int32_t size = (buffer.size + 15) & ~15;
        const int32_t index =
            table.AddConstantBuffer(buffer.name.c_str(), size, BindSlotOf(parsed, buffer.name));
        // The device gets the same rounded size as the table, under the id of the buffer's name.
        Orvex::GetGfxDevice().RegisterConstantBuffer(NameId(buffer.name), size);
        // The index returned by the table ties these parameters to their buffer, in place of the
        // -1 used for the program's own.
        AddValueParameters(table, buffer.vectorParams, buffer.matrixParams, index, m_Reads);
    }
    // Called once the value parameters of the program and its buffers are all in the table.
    table.PrepareValues();
    const int32_t vectorLimit = Orvex::GetGfxDeviceCaps().maxVectorParameters;
    Orvex::GpuProgram* gpuProgram = variant->GetGpuProgram();
    // A limit of zero or less means no check. Marking happens before the return, so ConvertProgram
    // sees the variant as unsupported and drops it if a supported one shares its keywords.
    if (gpuProgram != nullptr && vectorLimit > 0 && VectorParameterCount(table) > vectorLimit)
        gpuProgram->MarkUnsupported();
    for (const ParserParameter& p : parsed.textureParams)
        table.AddTextureParam(p.field2, p.field3, p.name.c_str(), p.field4, &m_Reads);
    for (const ParserBufferBinding& binding : parsed.bufferBindings) {
        table.AddBufferParam(binding.index, binding.name.c_str(), &m_Reads);
        // Adds the name to the caller's list of used properties as well; if the read set already
        // holds it, no weight is added.
        RegisterUsedProperty(NameId(binding.name), kBufferWeight);
    }
    return variant;
}

} // namespace ShaderLang
