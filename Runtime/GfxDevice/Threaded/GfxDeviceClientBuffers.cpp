/*
 * Buffer, batching and skinning calls go straight to the real device or, with m_Threaded set, are
 * written into the stream as commands. Callers hold proxies for buffers and skinning objects; a
 * command carries a proxy's cell or its real pointer, while the direct path unwraps the proxy
 * itself. Begin, mesh and end calls are separate commands, so they must be made in the order in
 * which the worker is to run them. A threaded call with a bool result returns true once its
 * command is written. UpdateSkinSourceData also waits on a fence, because its command refers to
 * the caller's memory.
 */
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/Threaded/ClientGPUSkinningInfo.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandItems.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"
#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"

#include <cstring>

namespace Orvex {

// The proxy is registered before anyone else can see it. DeleteVBO undoes this in reverse, and the
// caller owns the proxy until then.
VBO* GfxDeviceClient::CreateVBO() {
    auto* buffer = new ThreadedVBO(*this);
    RegisterVBO(*buffer);
    return buffer;
}

void GfxDeviceClient::DeleteVBO(VBO* buffer) {
    if (buffer == nullptr)
        return;
    // Has to come before the delete, since UnregisterVBO takes a reference to a live buffer.
    UnregisterVBO(*buffer);
    delete buffer;
}

// The client's own dynamic buffer wins. Without one the real device's buffer is handed out as it
// is, and without a real device the result is null.
DynamicVBO* GfxDeviceClient::GetDynamicVBO() {
    if (m_DynamicVBO != nullptr)
        return m_DynamicVBO.get();
    return m_RealDevice != nullptr ? m_RealDevice->GetDynamicVBO() : nullptr;
}

// The base class is called in both modes, after the command when threaded. EndSkinning has the
// same shape, so a pair encloses the SkinMesh commands in the stream as well as the base class's
// work on this side.
void GfxDeviceClient::BeginSkinning(int32_t meshCount) {
    if (m_Threaded)
        Send(kGfxCmdBeginSkinning, meshCount);
    GfxDevice::BeginSkinning(meshCount);
}

// A mesh goes to the worker just when it has no outVertices of its own. With outVertices set the
// base class does the skinning within this call, even when threaded. On the command path true
// means that the command is written, not that the vertices are ready.
bool GfxDeviceClient::SkinMesh(SkinMeshInfo& info, VBO* destination) {
    if (!m_Threaded || info.outVertices != nullptr)
        return GfxDevice::SkinMesh(info, destination);
    // The cast is unchecked, so the destination must be a proxy from CreateVBO. A null one is sent
    // as a null cell, which keeps the command's layout the same.
    auto* proxy = static_cast<ThreadedVBO*>(destination);
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdSkinMesh);
    writer.Item(info);
    writer.Item(proxy != nullptr ? proxy->GetCell() : nullptr);
    writer.End(kGfxCmdSkinMesh);
    return true;
}

void GfxDeviceClient::EndSkinning() {
    if (m_Threaded)
        Send(kGfxCmdEndSkinning);
    GfxDevice::EndSkinning();
}

// Batching.

bool GfxDeviceClient::BeginStaticBatching(const VertexChannelBindings& bindings, GfxPrimitiveType topology) {
    if (!m_Threaded)
        return m_RealDevice->BeginStaticBatching(bindings, topology);
    // The real device's own answer does not come back from the stream, so the true below says no
    // more than that the command was sent.
    Send(kGfxCmdBeginStaticBatching, GfxBeginStaticBatchingItem{bindings, static_cast<int32_t>(topology)});
    return true;
}

void GfxDeviceClient::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                                      uint32_t firstIndexByte, uint32_t indexCount) {
    if (!m_Threaded)
        m_RealDevice->StaticBatchMesh(firstVertex, vertexCount, indices, firstIndexByte, indexCount);
    else
        Send(kGfxCmdStaticBatchMesh, GfxStaticBatchMeshItem{firstVertex, vertexCount, indices, firstIndexByte, indexCount});
}

// The real device draws the batch with the proxy's real buffer, as the render thread does.
void GfxDeviceClient::EndStaticBatching(VBO& buffer, const Matrix4x4f& matrix, int32_t transformType, int32_t unused) {
    // The command takes the proxy's cell, while the direct path needs the real buffer now and
    // makes no call when there is none.
    auto& proxy = static_cast<ThreadedVBO&>(buffer);
    if (m_Threaded)
        Send(kGfxCmdEndStaticBatching, GfxEndStaticBatchingItem{proxy.GetCell(), matrix, transformType, unused});
    else if (VBO* real = proxy.GetRealBuffer())
        m_RealDevice->EndStaticBatching(*real, matrix, transformType, unused);
}

bool GfxDeviceClient::BeginDynamicBatching(const VertexChannelBindings& bindings, uint32_t channelMask,
                                           uint32_t vertexCount, uint32_t indexCount, GfxPrimitiveType topology) {
    if (!m_Threaded)
        return m_RealDevice->BeginDynamicBatching(bindings, channelMask, vertexCount, indexCount, topology);
    // As with static batching, the true below does not report what the real device made of the
    // command.
    Send(kGfxCmdBeginDynamicBatching, GfxBeginDynamicBatchingItem{bindings, channelMask, vertexCount, indexCount,
                                                                  static_cast<int32_t>(topology)});
    return true;
}

void GfxDeviceClient::DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices,
                                       uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                                       uint32_t firstIndexByte, uint32_t indexCount) {
    if (!m_Threaded)
        m_RealDevice->DynamicBatchMesh(matrix, vertices, firstVertex, vertexCount, indices, firstIndexByte,
                                       indexCount);
    else
        Send(kGfxCmdDynamicBatchMesh, GfxDynamicBatchMeshItem{matrix, vertices, firstVertex, vertexCount, indices,
                                                              firstIndexByte, indexCount});
}

void GfxDeviceClient::EndDynamicBatching(int32_t transformType) {
    if (!m_Threaded)
        m_RealDevice->EndDynamicBatching(transformType);
    else
        Send(kGfxCmdEndDynamicBatching, transformType);
}

void GfxDeviceClient::DynamicBatchAppendVertices(const Matrix4x4f& matrix, const uint8_t* vertices,
                                                 uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount) {
    if (!m_Threaded)
        m_RealDevice->DynamicBatchAppendVertices(matrix, vertices, vertexCount, indices, indexCount);
    else
        Send(kGfxCmdDynamicBatchAppendVertices,
             GfxDynamicBatchAppendItem{matrix, vertices, vertexCount, indices, indexCount});
}

void GfxDeviceClient::AddBatchingStats(uint32_t triangles, uint32_t vertices, uint32_t calls) {
    if (!m_Threaded)
        m_RealDevice->AddBatchingStats(triangles, vertices, calls);
    else
        Send(kGfxCmdAddBatchingStats, GfxBatchingStatsItem{triangles, vertices, calls});
}

// GPU skinning: the real object is made at once, on the calling thread.

GPUSkinningInfo* GfxDeviceClient::CreateGPUSkinningInfo() {
    // Since the real object exists as soon as this returns, later commands can carry its pointer
    // directly and need no cell to be filled in by the worker. A null from the real device is
    // passed on without a wrapper.
    GPUSkinningInfo* real = m_RealDevice->CreateGPUSkinningInfo();
    return real != nullptr ? new ClientGPUSkinningInfo(real) : nullptr;
}

void GfxDeviceClient::DeleteGPUSkinningInfo(GPUSkinningInfo* info) {
    if (info == nullptr)
        return;
    // Just the real pointer goes into the command. The wrapper can therefore be deleted below
    // while the command is still waiting in the stream.
    auto* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    if (m_Threaded)
        Send(kGfxCmdDeleteGPUSkinningInfo, static_cast<void*>(wrapper->GetReal()));
    else
        m_RealDevice->DeleteGPUSkinningInfo(wrapper->GetReal());
    delete wrapper;
}

// The wrapper remembers its destination as a proxy. Each path translates it at the time of the
// call: to the real buffer when direct, to the cell when threaded.
void GfxDeviceClient::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) {
    auto* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    auto* destination = static_cast<ThreadedVBO*>(wrapper->GetDestinationVBO());
    if (!m_Threaded) {
        // Must precede SkinOnGPU, because the real object knows nothing of the proxy. It is set on
        // each call, so a destination from an earlier call does not linger; null replaces it too.
        wrapper->GetReal()->SetDestinationVBO(destination != nullptr ? destination->GetRealBuffer() : nullptr);
        m_RealDevice->SkinOnGPU(wrapper->GetReal(), lastThisFrame);
        return;
    }
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdSkinOnGPU);
    writer.Item(static_cast<void*>(wrapper->GetReal()));
    writer.Item(destination != nullptr ? destination->GetCell() : nullptr);
    // The bool travels as one byte, 0 or 1, and the reader has to take exactly one byte here.
    const uint8_t flag = lastThisFrame ? 1 : 0;
    writer.Bytes(&flag, 1);
    writer.End(kGfxCmdSkinOnGPU);
}

void GfxDeviceClient::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertexData,
                                           const BoneInfluence* influences, bool dirty) {
    auto* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    if (!m_Threaded) {
        m_RealDevice->UpdateSkinSourceData(wrapper->GetReal(), vertexData, influences, dirty);
        return;
    }
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdUpdateSkinSourceData);
    writer.Item(static_cast<void*>(wrapper->GetReal()));
    // Two addresses are written and none of the vertices or influences, so the command has the
    // same size for a mesh of any size.
    writer.Item(vertexData);
    writer.Item(static_cast<const void*>(influences));
    const uint8_t flag = dirty ? 1 : 0;
    writer.Bytes(&flag, 1);
    // The command is closed before the fence is inserted, so that the fence stands behind the
    // whole of it.
    writer.End(kGfxCmdUpdateSkinSourceData);
    // The source data is read in place: it must have been read before the caller may change it.
    WaitOnCPUFence(InsertCPUFence());
}

void GfxDeviceClient::UpdateSkinBonePoses(GPUSkinningInfo* info, int32_t boneCount, const Matrix4x4f* poses) {
    auto* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    if (!m_Threaded) {
        m_RealDevice->UpdateSkinBonePoses(wrapper->GetReal(), boneCount, poses);
        return;
    }
    // A negative count is sent as 0. With boneCount 3 the command holds the count and three
    // matrices of 16 floats, 192 bytes; with -2 it holds a count of 0 and no matrices.
    const int32_t count = boneCount > 0 ? boneCount : 0;
    GfxCommandWriter writer = Writer();
    writer.Begin(kGfxCmdUpdateSkinBonePoses);
    writer.Item(static_cast<void*>(wrapper->GetReal()));
    writer.Item(count);
    // The matrices are copied into the stream itself, unlike the skin source data. The caller may
    // change poses as soon as this returns, so no fence is needed.
    if (count > 0)
        if (void* destination = writer.GetStream().GetWriteDataPointer(uint32_t(count) * sizeof(Matrix4x4f), 4))
            std::memcpy(destination, poses, size_t(count) * sizeof(Matrix4x4f));
    writer.End(kGfxCmdUpdateSkinBonePoses);
}

} // namespace Orvex
