/*
 * States, shaders, textures and render surfaces are offered to callers through client-side
 * records, with each call sent to the real device directly or, while m_Streaming is set, as a
 * command. A record holds an atomic pointer to the real object: the direct path fills it at once,
 * and a streamed create sends the record's address so that later commands can refer to it. What
 * callers may ask for, such as active shaders, coordinate generation, bound targets and their
 * formats, is kept on this side, so those getters need not wait. Calls that must bring back a
 * result use the live queue and block on WaitForReply. Uploads and other calls that a recording
 * cannot hold mark it as failed.
 */
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/Threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/Threaded/ClientTextureCombiners.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandItems.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

// The state pointers given to callers are addresses of a record's description. The cast back works
// because the description sits at the very start of ClientDeviceState, and it must stay there.
template <class State>
const ClientDeviceState<State>* RecordOf(const State* state) {
    return reinterpret_cast<const ClientDeviceState<State>*>(state);
}

// Takes pointers made by InternClientState, not a caller's own description, which has no record
// around it. Null stays null.
template <class State>
const State* RealOf(const State* state) {
    return state != nullptr ? RecordOf(state)->real.load(std::memory_order_acquire) : nullptr;
}

} // namespace

// State objects: one record per distinct description, its bytes compared as memcmp does.

template <class State>
const State* GfxDeviceClient::InternClientState(ClientStateMap<State>& map, const State& description,
                                                GfxCommand code, const State* (GfxDevice::*create)(const State&)) {
    // The key is the raw bytes, padding included. Two descriptions with equal fields but different
    // padding get two records, which costs memory but still gives each a matching state.
    std::array<uint8_t, sizeof(State)> key;
    std::memcpy(key.data(), &description, sizeof(State));
    // A known description returns the record made earlier and creates or sends nothing. Equal
    // descriptions thus share one address.
    auto found = map.find(key);
    if (found != map.end())
        return &found->second->description;
    auto record = std::make_unique<ClientDeviceState<State>>();
    // Copied as bytes, like the key, so the record matches the key down to the padding.
    std::memcpy(static_cast<void*>(&record->description), &description, sizeof(State));
    // The raw pointer is taken before the move, which leaves record empty. The record lives on the
    // heap, so its address holds while the map grows; the returned pointer and the commands depend
    // on that.
    ClientDeviceState<State>* made = record.get();
    map.emplace(std::move(key), std::move(record));
    if (!m_Streaming) {
        // The member pointer is called on the real device, so its own version of the create
        // function runs. The store can be relaxed because the record has not been handed to
        // another thread yet.
        made->real.store((m_RealDevice->*create)(description), std::memory_order_relaxed);
    } else {
        GfxCommandWriter writer = Writer();
        writer.Begin(code);
        // The command names the record and carries no description of its own, so a record's
        // description must not change once it is made.
        writer.Item(static_cast<const void*>(made));
        writer.End(code);
    }
    return &made->description;
}

// The four create functions differ just in the map, the command code and the member function they
// pass on.
const DepthState* GfxDeviceClient::CreateDepthState(const DepthState& description) {
    return InternClientState(m_DepthStates, description, kGfxCmdCreateDepthState, &GfxDevice::CreateDepthState);
}

const BlendState* GfxDeviceClient::CreateBlendState(const BlendState& description) {
    return InternClientState(m_BlendStates, description, kGfxCmdCreateBlendState, &GfxDevice::CreateBlendState);
}

const StencilState* GfxDeviceClient::CreateStencilState(const StencilState& description) {
    return InternClientState(m_StencilStates, description, kGfxCmdCreateStencilState,
                             &GfxDevice::CreateStencilState);
}

const RasterState* GfxDeviceClient::CreateRasterState(const RasterState& description) {
    return InternClientState(m_RasterStates, description, kGfxCmdCreateRasterState,
                             &GfxDevice::CreateRasterState);
}

void GfxDeviceClient::SetDepthState(const DepthState* state) {
    // The client pointer is stored here in both modes, not the real one, so this side keeps the
    // same pointer that the caller holds.
    StoreDepthState(state);
    // The direct path needs the real state now. The command takes the client pointer, because the
    // real state may not exist yet while its create command is in the stream.
    if (!m_Streaming)
        m_RealDevice->SetDepthState(RealOf(state));
    else
        Send(kGfxCmdSetDepthState, static_cast<const void*>(state));
}

void GfxDeviceClient::SetBlendState(const BlendState* state, float alphaReference) {
    StoreBlendState(state);
    if (!m_Streaming) {
        m_RealDevice->SetBlendState(RealOf(state), alphaReference);
        return;
    }
    // State first, reference value second: the reader must take the two items in this order.
    // SetStencilState lays out its command the same way.
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdSetBlendState);
    writer.Item(static_cast<const void*>(state));
    writer.Item(alphaReference);
}

void GfxDeviceClient::SetStencilState(const StencilState* state, int32_t stencilReference) {
    StoreStencilState(state);
    // The reference value is not part of the interned description, so one state serves many
    // reference values without further records.
    if (!m_Streaming) {
        m_RealDevice->SetStencilState(RealOf(state), stencilReference);
        return;
    }
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdSetStencilState);
    writer.Item(static_cast<const void*>(state));
    writer.Item(stencilReference);
}

void GfxDeviceClient::SetRasterState(const RasterState* state) {
    StoreRasterState(state);
    if (!m_Streaming)
        m_RealDevice->SetRasterState(RealOf(state));
    else
        Send(kGfxCmdSetRasterState, static_cast<const void*>(state));
}

// GPU programs and shaders.

std::unique_ptr<GpuProgram> GfxDeviceClient::CreateGpuProgram(const char* text, GpuProgramOutput& output) {
    // The command holds the addresses of text, output and a reply on this stack. All three must
    // stay alive until the worker has answered, which the wait below ensures.
    if (!UsesLiveQueue())
        return m_RealDevice->CreateGpuProgram(text, output);
    std::atomic<GpuProgram*> reply{nullptr};
    GfxCommandWriter writer = LiveWriter();
    writer.Begin(kGfxCmdCreateGpuProgram);
    writer.Item(GfxCreateGpuProgramItem{text, &output, &reply});
    writer.End(kGfxCmdCreateGpuProgram);
    m_Worker->WaitForReply();
    // The worker leaves a bare pointer in the reply, and the returned unique_ptr takes ownership
    // of it. If no program was made the reply is still null and so is the result.
    return std::unique_ptr<GpuProgram>(reply.load(std::memory_order_acquire));
}

void GfxDeviceClient::CreateGpuProgramVariant(void* passProgram, int32_t fogMode) {
    if (!UsesLiveQueue()) {
        m_RealDevice->CreateGpuProgramThreadable(passProgram, fogMode);
        return;
    }
    // There is no reply object: the result shows in the pass program itself. The wait makes sure
    // that PrepareStage finds the new variant when it looks again.
    GfxCommandWriter writer = LiveWriter();
    writer.Begin(kGfxCmdCreateGpuProgramVariant);
    writer.Item(passProgram);
    writer.Item(fogMode);
    writer.End(kGfxCmdCreateGpuProgramVariant);
    m_Worker->WaitForReply();
}

GpuProgram* GfxDeviceClient::PrepareStage(void* passProgram, int32_t fogMode, bool direct, int32_t stage,
                                          GfxShadersItem& item, GpuProgramParameters*& table) {
    // Finds one stage's program and value table and enters them in item. A null result leaves the
    // stage's slot as it was, which is empty in a fresh item. The direct flag chooses whether a
    // missing variant is made by the real device here or through the live queue.
    GfxShaderServices& shaders = GetModuleInterface<GfxShaderServices>();
    GpuProgram* program = nullptr;
    const VertexChannelBindings* bindings = nullptr;
    // The lookup gets no negative mode: a fogMode of -1 uses table 0, while the variant is made
    // with the -1 as given.
    const int32_t tableMode = std::max(fogMode, 0);
    if (passProgram == nullptr || !shaders.GetPassProgramParts(passProgram, tableMode, program, table, bindings))
        return nullptr;
    // A table that is already prepared skips all of this, so a pass costs the creation and the
    // wait once for each of its modes.
    if (table->GetState() != GpuProgramParameters::kPrepared) {
        if (direct)
            m_RealDevice->CreateGpuProgramThreadable(passProgram, fogMode);
        else
            CreateGpuProgramVariant(passProgram, fogMode);
        // Making the variant may have replaced the entry's program.
        if (!shaders.GetPassProgramParts(passProgram, tableMode, program, table, bindings))
            return nullptr;
        // Must follow the creation, on the table found by the second lookup, and come before the
        // size is read below.
        table->PrepareValues();
    }
    item.programs[stage] = program;
    item.parameters[stage] = table;
    // This size decides later whether the stage gets a value block: 0 means none.
    item.valueSizes[stage] = static_cast<int32_t>(table->GetValuesSize());
    return program;
}

namespace {

// The devices whose programs follow the fog mode they were last given.
bool UsesDeviceFogMode(int32_t renderer) {
    return renderer == 0 || renderer == kGfxRendererGLES20 || renderer == 10 || renderer == kGfxRendererGLES30;
}

} // namespace

void GfxDeviceClient::SetShadersMainThread(void* const passPrograms[kShaderStageCount],
                                           const ShaderLang::PropertySheet* sheet) {
    // The flags belong to the current context and are cleared first, so a stage that has no
    // program this time does not stay active from the last call.
    DisplayListContext& context = *m_Current;
    std::fill(std::begin(context.shaderActive), std::end(context.shaderActive), false);
    GfxShadersItem item{};
    GpuProgramParameters* tables[kShaderStageCount] = {};
    // The client's own fog mode is used here, and a missing variant is made through
    // CreateGpuProgramVariant.
    for (int32_t stage = 0; stage < kShaderStageCount; ++stage) {
        const GpuProgram* program =
            PrepareStage(passPrograms[stage], GetFogParams().mode, false, stage, item, tables[stage]);
        // A program turns on the stage that matches its kind, and one found in another slot does
        // not count.
        if (program != nullptr && program->GetKind() == stage)
            context.shaderActive[stage] = true;
        // A combined program serves stages 1 and 2 together, whichever slot it came from.
        if (program != nullptr && program->GetKind() == GpuProgram::kKindCombined)
            context.shaderActive[1] = context.shaderActive[2] = true;
    }
    context.shadersSet = true;

    if (m_Streaming) {
        GfxCommandWriter writer = Writer();
        writer.Begin(kGfxCmdSetShaders);
        // The item goes first, then one value block per stage in stage order. Stages of size 0
        // leave no block, so sizes 64, 0 and 32 give a block of 64 bytes followed by one of 32.
        // The reader has to walk the sizes in the same way.
        writer.Item(item);
        // Patches and failures matter to a recording alone. Outside one, both pointers are null
        // and the values are just filled in from the sheet.
        const bool recording = m_RecordingDepth > 0;
        for (int32_t stage = 0; stage < kShaderStageCount; ++stage) {
            if (item.valueSizes[stage] <= 0)
                continue;
            // The space is reserved in the stream and filled in place, which saves a copy. The
            // pointer is good until the next write, which may move the buffer, so it is fetched
            // anew for each stage.
            uint8_t* block = static_cast<uint8_t*>(
                context.stream.GetWriteDataPointer(static_cast<uint32_t>(item.valueSizes[stage]), 1));
            if (block == nullptr)
                continue;
            bool failed = false;
            // Patches are offsets from the recording's start, which may move as it grows later.
            const uint8_t* start = static_cast<const uint8_t*>(context.stream.GetBuffer());
            tables[stage]->FillParameterValues(sheet, block, start, recording ? &context.patches : nullptr,
                                               recording ? &failed : nullptr);
            // One failing stage spoils the whole recording. The loop still goes on, so that the
            // blocks keep agreeing with the sizes in the item.
            if (failed)
                context.recordingFailed = true;
        }
        return;
    }
    // The threadable devices take prepared values only. One that keeps programs per fog mode gets
    // the programs of its own fog mode, its variants made by itself here.
    if (m_RealDevice->UsesPerFogModePrograms()) {
        // The mode is read from the real device and not from the client. Renderers whose programs
        // do not follow it use mode 0.
        const int32_t fogMode = UsesDeviceFogMode(m_RealDevice->GetRenderer()) ? m_RealDevice->GetFogParams().mode : 0;
        // The first pass chose programs by the client's fog mode, so the item is emptied and
        // filled again along with the tables. The active flags set above are kept.
        item = GfxShadersItem{};
        for (int32_t stage = 0; stage < kShaderStageCount; ++stage)
            PrepareStage(passPrograms[stage], fogMode, true, stage, item, tables[stage]);
    }
    // These vectors own the value bytes until the call at the end returns. A stage without values
    // leaves its pointer null.
    std::vector<uint8_t> blocks[kShaderStageCount];
    const uint8_t* values[kShaderStageCount] = {};
    for (int32_t stage = 0; stage < kShaderStageCount; ++stage) {
        if (item.valueSizes[stage] <= 0)
            continue;
        blocks[stage].resize(static_cast<size_t>(item.valueSizes[stage]));
        // The block is its own start address, since there are no patches whose offsets would need
        // a stream.
        tables[stage]->FillParameterValues(sheet, blocks[stage].data(), blocks[stage].data(), nullptr, nullptr);
        values[stage] = blocks[stage].data();
    }
    m_RealDevice->SetShadersThreadable(nullptr, item.programs, item.parameters, values);
}

void GfxDeviceClient::DeleteShaderPassProgram(void* passProgram) {
    if (!m_Streaming)
        m_RealDevice->DeleteShaderPassProgram(passProgram);
    else
        Send(kGfxCmdDeleteShaderPassProgram, passProgram);
}

// Answered from the current context without asking the real device. A stage out of range counts as
// inactive and does not index the array.
bool GfxDeviceClient::IsShaderActive(int32_t shaderStage) const {
    return shaderStage >= 0 && shaderStage < kShaderStageCount && m_Current->shaderActive[shaderStage];
}

void GfxDeviceClient::RegisterConstantBuffer(int32_t nameID, int32_t size) {
    if (!m_Streaming) {
        m_RealDevice->RegisterConstantBuffer(nameID, size);
        return;
    }
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdRegisterConstantBuffer);
    writer.Item(nameID);
    writer.Item(size);
}

// Texture-coordinate generation, answered from the masks so that no getter waits.

void GfxDeviceClient::SetTexGenMasks(int32_t unit, int32_t texGen) {
    // Each mask has one bit per unit, so units outside 0 to 31 are ignored. A shift by such a
    // number would be undefined.
    if (unit < 0 || unit > 31)
        return;
    const uint32_t bit = 1u << unit;
    // Modes 2 and 3 set the unit's bit in the first mask, modes 1, 4 and 5 in the second, and
    // other modes clear both, so a unit is in one mask at most. For unit 3 and mode 4 the bit is
    // 8: m_ProjectedMask gains it and m_TexGenMask loses it.
    m_TexGenMask = (texGen == 2 || texGen == 3) ? (m_TexGenMask | bit) : (m_TexGenMask & ~bit);
    m_ProjectedMask = (texGen == 1 || texGen == 4 || texGen == 5) ? (m_ProjectedMask | bit) : (m_ProjectedMask & ~bit);
}

bool GfxDeviceClient::IsTexGenEnabled(int32_t unit) const {
    // With stage 1 active the answer is no, whatever the mask holds. The mask itself is kept, so
    // the bits count again once that stage is off.
    return !m_Current->shaderActive[1] && unit >= 0 && unit < 32 && (m_TexGenMask >> unit & 1u) != 0;
}

bool GfxDeviceClient::IsTextureProjected(int32_t unit) const {
    return !m_Current->shaderActive[1] && unit >= 0 && unit < 32 && (m_ProjectedMask >> unit & 1u) != 0;
}

bool GfxDeviceClient::AnyTexGenEnabled() const {
    // The whole mask is tested at once: any nonzero value means that at least one unit has its bit
    // set.
    return !m_Current->shaderActive[1] && m_TexGenMask != 0;
}

bool GfxDeviceClient::AnyTextureProjected() const {
    return !m_Current->shaderActive[1] && m_ProjectedMask != 0;
}

// Textures.

// A sheet's texture of whatever dimension.
constexpr int32_t kAnyTextureDimension = 5;

TextureCombiners* GfxDeviceClient::CreateTextureCombiners(int32_t stageCount, const ShaderLang::TextureBinding* stages,
                                                          const ShaderLang::PropertySheet* sheet,
                                                          bool hasVertexColorOrLighting, bool usesAddSpecular) {
    // Every refusal happens before the record is made, so a null result leaves nothing to free and
    // nothing in the stream.
    if (stageCount < 0 || stageCount > GetGfxDeviceCaps().maxTexCombinerStages)
        return nullptr;
    // The question goes to the real device directly in both modes. One unsupported stage is enough
    // to refuse the whole set.
    for (int32_t stage = 0; stage < stageCount; ++stage)
        if (!m_RealDevice->IsCombineModeSupported(stages[stage].colorCombiner))
            return nullptr;
    GfxShaderServices& shaders = GetModuleInterface<GfxShaderServices>();
    for (int32_t stage = 0; stage < stageCount; ++stage) {
        int32_t source = kPropertyNoValue;
        const int32_t texture = stages[stage].textureProperty;
        // A texture property of -1 means that the stage names none, so there is nothing to look
        // up. A stage that does name one must find it through the sheet.
        if (texture != -1 && shaders.GetTexEnv(sheet, texture, kAnyTextureDimension, source) == nullptr)
            return nullptr;
    }
    auto* record = new ClientTextureCombiners;
    // The stages are copied because SetTextureCombiners reads them on each later call, when the
    // caller's array may be gone.
    record->stages = std::make_unique<ShaderLang::TextureBinding[]>(static_cast<size_t>(stageCount));
    std::copy_n(stages, stageCount, record->stages.get());
    record->count = stageCount;
    if (!m_Streaming) {
        // The real device is given the record's copy of the stages, which lasts as long as the
        // record, and not the caller's array.
        record->real.store(m_RealDevice->CreateTextureCombiners(stageCount, record->stages.get(), sheet,
                                                                hasVertexColorOrLighting, usesAddSpecular),
                           std::memory_order_relaxed);
        return record->AsHandle();
    }
    // The render thread makes the object without a sheet: a replay could not hand it one.
    MarkRecordingFailed();
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdCreateTextureCombiners);
    // The stage descriptions are not written to the stream; they are reached through the record,
    // which must therefore outlive the commands that name it.
    writer.Item(static_cast<const void*>(record));
    writer.Item(GfxCreateCombinersItem{stageCount, hasVertexColorOrLighting, usesAddSpecular, {0, 0}});
    writer.End(kGfxCmdCreateTextureCombiners);
    return record->AsHandle();
}

void GfxDeviceClient::DeleteTextureCombiners(TextureCombiners*& combiners) {
    ClientTextureCombiners* record = ClientTextureCombiners::From(combiners);
    // The caller's pointer is cleared even if there is nothing to delete.
    combiners = nullptr;
    if (record == nullptr)
        return;
    // When streaming, the record goes along with the command, since commands ahead of it may still
    // need its stages. The direct path frees it after the real object.
    if (m_Streaming) {
        Send(kGfxCmdDeleteTextureCombiners, static_cast<const void*>(record));
        return;
    }
    TextureCombiners* real = record->real.load(std::memory_order_acquire);
    m_RealDevice->DeleteTextureCombiners(real);
    delete record;
}

// Each stage's binding is taken from the sheet, in the stream itself when streaming; its
// coordinate generation mode updates the unit's bits of both masks.
void GfxDeviceClient::SetTextureCombiners(TextureCombiners* combiners, const ShaderLang::PropertySheet* sheet) {
    ClientTextureCombiners* record = ClientTextureCombiners::From(combiners);
    if (record == nullptr)
        return;
    const auto count = static_cast<uint32_t>(std::max(record->count, 0));
    std::unique_ptr<GfxTextureBinding[]> local;
    GfxTextureBinding* bindings = nullptr;
    // The writer is made in both modes, as it is needed again at the end, but it writes nothing on
    // the direct path.
    GfxCommandWriter writer = Writer();
    if (m_Streaming) {
        writer.Begin(kGfxCmdSetTextureCombiners);
        writer.Item(static_cast<const void*>(record));
        // The bindings are resolved straight into the reserved space. Since later writes may move
        // the stream, all of them must be filled before the colors are reserved further down.
        bindings = static_cast<GfxTextureBinding*>(writer.ReserveArray(count * uint32_t(sizeof(GfxTextureBinding))));
    } else {
        local = std::make_unique<GfxTextureBinding[]>(count);
        bindings = local.get();
    }
    for (uint32_t stage = 0; bindings != nullptr && stage < count; ++stage) {
        const ShaderLang::TextureBinding& description = record->stages[stage];
        // Reserved stream memory has no defined content, so each binding starts from its defaults
        // before the sheet is applied.
        bindings[stage] = GfxTextureBinding();
        GfxPatchInfo* patches = m_Streaming ? RecordingPatches() : nullptr;
        // A binding that cannot be resolved fails the recording when there is a patch list.
        // Without one the result is not acted upon, and the binding is used as it stands.
        if (!ResolveTexturePatch(patches, description.textureProperty, description.matrixProperty,
                                 kAnyTextureDimension, &bindings[stage], m_Streaming ? StreamStart() : nullptr, sheet) &&
            patches != nullptr)
            MarkRecordingFailed();
        // The mode sits in bits 4 to 7 of the flags. Flags of 0x23 give mode 2, which sets the
        // stage's bit in m_TexGenMask.
        SetTexGenMasks(static_cast<int32_t>(stage), (bindings[stage].flags >> 4) & 0xF);
    }
    // Units beyond the last stage are switched off, or bits from an earlier, longer set would
    // stay. With two stages, units 2 to 31 are cleared.
    for (uint32_t unit = count; unit < 32; ++unit)
        SetTexGenMasks(static_cast<int32_t>(unit), 0);
    // The real device takes the sheet and works out the bindings for itself. On this path the
    // local array has served just to bring the two masks up to date.
    if (!m_Streaming) {
        m_RealDevice->SetTextureCombiners(record->real.load(std::memory_order_acquire), sheet);
        return;
    }
    // The colors form a second block behind all the bindings, four floats to a stage, so stage 2
    // starts at colors + 8.
    if (auto* colors = static_cast<float*>(writer.ReserveArray(count * uint32_t(sizeof(ColorRGBAf)))))
        for (uint32_t stage = 0; stage < count; ++stage)
            ResolveVectorPatch(RecordingPatches(), record->stages[stage].constantColor, colors + stage * 4,
                               StreamStart(), sheet);
    writer.End(kGfxCmdSetTextureCombiners);
}

void GfxDeviceClient::SetTexture(int32_t shaderStage, int32_t unit, int32_t samplerUnit, TextureID texture,
                                 int32_t dimension, float mipBias) {
    if (!m_Streaming)
        m_RealDevice->SetTexture(shaderStage, unit, samplerUnit, texture, dimension, mipBias);
    else
        Send(kGfxCmdSetTexture, GfxTextureItem{shaderStage, unit, samplerUnit, texture, dimension, mipBias});
}

void GfxDeviceClient::SetTextureTransform(int32_t unit, int32_t dimension, int32_t texGen, bool identity,
                                          const Matrix4x4f& matrix) {
    // The masks are updated before the mode is looked at, so the getters above answer for the new
    // mode at once, even while the command is still in the stream.
    SetTexGenMasks(unit, texGen);
    if (!m_Streaming)
        m_RealDevice->SetTextureTransform(unit, dimension, texGen, identity, matrix);
    else
        Send(kGfxCmdSetTextureTransform, GfxTextureTransformItem{unit, dimension, texGen, identity ? 1 : 0, matrix});
}

void GfxDeviceClient::SetTextureParams(TextureID texture, int32_t dimension, int32_t filter, int32_t wrap,
                                       int32_t anisoLevel, bool hasMipMaps, int32_t colorSpace) {
    if (!m_Streaming) {
        m_RealDevice->SetTextureParams(texture, dimension, filter, wrap, anisoLevel, hasMipMaps, colorSpace);
        return;
    }
    // The bool becomes one byte, and three zero bytes fill up the word ahead of colorSpace, so the
    // item contains no undefined bytes there.
    GfxTextureParamsItem item{texture, dimension, filter, wrap, anisoLevel, hasMipMaps ? uint8_t(1) : uint8_t(0),
                              {0, 0, 0}, colorSpace};
    Send(kGfxCmdSetTextureParams, item);
}

void GfxDeviceClient::SetTextureName(TextureID texture, const char* name) {
    if (!m_Streaming) {
        m_RealDevice->SetTextureName(texture, name);
        return;
    }
    // A null name is replaced so that strlen has a string to read. The length includes the
    // terminator, so a name like Sky is sent as 4 bytes and arrives as a complete C string.
    const char* text = name != nullptr ? name : "";
    const int32_t length = static_cast<int32_t>(std::strlen(text) + 1);
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdSetTextureName);
    writer.Item(GfxTextureNameItem{texture, length});
    writer.Bytes(text, static_cast<uint32_t>(length));
}

void GfxDeviceClient::UploadTexture2D(TextureID texture, int32_t dimension, const uint8_t* data, int32_t dataSize,
                                      int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                      uint32_t uploadFlags, int32_t skipMipLevels, int32_t usageMode,
                                      int32_t colorSpace) {
    if (!m_Streaming) {
        m_RealDevice->UploadTexture2D(texture, dimension, data, dataSize, width, height, format, mipCount,
                                      uploadFlags, skipMipLevels, usageMode, colorSpace);
        return;
    }
    // The pixels are sent behind the item in the stream, and a recording that takes in such an
    // upload is marked as failed. The other three uploads follow the same steps.
    MarkRecordingFailed();
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdUploadTexture2D);
    writer.Item(GfxUploadTexture2DItem{texture, dimension, dataSize, width, height, format, mipCount, uploadFlags,
                                       skipMipLevels, usageMode, colorSpace});
    // The lower limit of 0 matters because of the cast: a size of -1 would otherwise become
    // 4294967295 bytes.
    writer.BufferData(data, static_cast<uint32_t>(std::max(dataSize, 0)));
}

void GfxDeviceClient::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int32_t dataSize,
                                             int32_t mipLevel, int32_t x, int32_t y, int32_t width, int32_t height,
                                             int32_t format, int32_t colorSpace) {
    if (!m_Streaming) {
        m_RealDevice->UploadTextureSubData2D(texture, data, dataSize, mipLevel, x, y, width, height, format,
                                             colorSpace);
        return;
    }
    // Marking comes first, then the item, then the pixels, as in UploadTexture2D. Here the item
    // also carries the position and size of the changed area.
    MarkRecordingFailed();
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdUploadTextureSubData2D);
    writer.Item(GfxUploadSubData2DItem{texture, dataSize, mipLevel, x, y, width, height, format, colorSpace});
    writer.BufferData(data, static_cast<uint32_t>(std::max(dataSize, 0)));
}

void GfxDeviceClient::UploadTextureCube(TextureID texture, const uint8_t* data, int32_t dataSize,
                                        int32_t faceDataSize, int32_t size, int32_t format, int32_t mipCount,
                                        uint32_t uploadFlags, int32_t colorSpace) {
    if (!m_Streaming) {
        m_RealDevice->UploadTextureCube(texture, data, dataSize, faceDataSize, size, format, mipCount, uploadFlags,
                                        colorSpace);
        return;
    }
    MarkRecordingFailed();
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdUploadTextureCube);
    writer.Item(GfxUploadCubeItem{texture, dataSize, faceDataSize, size, format, mipCount, uploadFlags, colorSpace});
    writer.BufferData(data, static_cast<uint32_t>(std::max(dataSize, 0)));
}

void GfxDeviceClient::UploadTexture3D(TextureID texture, const uint8_t* data, int32_t dataSize, int32_t width,
                                      int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                      uint32_t uploadFlags) {
    if (!m_Streaming) {
        m_RealDevice->UploadTexture3D(texture, data, dataSize, width, height, depth, format, mipCount, uploadFlags);
        return;
    }
    MarkRecordingFailed();
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdUploadTexture3D);
    writer.Item(GfxUpload3DItem{texture, dataSize, width, height, depth, format, mipCount, uploadFlags});
    writer.BufferData(data, static_cast<uint32_t>(std::max(dataSize, 0)));
}

void GfxDeviceClient::DeleteTexture(TextureID texture) {
    if (!m_Streaming)
        m_RealDevice->DeleteTexture(texture);
    else
        Send(kGfxCmdDeleteTexture, texture);
}

void GfxDeviceClient::QueryValuePair(const int32_t query[6], int32_t outValues[2]) {
    // Done in both modes and before the queue is chosen. The answer is fetched now, from the
    // device's present state, and is not part of what a recording holds.
    MarkRecordingFailed();
    if (!UsesLiveQueue()) {
        m_RealDevice->QueryValuePair(query, outValues);
        return;
    }
    // The reply lives on this stack and the worker gets its address, so the function must not
    // return before the wait is over.
    GfxValuePairReply reply;
    GfxQueryValuePairItem item{};
    std::copy_n(query, 6, item.query);
    item.reply = &reply;
    GfxCommandWriter writer = LiveWriter();
    writer.Begin(kGfxCmdQueryValuePair);
    writer.Item(item);
    writer.End(kGfxCmdQueryValuePair);
    m_Worker->WaitForReply();
    // The values are read after the wait, when the worker has stored them; before that they would
    // be the reply's initial contents.
    outValues[0] = reply.values[0].load(std::memory_order_acquire);
    outValues[1] = reply.values[1].load(std::memory_order_acquire);
}

void GfxDeviceClient::SubmitDataBlock(const int32_t header[4], const void* data, int32_t size, int32_t flags) {
    if (!m_Streaming) {
        m_RealDevice->SubmitDataBlock(header, data, size, flags);
        return;
    }
    MarkRecordingFailed();
    // Null data or a negative size is sent as 0 bytes. The item carries this corrected number, so
    // the reader knows that no block follows.
    const int32_t sent = data != nullptr ? std::max(size, 0) : 0;
    GfxSubmitDataBlockItem item{{header[0], header[1], header[2], header[3]}, sent, flags};
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdSubmitDataBlock);
    writer.Item(item);
    if (sent != 0)
        writer.BufferData(data, static_cast<uint32_t>(sent));
}

// Answered from the records, so that the render thread's device state is never read from here.
int32_t GfxDeviceClient::GetDefaultRTFormat() const {
    // Any renderer other than GLES 2.0 gets format 0 without a look at the bound targets. The same
    // goes when there is no real device.
    if (m_RealDevice == nullptr || m_RealDevice->GetRenderer() != kGfxRendererGLES20)
        return 0;
    // An empty first slot counts as the back buffer, just as a back buffer record does.
    const ClientRenderSurface* first = m_ActiveColors[0];
    if (first == nullptr || first->backBuffer)
        return m_BackBufferRTFormat;
    // The range is checked before the format is used as an index into the table of supported
    // formats. A format out of range or unsupported falls back to 0.
    const int32_t format = first->colorFormat;
    const bool supported = format >= 0 && format < kGfxDeviceCapsRenderTextureFormatCount &&
                           GetGfxDeviceCaps().supportsRenderTextureFormat[format];
    return supported ? format : 0;
}

int32_t GfxDeviceClient::GetDefaultHDRRTFormat() const {
    // Format 2 is the answer except on a GLES 2.0 device that lacks it, which gets the default
    // format instead.
    if (m_RealDevice != nullptr && m_RealDevice->GetRenderer() == kGfxRendererGLES20 &&
        !GetGfxDeviceCaps().supportsRenderTextureFormat[2])
        return GetDefaultRTFormat();
    return 2;
}

// Readbacks wait for the worker and so never go into a recording.

bool GfxDeviceClient::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) {
    if (!UsesLiveQueue())
        return m_RealDevice->CaptureScreenshot(x, y, width, height, rgba);
    // The worker writes both the pixels and the reply by address. So rgba and this local must last
    // until the wait ends, and neither may be read before it.
    GfxBoolReply reply;
    GfxCommandWriter writer = LiveWriter();
    writer.Begin(kGfxCmdCaptureScreenshot);
    writer.Item(GfxCaptureScreenshotItem{x, y, width, height, rgba, &reply});
    writer.End(kGfxCmdCaptureScreenshot);
    m_Worker->WaitForReply();
    return reply.value.load(std::memory_order_acquire) != 0;
}

bool GfxDeviceClient::ReadbackImage(GfxImageTarget& image, int32_t x, int32_t y, int32_t width, int32_t height,
                                    int32_t destX, int32_t destY) {
    if (!UsesLiveQueue())
        return m_RealDevice->ReadbackImage(image, x, y, width, height, destX, destY);
    // The image is passed by address as well, so it must not be changed or destroyed by another
    // thread during the wait.
    GfxBoolReply reply;
    GfxCommandWriter writer = LiveWriter();
    writer.Begin(kGfxCmdReadbackImage);
    writer.Item(GfxReadbackImageItem{&image, x, y, width, height, destX, destY, &reply});
    writer.End(kGfxCmdReadbackImage);
    m_Worker->WaitForReply();
    return reply.value.load(std::memory_order_acquire) != 0;
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int32_t x,
                                            int32_t y, int32_t width, int32_t height) {
    // The direct path translates both surfaces now. The command keeps the client handles, so
    // surfaces whose create commands are still in the stream can be named.
    if (!m_Streaming)
        m_RealDevice->GrabIntoRenderTexture(RealSurface(color), RealSurface(depth), x, y, width, height);
    else
        Send(kGfxCmdGrabIntoRenderTexture, GfxGrabItem{color, depth, x, y, width, height});
}

// Render surfaces and targets.

ClientRenderSurface* GfxDeviceClient::NewSurface(int32_t width, int32_t height, int32_t depthFormat) {
    // Sets what both kinds of surface share. The real surface is left to the caller, or to the
    // create command that names this record. DestroyRenderSurface ends the record's life.
    ClientRenderSurface* record = new ClientRenderSurface();
    record->width = width;
    record->height = height;
    record->depthFormat = depthFormat;
    return record;
}

RenderSurfaceHandle GfxDeviceClient::RealSurface(RenderSurfaceHandle surface) const {
    // Null passes through as null, which ForwardRenderTargets then replaces by a back buffer
    // surface. The acquire load makes the real surface's setup visible if another thread stored it
    // with release.
    return surface != nullptr ? ClientRenderSurface::From(surface)->real.load(std::memory_order_acquire) : nullptr;
}

RenderSurfaceHandle GfxDeviceClient::CreateRenderColorSurface(TextureID texture, int32_t width, int32_t height,
                                                              int32_t samples, int32_t depth, int32_t dimension,
                                                              int32_t colorFormat, uint32_t flags) {
    // The depth format is 0 for a color surface. The color format is kept in the record because
    // GetDefaultRTFormat answers from it without asking the real device.
    ClientRenderSurface* record = NewSurface(width, height, 0);
    record->colorFormat = colorFormat;
    if (!m_Streaming) {
        record->real.store(m_RealDevice->CreateRenderColorSurface(texture, width, height, samples, depth, dimension,
                                                                  colorFormat, flags),
                           std::memory_order_relaxed);
        return record->AsHandle();
    }
    // The record's address goes ahead of the description, as in the other create commands. The
    // handle is returned at once, before the real surface exists.
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdCreateRenderColorSurface);
    writer.Item(static_cast<const void*>(record));
    writer.Item(GfxColorSurfaceItem{texture, width, height, samples, depth, dimension, colorFormat, flags});
    return record->AsHandle();
}

RenderSurfaceHandle GfxDeviceClient::CreateRenderDepthSurface(TextureID texture, int32_t width, int32_t height,
                                                              int32_t samples, int32_t dimension,
                                                              int32_t depthFormat, uint32_t flags) {
    // The size is kept on this side too, so that TrackRenderTargets can compare color and depth
    // surfaces without waiting.
    ClientRenderSurface* record = NewSurface(width, height, depthFormat);
    if (!m_Streaming) {
        record->real.store(
            m_RealDevice->CreateRenderDepthSurface(texture, width, height, samples, dimension, depthFormat, flags),
            std::memory_order_relaxed);
        return record->AsHandle();
    }
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdCreateRenderDepthSurface);
    writer.Item(static_cast<const void*>(record));
    writer.Item(GfxDepthSurfaceItem{texture, width, height, samples, dimension, depthFormat, flags});
    return record->AsHandle();
}

void GfxDeviceClient::DestroyRenderSurface(RenderSurfaceHandle& surface) {
    if (surface == nullptr)
        return;
    ClientRenderSurface* record = ClientRenderSurface::From(surface);
    // The caller's handle is cleared through the reference before the record can go away.
    surface = nullptr;
    // Any slot that still names the record is emptied. Otherwise the getters for active surfaces,
    // or the next change of targets, would touch a freed record.
    for (ClientRenderSurface*& active : m_ActiveColors)
        if (active == record)
            active = nullptr;
    if (m_ActiveDepth == record)
        m_ActiveDepth = nullptr;
    // A streamed destroy leaves the record alive, because commands ahead of it may still refer to
    // it. It is handed over with the command.
    if (m_Streaming) {
        Send(kGfxCmdDestroyRenderSurface, static_cast<const void*>(record));
        return;
    }
    RenderSurfaceHandle real = record->real.load(std::memory_order_relaxed);
    m_RealDevice->DestroyRenderSurface(real);
    delete record;
}

void GfxDeviceClient::TrackRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors,
                                         RenderSurfaceHandle depth) {
    // A count below 0 is treated as 0 and one above kColorSlots as kColorSlots. That constant must
    // not exceed the four entries of next.
    const int32_t count = std::clamp(colorCount, 0, GfxRenderTargetsItem::kColorSlots);
    std::array<ClientRenderSurface*, 4> next = {};
    // Slots from count upwards stay null, so targets of an earlier call with more colors are
    // dropped.
    for (int32_t slot = 0; slot < count; ++slot)
        next[slot] = ClientRenderSurface::From(colors[slot]);
    ClientRenderSurface* nextDepth = ClientRenderSurface::From(depth);
    // While the frame timer runs, a surface that leaves its slot is marked as left behind, unless
    // its state is kNothing. The comparison goes slot by slot, so a surface that moves from slot 0
    // to slot 1 counts as having left.
    if (IsFrameTimerRunning()) {
        for (size_t slot = 0; slot < next.size(); ++slot)
            if (m_ActiveColors[slot] != nullptr && m_ActiveColors[slot] != next[slot] &&
                m_ActiveColors[slot]->loadStore != ClientRenderSurface::kNothing)
                m_ActiveColors[slot]->loadStore = ClientRenderSurface::kLeftBehind;
        if (m_ActiveDepth != nullptr && m_ActiveDepth != nextDepth &&
            m_ActiveDepth->loadStore != ClientRenderSurface::kNothing)
            m_ActiveDepth->loadStore = ClientRenderSurface::kLeftBehind;
    }
    // The old targets are replaced after the loop above, which still needs them for its
    // comparison.
    m_ActiveColors = next;
    m_ActiveDepth = nextDepth;
    const ClientRenderSurface* first = m_ActiveColors[0];
    // A mismatch is reported but the targets are set all the same. A 512 by 512 color surface with
    // a 256 by 256 depth surface gives the message; a back buffer in the first slot is exempt.
    if (first != nullptr && !first->backBuffer && nextDepth != nullptr &&
        (first->width != nextDepth->width || first->height != nextDepth->height))
        ReportError(0, "Dimensions of color surface does not match dimensions of depth surface");
}

void GfxDeviceClient::ForwardRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors,
                                           RenderSurfaceHandle depth, int32_t mipLevel, int32_t cubeFace,
                                           const uint32_t* flags) {
    // Comes first because the streamed item below is filled from the records that this call has
    // just put into the active slots.
    TrackRenderTargets(colorCount, colors, depth);
    const int32_t count = std::clamp(colorCount, 0, GfxRenderTargetsItem::kColorSlots);
    if (m_Streaming) {
        GfxRenderTargetsItem item{};
        for (int32_t slot = 0; slot < count; ++slot)
            item.colors[slot] = m_ActiveColors[slot];
        item.depth = m_ActiveDepth;
        item.colorCount = count;
        item.mipLevel = mipLevel;
        item.cubeFace = cubeFace;
        // The flags word is written with one of the two codes alone, so the code tells the reader
        // whether another word follows the item.
        const GfxCommand code = flags != nullptr ? kGfxCmdSetRenderTargetsWithFlags : kGfxCmdSetRenderTargets;
        GfxCommandWriter writer = Writer();
        writer.Begin(code);
        writer.Item(item);
        if (flags != nullptr)
            writer.Item(*flags);
        writer.End(code);
        return;
    }
    RenderSurfaceHandle real[GfxRenderTargetsItem::kColorSlots] = {};
    // Null stands for the back buffer here. Within count, each slot without a real surface gets
    // the real device's back buffer color surface, and the depth surface is treated likewise
    // below.
    for (int32_t slot = 0; slot < count; ++slot) {
        RenderSurfaceHandle surface = RealSurface(colors[slot]);
        real[slot] = surface != nullptr ? surface : m_RealDevice->GetBackBufferColorSurface();
    }
    RenderSurfaceHandle realDepth = RealSurface(depth);
    if (realDepth == nullptr)
        realDepth = m_RealDevice->GetBackBufferDepthSurface();
    if (flags != nullptr)
        m_RealDevice->SetRenderTargetsWithFlags(count, real, realDepth, mipLevel, cubeFace, *flags);
    else
        m_RealDevice->SetRenderTargets(count, real, realDepth, mipLevel, cubeFace);
}

void GfxDeviceClient::SetRenderTargets(int32_t colorCount, const RenderSurfaceHandle* colors,
                                       RenderSurfaceHandle depth, int32_t mipLevel, int32_t cubeFace) {
    // Null means that no flags were given. This is not the same as flags of 0, which
    // SetRenderTargetsWithFlags passes on as a value.
    ForwardRenderTargets(colorCount, colors, depth, mipLevel, cubeFace, nullptr);
}

void GfxDeviceClient::SetRenderTargetsWithFlags(int32_t colorCount, const RenderSurfaceHandle* colors,
                                                RenderSurfaceHandle depth, int32_t mipLevel, int32_t cubeFace,
                                                uint32_t flags) {
    ForwardRenderTargets(colorCount, colors, depth, mipLevel, cubeFace, &flags);
}

void GfxDeviceClient::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) {
    if (!m_Streaming) {
        m_RealDevice->ResolveColorSurface(RealSurface(source), RealSurface(destination));
        return;
    }
    // Both client handles are written, source first. They are turned into real surfaces when the
    // command is executed, so both records must live until then.
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdResolveColorSurface);
    writer.Item(static_cast<const void*>(source));
    writer.Item(static_cast<const void*>(destination));
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    if (!m_Streaming) {
        m_RealDevice->ResolveDepthIntoTexture(RealSurface(color), RealSurface(depth));
        return;
    }
    // The color surface goes first and the depth surface second, the order of the parameters,
    // which the reader must keep.
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdResolveDepthIntoTexture);
    writer.Item(static_cast<const void*>(color));
    writer.Item(static_cast<const void*>(depth));
}

void GfxDeviceClient::DiscardContents(RenderSurfaceHandle& surface) {
    if (surface == nullptr)
        return;
    ClientRenderSurface* record = ClientRenderSurface::From(surface);
    // The surface itself stays valid and the caller's handle is kept; just its contents are given
    // up. With kNothing set, TrackRenderTargets will not mark it as left behind when it is
    // unbound.
    record->loadStore = ClientRenderSurface::kNothing;
    if (!m_Streaming) {
        // The real device takes the handle by reference, so it gets a local copy and the record's
        // pointer stays as it is.
        RenderSurfaceHandle real = record->real.load(std::memory_order_relaxed);
        m_RealDevice->DiscardContents(real);
    } else {
        Send(kGfxCmdDiscardContents, static_cast<const void*>(record));
    }
}

void GfxDeviceClient::SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepMask) {
    if (!m_Streaming)
        m_RealDevice->SetSurfaceFlags(RealSurface(surface), flags, keepMask);
    else
        Send(kGfxCmdSetSurfaceFlags, GfxSurfaceFlagsItem{surface, flags, keepMask});
}

// Hands out the client's handle, the same one the caller got at creation. An index out of range
// and an empty slot both give null.
RenderSurfaceHandle GfxDeviceClient::GetActiveRenderColorSurface(int32_t index) const {
    return index >= 0 && index < GfxRenderTargetsItem::kColorSlots && m_ActiveColors[index] != nullptr
               ? m_ActiveColors[index]->AsHandle()
               : nullptr;
}

RenderSurfaceHandle GfxDeviceClient::GetActiveRenderDepthSurface() const {
    return m_ActiveDepth != nullptr ? m_ActiveDepth->AsHandle() : nullptr;
}

// Color and depth records of the back buffer are set together, whether or not they are bound at
// the moment. Both records must exist by now.
void GfxDeviceClient::SetBackBufferLoadStore(int32_t state) {
    m_BackBufferColorRecord->loadStore = state;
    m_BackBufferDepthRecord->loadStore = state;
}

void GfxDeviceClient::Clear(uint32_t flags, const ColorRGBAf& color, float depth, int32_t stencil) {
    // Marking happens on this side before the mode is looked at, so the tracked states are the
    // same for direct and streamed clears.
    if (IsFrameTimerRunning())
        MarkClearedSurfaces(flags);
    if (!m_Streaming) {
        m_RealDevice->Clear(flags, color, depth, stencil);
        return;
    }
    GfxClearItem item{static_cast<int32_t>(flags), {color.r, color.g, color.b, color.a}, depth, stencil};
    Send(kGfxCmdClear, item);
}

void GfxDeviceClient::MarkClearedSurfaces(uint32_t flags) {
    // One color flag marks all bound color surfaces, as a clear covers each of them.
    if ((flags & kClearColor) != 0)
        for (ClientRenderSurface* active : m_ActiveColors)
            if (active != nullptr)
                active->loadStore = ClientRenderSurface::kCleared;
    // Depth and stencil share one record, so either flag is enough to mark it. With just the
    // stencil flag set, the depth surface still counts as cleared.
    if ((flags & (kClearDepth | kClearStencil)) != 0 && m_ActiveDepth != nullptr)
        m_ActiveDepth->loadStore = ClientRenderSurface::kCleared;
}

void GfxDeviceClient::BeforeDrawCall(bool) {
    if (!IsFrameTimerRunning())
        return;
    // A draw overrides whatever state was there, so a surface that was cleared and then drawn to
    // ends up as drawn. Surfaces bound but not written by the draw are marked too.
    for (ClientRenderSurface* active : m_ActiveColors)
        if (active != nullptr)
            active->loadStore = ClientRenderSurface::kDrawn;
    if (m_ActiveDepth != nullptr)
        m_ActiveDepth->loadStore = ClientRenderSurface::kDrawn;
}

// Works without regard to the frame timer. The targets stay bound with state kNothing, and a later
// change of targets leaves that state alone unless a clear or a draw has come in between.
void GfxDeviceClient::ResetActiveTargetsTracking() {
    for (ClientRenderSurface* active : m_ActiveColors)
        if (active != nullptr)
            active->loadStore = ClientRenderSurface::kNothing;
    if (m_ActiveDepth != nullptr)
        m_ActiveDepth->loadStore = ClientRenderSurface::kNothing;
}

// Resets one surface, bound or not, and ignores null.
void GfxDeviceClient::ResetSurfaceTracking(RenderSurfaceHandle surface) {
    if (surface != nullptr)
        ClientRenderSurface::From(surface)->loadStore = ClientRenderSurface::kNothing;
}

} // namespace Orvex
