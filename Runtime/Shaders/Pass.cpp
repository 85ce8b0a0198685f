/*
 * Applies a shader pass to the graphics device and prepares what that needs: vertex channel
 * bindings, light mode, a support check and a hash of the program parameters. Validate creates the
 * texture combiners that ApplyPass sets while no fragment program is active, so it has to come
 * first. PrepareChannels fills the bindings that ApplyPass returns when the applied state supplies
 * none. Grab passes take a short path of their own through both ApplyPass and Validate.
 */
#include "Runtime/Shaders/Pass.h"

#include "Runtime/Core/Utilities/Hashing.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/GrabPass.h"
#include "Runtime/Shaders/PassLightMode.h"
#include "Runtime/Shaders/PassProgram.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderPropertyHash.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/TextureChannels.h"

#include <cstring>

namespace ShaderLang {

using namespace Orvex;

namespace {

// The format must have two %s places, for the shader's name and then the pass's.
void PrintUnsupported(const char* format, const std::string& passName) {
    PrintfConsole("WARNING: Shader ");
    PrintfConsole(format, GetCurrentShaderName().c_str(), passName.c_str());
}

// Changes only the letters a to z, so the result does not depend on the locale.
std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

Pass::Pass(PassKind kind) : m_Kind(kind) {}

Pass::~Pass() {
    if (m_Combiners != nullptr)
        GetGfxDevice().DeleteTextureCombiners(m_Combiners);
}

// The pass deletes itself when the count reaches zero, so it must come from new, and a caller must
// not touch it after giving up its reference.
void Pass::Release() {
    if (--m_RefCount == 0)
        delete this;
}

// Returns null for a pass that is not a normal one. The result can point into this pass, so it
// must not outlive it.
const VertexChannelBindings* Pass::ApplyPass(int32_t floatPropertiesHash, const PropertySheet* sheet,
                                             Shader* shader) {
    if (m_Kind == kPassGrab) {
        ApplyGrabPass(m_GrabTextureName);
        return nullptr;
    }
    if (m_Kind != kPassNormal)
        return nullptr;
    const VertexChannelBindings* bindings = m_State.Apply(floatPropertiesHash, sheet, shader);
    GfxDevice& device = GetGfxDevice();
    // The state is applied first because that settles whether a fragment program is active; the
    // combiners are set only when none is.
    if (!device.IsShaderActive(ShaderState::kFragmentSlot))
        device.SetTextureCombiners(m_Combiners, sheet);
    return bindings != nullptr ? bindings : &m_ChannelBindings;
}

// Collects the channels that the fixed vertex stage needs: position in any case, normals for
// lighting, colors for color material, and coordinates for each texture stage. A fragment program
// without a vertex program gets its texture coordinates from that same stage, so its channels are
// added too.
void Pass::BuildChannelBindings(const PropertySheet* sheet) {
    const PropertySheet& readFrom = PropertySheet::OrGlobal(sheet);
    m_ChannelBindings.Bind(kShaderChannelVertex, kTargetVertex);
    if (m_State.lighting)
        m_ChannelBindings.Bind(kShaderChannelNormal, kTargetNormal);
    if (m_State.colorMaterial != 0)
        m_ChannelBindings.Bind(kShaderChannelColor, kTargetColor);
    for (size_t stage = 0; stage < m_Stages.size(); ++stage)
        BindTexGenChannel(m_ChannelBindings,
                          readFrom.GetTextureBinding(m_Stages[stage].textureProperty).second,
                          static_cast<int32_t>(stage));
    const Program* fragment = m_State.programs[ShaderState::kFragmentSlot];
    if (fragment != nullptr && m_State.programs[ShaderState::kVertexSlot] == nullptr)
        fragment->BindTextureChannels(m_ChannelBindings, readFrom);
}

// The first call on a pass without bindings builds them. Bindings that already exist are adjusted:
// with a vertex program the target for all coordinates is dropped, otherwise its source is spread
// over the stages. With two stages and no generated coordinates, that source ends up on
// coordinates 0 and 1. The returned mask also covers the channels of the programs.
uint32_t Pass::PrepareChannels(const PropertySheet* sheet) {
    if (m_ChannelBindings.targetMask == 0) {
        BuildChannelBindings(sheet);
    } else if (m_State.programs[ShaderState::kVertexSlot] != nullptr) {
        m_ChannelBindings.Unbind(kTargetAllTexCoords);
    } else {
        const uint8_t source = m_ChannelBindings.targetSources[kTargetAllTexCoords];
        if (source != VertexChannelBindings::kUnbound) {
            // A stage reads its texture from the global sheet when the material's has none, and
            // a texture named nowhere yet generates no coordinates either: both take the mesh's.
            const PropertySheet& readFrom = PropertySheet::OrGlobal(sheet);
            for (size_t stage = 0; stage < m_Stages.size(); ++stage) {
                if (readFrom.GetTextureBinding(m_Stages[stage].textureProperty).second <= 0)
                    m_ChannelBindings.Bind(source, kTargetTexCoord0 + static_cast<int32_t>(stage));
            }
            // Dropped once it is spread, so a later call finds it unbound and does not repeat the
            // work.
            m_ChannelBindings.Unbind(kTargetAllTexCoords);
        }
        // Bindings that were given without a position get one here.
        m_ChannelBindings.Bind(kShaderChannelVertex, kTargetVertex);
    }
    return m_ChannelBindings.sourceMask | m_ProgramChannels;
}

// Packs the mode into the upper 16 bits and the options into the lower ones: mode 3 with soft
// vegetation gives 0x30001. A LIGHTMODE tag replaces the mode derived from lighting, and an
// unknown one is reported and becomes kPassAlways, even in a lit pass.
int32_t Pass::UpdateLightMode() {
    int32_t mode = m_State.lighting ? kPassVertex : kPassAlways;
    const int32_t lightModeTag = FindShaderTag(m_Tags, "LIGHTMODE");
    if (lightModeTag != -1) {
        const char* text = GetShaderTagName(lightModeTag);
        mode = FindPassLightMode(text);
        // A negative mode must not reach the shift below: -1 would turn into 0xFFFF0000.
        if (mode < 0) {
            ReportError(0, (std::string("Invalid lightMode: ") + text).c_str());
            mode = kPassAlways;
        }
    }
    uint32_t options = 0;
    const int32_t optionsTag = FindShaderTag(m_Tags, "REQUIREOPTIONS");
    // The option is found anywhere in the tag's text and in any case.
    if (optionsTag != -1 &&
        UpperCase(GetShaderTagName(optionsTag)).find("SOFTVEGETATION") != std::string::npos)
        options |= 1;
    m_LightModeWord = options | (static_cast<uint32_t>(mode) << 16);
    return mode;
}

bool Pass::Validate(const PropertySheet* sheet) {
    if (m_Kind == kPassGrab) {
        const GfxDeviceCaps& caps = GetGfxDeviceCaps();
        return RenderTexture::IsEnabled() &&
               caps.npotRenderTextures >= 1 && caps.allowsGrabPass;
    }
    return ValidateNormalPass(sheet);
}

// Prints the reason for each refusal. A device without fixed-function stages needs both a vertex
// and a fragment program, since nothing else can fill the empty slot.
bool Pass::ValidateNormalPass(const PropertySheet* sheet) {
    const bool hasVertex = m_State.programs[ShaderState::kVertexSlot] != nullptr;
    const bool hasFragment = m_State.programs[ShaderState::kFragmentSlot] != nullptr;
    if (!GetGfxDeviceCaps().hasFixedFunction && (!hasVertex || !hasFragment)) {
        PrintUnsupported(
            "Unsupported: '%s' - Pass '%s' has no shader programs (Fixed-Function not supported)\n", m_Name);
        return false;
    }
    if (!m_State.IsSupported()) {
        PrintUnsupported("Unsupported: '%s' - Pass '%s' shader state not supported\n", m_Name);
        return false;
    }
    // Combiners from an earlier call are kept; creating them again would lose the first set.
    if (m_Combiners != nullptr)
        return true;
    // Tells the combiners whether a primary color will reach them, be it from lighting, a vertex
    // program, the mesh or the color material.
    const bool primaryColor = m_State.lighting || hasVertex ||
                              (m_ChannelBindings.sourceMask & (1u << kShaderChannelColor)) != 0 ||
                              m_State.colorMaterial != 0;
    m_Combiners =
        GetGfxDevice().CreateTextureCombiners(static_cast<int32_t>(m_Stages.size()), m_Stages.data(), sheet,
                                              primaryColor, m_State.separateSpecular);
    if (m_Combiners == nullptr) {
        PrintfConsole("WARNING: Shader ");
        PrintfConsole("Unsupported: '%s' - Invalid texture combiner\n", GetCurrentShaderName().c_str());
        return false;
    }
    return true;
}

void Pass::ReleaseGpuResources() {
    m_State.ReleasePrograms();
    if (m_Combiners != nullptr)
        GetGfxDevice().DeleteTextureCombiners(m_Combiners);
}

// The pass's address is part of the hashed bytes, so the result is meaningful only within this run
// and while the pass lives. The given keywords just enter the hash; the variants are chosen by the
// global keyword set.
uint32_t Pass::ComputeParameterHash(ShaderKeywordSet keywords, const PropertySheet* sheet) {
    const ShaderKeywordSet global = GetGlobalKeywordSet();
    GpuProgramParameters* tables[ShaderState::kProgramSlots] = {};
    // The whole pass address (8 bytes here) and the keyword set lead the buffer.
    size_t size = sizeof(Pass*) + sizeof(ShaderKeywordSet);
    // This round picks the parameter tables and adds up their sizes, and the loop further down
    // fills them in. Both must cover the same tables, or the values would not fit the buffer
    // exactly.
    for (int32_t slot = 0; slot < ShaderState::kProgramSlots; ++slot) {
        Program* program = m_State.programs[slot];
        PassProgram* variant = program != nullptr ? program->GetPassProgram(global) : nullptr;
        tables[slot] = variant != nullptr ? variant->GetParameters(0) : nullptr;
        if (tables[slot] != nullptr) {
            tables[slot]->PrepareIfChanged();
            size += tables[slot]->GetValuesSize();
        }
    }
    HashBuffer buffer(size);
    uint8_t* out = buffer.Data();
    const Pass* self = this;
    std::memcpy(out, &self, sizeof(self));
    std::memcpy(out + sizeof(self), &keywords, sizeof(keywords));
    out += sizeof(self) + sizeof(keywords);
    // Each call returns the position after its values, so the tables lie one behind the other in
    // slot order, and empty slots take no room.
    for (GpuProgramParameters* table : tables)
        if (table != nullptr)
            out = table->FillParameterValues(sheet, out, buffer.Data(), nullptr, nullptr);
    return ComputeMurmurHash2(buffer.Data(), size, kPropertyHashSeed);
}

} // namespace ShaderLang
