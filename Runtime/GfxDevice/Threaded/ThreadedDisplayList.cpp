/*
 * Turns a closed recording into a replayable list and, at each call, refreshes the material values
 * inside its command bytes. While the client streams, a call writes the list pointer and the
 * current values into the command stream, and ReadPatchValues later stores them into the bytes.
 * Without streaming, the bytes are patched in place and the worker runs the list at once. Both
 * ways end by bringing the client's fog and shader state to what the list leaves behind, from a
 * separate copy of the fog bytes, so the client need not read bytes the render thread may be
 * rewriting.
 */
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/Threaded/DisplayListContext.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandReader.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <cstring>

namespace Orvex {

namespace {

constexpr uint32_t kFogBytes = sizeof(FogParams);
constexpr uint32_t kBindingHeadBytes = 16;
constexpr uint32_t kMatrixBytes = 64;
// Bit 8 of the binding head's flags word says whether the matrix is the identity; it stays as
// recorded, as do the head's last two bytes.
constexpr uint16_t kIdentityMatrixFlag = 1u << 8;

// Keeps the patches that start inside [begin, end) and rebases them to begin: with begin 100, a
// patch at 108 becomes one at 8. Only the start is tested, so a patch running past end is still
// copied, and the bounds check in PatchBytes skips it later. Taking each patch by value leaves the
// source list's offsets as they were.
void CopyPatchesInRange(const std::vector<GfxPatchInfo::ValuePatch>& from, int32_t begin, int32_t end,
                        void (GfxPatchInfo::*add)(const GfxPatchInfo::ValuePatch&), GfxPatchInfo& to) {
    for (GfxPatchInfo::ValuePatch patch : from)
        if (patch.offset >= begin && patch.offset < end) {
            patch.offset -= begin;
            (to.*add)(patch);
        }
}

// The current values of a value patch: its recorded source, or the global sheet's value by name.
const void* FloatValue(const GfxPatchInfo::ValuePatch& patch) {
    int32_t source = 0;
    GfxShaderServices& shaders = GetModuleInterface<GfxShaderServices>();
    // A recorded source is read anew at each call, so it has to stay valid for as long as the list
    // can be called.
    return patch.value != nullptr ? patch.value : shaders.GetFloat(shaders.GetGlobalSheet(), patch.nameID, source);
}

const void* VectorValue(const GfxPatchInfo::ValuePatch& patch) {
    int32_t source = 0;
    GfxShaderServices& shaders = GetModuleInterface<GfxShaderServices>();
    return patch.value != nullptr ? patch.value : shaders.GetVector(shaders.GetGlobalSheet(), patch.nameID, source);
}

const void* BufferValue(const GfxPatchInfo::ValuePatch& patch) {
    int32_t source = 0;
    GfxShaderServices& shaders = GetModuleInterface<GfxShaderServices>();
    return patch.value != nullptr ? patch.value : shaders.GetBuffer(shaders.GetGlobalSheet(), patch.nameID, source);
}

// Returns a copy because the identity has no source to point at: it stands in when the global
// sheet gives no array for the name, or one with fewer than 16 floats.
Matrix4x4f MatrixValue(const GfxPatchInfo::ValuePatch& patch) {
    Matrix4x4f matrix;
    if (patch.value != nullptr) {
        std::memcpy(&matrix, patch.value, kMatrixBytes);
        return matrix;
    }
    int32_t count = 0;
    int32_t source = 0;
    GfxShaderServices& shaders = GetModuleInterface<GfxShaderServices>();
    const float* values = shaders.GetValueArray(shaders.GetGlobalSheet(), patch.nameID, count, source);
    if (values != nullptr && count >= 16)
        std::memcpy(&matrix, values, kMatrixBytes);
    else
        matrix.SetIdentity();
    return matrix;
}

GfxTextureBinding TextureValue(const GfxPatchInfo::TexturePatch& patch) {
    GfxTextureBinding binding;
    GfxShaderServices& shaders = GetModuleInterface<GfxShaderServices>();
    shaders.PrepareTextureBinding(patch.environment, patch.textureID, patch.matrixID, shaders.GetGlobalSheet(),
                                  binding);
    return binding;
}

// Visits every patch value in the order code 10118 carries them.
template <class Visit>
void ForEachValue(const GfxPatchInfo& patches, Visit visit) {
    for (const auto& patch : patches.GetFloatPatches())
        visit(patch.offset, FloatValue(patch), 4u, false);
    for (const auto& patch : patches.GetVectorPatches())
        visit(patch.offset, VectorValue(patch), 16u, false);
    for (const auto& patch : patches.GetMatrixPatches()) {
        // This matrix and the binding below are locals, so a visitor has to copy the bytes before
        // it returns.
        const Matrix4x4f matrix = MatrixValue(patch);
        visit(patch.offset, &matrix, kMatrixBytes, false);
    }
    for (const auto& patch : patches.GetTexturePatches()) {
        const GfxTextureBinding binding = TextureValue(patch);
        if (patch.flags & GfxPatchInfo::kPatchTexture)
            visit(patch.offset, &binding, kBindingHeadBytes, true);
        // The matrix lies right after the head: a patch at offset 32 with both flags fills 32 to
        // 47 with the head and 48 to 111 with the matrix.
        if (patch.flags & GfxPatchInfo::kPatchMatrix)
            visit(patch.offset + static_cast<int32_t>(kBindingHeadBytes), &binding.matrix, kMatrixBytes, false);
    }
    for (const auto& patch : patches.GetBufferPatches())
        visit(patch.offset, BufferValue(patch), 4u, false);
}

// A binding head replaces the recorded one except for the identity bit and the last two bytes.
void StoreBindingHead(uint8_t* destination, const uint8_t* head) {
    // The 14-byte copy overwrites the flags, so the recorded ones are saved first. Recorded flags
    // 0x0103 and new flags 0x0002 give 0x0102.
    uint16_t recordedFlags;
    std::memcpy(&recordedFlags, destination + 12, 2);
    std::memcpy(destination, head, 14);
    uint16_t flags;
    std::memcpy(&flags, destination + 12, 2);
    flags = static_cast<uint16_t>((flags & ~kIdentityMatrixFlag) | (recordedFlags & kIdentityMatrixFlag));
    std::memcpy(destination + 12, &flags, 2);
}

} // namespace

// The list takes over the references that Call took on nested lists during the recording: none are
// added here, and the destructor releases one for each entry.
ThreadedDisplayList::ThreadedDisplayList(GfxDeviceClient& client, const DisplayListContext& context)
    : m_Client(client),
      m_Bytes(static_cast<const uint8_t*>(context.stream.GetBuffer()),
              static_cast<const uint8_t*>(context.stream.GetBuffer()) + context.stream.GetCurrentSize()),
      m_Patches(context.patches),
      m_ShadersSet(context.shadersSet),
      m_FogOffset(context.fogOffset),
      m_CalledLists(context.calledLists) {
    std::copy(std::begin(context.shaderActive), std::end(context.shaderActive), m_ShaderActive);
    // A negative offset, or one whose fog block would run past the recording, leaves m_FogBytes
    // empty and the offset unchanged, so UpdateClientState can still recognise kFogDisabled.
    if (m_FogOffset < 0 || static_cast<uint32_t>(m_FogOffset) + kFogBytes > m_Bytes.size())
        return;
    m_FogBytes.assign(m_Bytes.begin() + m_FogOffset, m_Bytes.begin() + m_FogOffset + kFogBytes);
    const int32_t end = m_FogOffset + static_cast<int32_t>(kFogBytes);
    CopyPatchesInRange(m_Patches.GetFloatPatches(), m_FogOffset, end, &GfxPatchInfo::AddFloatPatch, m_FogPatches);
    CopyPatchesInRange(m_Patches.GetVectorPatches(), m_FogOffset, end, &GfxPatchInfo::AddVectorPatch, m_FogPatches);
    CopyPatchesInRange(m_Patches.GetMatrixPatches(), m_FogOffset, end, &GfxPatchInfo::AddMatrixPatch, m_FogPatches);
    CopyPatchesInRange(m_Patches.GetBufferPatches(), m_FogOffset, end, &GfxPatchInfo::AddBufferPatch, m_FogPatches);
    // The offset now refers to m_FogBytes, where the block starts at 0.
    m_FogOffset = 0;
}

ThreadedDisplayList::~ThreadedDisplayList() {
    for (ThreadedDisplayList* called : m_CalledLists)
        called->Release();
}

void ThreadedDisplayList::Call() {
    if (m_Client.IsStreaming()) {
        // A queued call holds the list until the render thread ends it; a call recorded into
        // another list is held by that list, and each replay of it takes its own reference.
        AddRef();
        if (m_Client.IsRecordingList())
            m_Client.GetCurrentContext().calledLists.push_back(this);
        GfxCommandWriter writer = m_Client.Writer();
        writer.Begin(kGfxCmdDisplayListCall);
        writer.Item(static_cast<const void*>(this));
        WriteValues(writer);
    } else {
        PatchBytes(m_Bytes, m_Patches);
        m_Client.GetWorker()->CallDisplayList(this);
    }
    // Later client code has to see the state the list ends with, even if the queued commands that
    // set it have not run yet.
    UpdateClientState();
}

// Only values are written, without offsets or tags; ReadPatchValues finds their places by walking
// the same patches in the same order. m_Bytes is left alone here, since a call queued earlier may
// still need it.
void ThreadedDisplayList::WriteValues(GfxCommandWriter& writer) const {
    ForEachValue(m_Patches, [&writer](int32_t, const void* value, uint32_t size, bool) {
        if (void* destination = writer.GetStream().GetWriteDataPointer(size, 4))
            std::memcpy(destination, value, size);
    });
}

void ThreadedDisplayList::PatchBytes(std::vector<uint8_t>& bytes, const GfxPatchInfo& patches) const {
    ForEachValue(patches, [&bytes](int32_t offset, const void* value, uint32_t size, bool head) {
        if (offset < 0 || static_cast<size_t>(offset) + size > bytes.size())
            return;
        if (head)
            StoreBindingHead(bytes.data() + offset, static_cast<const uint8_t*>(value));
        else
            std::memcpy(bytes.data() + offset, value, size);
    });
}

// Has to mirror ForEachValue in order, sizes and flag tests: a change to one alone would shift the
// values that follow.
void ThreadedDisplayList::ReadPatchValues(GfxCommandReader& reader) {
    auto store = [this, &reader](int32_t offset, uint32_t size, bool head) {
        // The value is consumed before the offset is tested, so a skipped patch still moves the
        // reader on to the next value.
        const uint8_t* value = static_cast<const uint8_t*>(reader.GetAligned(size));
        if (reader.IsBroken() || offset < 0 || static_cast<size_t>(offset) + size > m_Bytes.size())
            return;
        if (head)
            StoreBindingHead(m_Bytes.data() + offset, value);
        else
            std::memcpy(m_Bytes.data() + offset, value, size);
    };
    for (const auto& patch : m_Patches.GetFloatPatches())
        store(patch.offset, 4, false);
    for (const auto& patch : m_Patches.GetVectorPatches())
        store(patch.offset, 16, false);
    for (const auto& patch : m_Patches.GetMatrixPatches())
        store(patch.offset, kMatrixBytes, false);
    for (const auto& patch : m_Patches.GetTexturePatches()) {
        if (patch.flags & GfxPatchInfo::kPatchTexture)
            store(patch.offset, kBindingHeadBytes, true);
        if (patch.flags & GfxPatchInfo::kPatchMatrix)
            store(patch.offset + static_cast<int32_t>(kBindingHeadBytes), kMatrixBytes, false);
    }
    for (const auto& patch : m_Patches.GetBufferPatches())
        store(patch.offset, 4, false);
}

void ThreadedDisplayList::UpdateClientState() {
    if (!m_FogBytes.empty())
        PatchBytes(m_FogBytes, m_FogPatches);
    // In the remaining cases the client's fog stays as it is; the size test below rejects an
    // offset that did not fit the recording.
    if (m_FogOffset == DisplayListContext::kFogDisabled) {
        m_Client.SetFogDisabledState();
    } else if (m_FogOffset >= 0 && m_FogBytes.size() == kFogBytes) {
        FogParams fog;
        std::memcpy(&fog, m_FogBytes.data(), kFogBytes);
        m_Client.SetFogState(fog);
    }
    if (m_ShadersSet)
        m_Client.SetActiveShaderFlags(m_ShaderActive);
}

} // namespace Orvex
