// The base device's static and dynamic batching and CPU skinning.
#include "Runtime/GfxDevice/GfxDeviceBatchState.h"

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/IndexBufferData.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

constexpr size_t kStaticIndexBytes = GfxDevice::kStaticBatchIndexLimit * sizeof(uint16_t);

DynamicVBO::Kind ChunkKind(GfxPrimitiveType topology) {
    switch (topology) {
    case kPrimitiveTriangleStrip:
        return DynamicVBO::kTriangleStrip;
    case kPrimitiveQuads:
        return DynamicVBO::kQuads;
    case kPrimitiveLines:
        return DynamicVBO::kLines;
    case kPrimitivePoints:
        return DynamicVBO::kPoints;
    default:
        return DynamicVBO::kTriangles;
    }
}

// Indices a mesh adds to a batch: quads become two triangles, strips join the previous strip with
// a degenerate pair and keep their winding with a repeated last index when odd.
uint32_t BatchedIndexCount(GfxPrimitiveType topology, uint32_t indexCount, bool joinsPrevious) {
    if (topology == kPrimitiveQuads)
        return indexCount / 4 * 6;
    if (topology != kPrimitiveTriangleStrip)
        return indexCount;
    return indexCount + (joinsPrevious ? 2 : 0) + (indexCount % 2);
}

// A strip joins the one before it only when that one left an index to repeat.
bool JoinsStrip(GfxPrimitiveType topology, uint32_t indicesWritten, uint32_t indexCount) {
    return topology == kPrimitiveTriangleStrip && indicesWritten > 0 && indexCount > 0;
}

bool IndicesInside(const IndexBufferData& indices, uint32_t firstIndexByte, uint32_t indexCount) {
    if (firstIndexByte % sizeof(uint16_t) != 0 || indices.indices == nullptr)
        return indexCount == 0;
    const uint64_t first = firstIndexByte / sizeof(uint16_t);
    return first + indexCount <= indices.count;
}

} // namespace

GfxDevice::BatchState::BatchState() = default;

GfxDevice::BatchState::~BatchState() {
    if (staticIndices != nullptr)
        ORVEX_FREE(kMemGfxDevice, staticIndices);
}

void GfxDevice::MarkAllVBOsLost() {
    m_VBOs.ForEach([](VBO& buffer) { buffer.MarkBuffersLost(); });
}

void GfxDevice::RecreateAllVBOs() {
    m_VBOs.ForEach([](VBO& buffer) { buffer.Recreate(); });
    if (DynamicVBO* dynamic = GetGfxDevice().GetDynamicVBO())
        dynamic->Recreate();
}

bool GfxDevice::BeginStaticBatching(const VertexChannelBindings& bindings, GfxPrimitiveType topology) {
    if (m_Batch->staticIndices == nullptr)
        m_Batch->staticIndices =
            static_cast<uint16_t*>(ORVEX_MALLOC_ALIGNED(kMemGfxDevice, kStaticIndexBytes, 32));
    BatchState::StaticBatch& batch = m_Batch->staticBatch;
    batch = BatchState::StaticBatch();
    batch.inProgress = true;
    batch.startTicks = GetMonotonicTicks();
    batch.bindings = bindings;
    batch.topology = topology;
    return true;
}

uint16_t* GfxDevice::AppendShiftedIndices(uint16_t* out, const uint16_t* indices, uint32_t count,
                                          int32_t shift, bool joinStrip) const {
    if (count == 0)
        return out;
    if (joinStrip) {
        const uint16_t previousLast = out[-1];
        *out++ = previousLast;
        *out++ = static_cast<uint16_t>(indices[0] + shift);
    }
    for (uint32_t i = 0; i < count; ++i)
        *out++ = static_cast<uint16_t>(indices[i] + shift);
    return out;
}

void GfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                                uint32_t firstIndexByte, uint32_t indexCount) {
    BatchState::StaticBatch& batch = m_Batch->staticBatch;
    if (!batch.inProgress)
        return;
    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    const bool joins = strip && batch.indexCount > 0 && indexCount > 0;
    const uint32_t added = indexCount + (joins ? 2 : 0) + (strip ? indexCount % 2 : 0);
    if (!IndicesInside(indices, firstIndexByte, indexCount) ||
        batch.indexCount + added > kStaticBatchIndexLimit) {
        ReportErrorFormat(0, "A mesh of %u indices does not fit the static batch of %u and is left out",
                          indexCount, batch.indexCount);
        return;
    }
    batch.vertexCount += vertexCount;
    batch.firstVertex = std::min(batch.firstVertex, firstVertex);
    batch.vertexEnd = std::max(batch.vertexEnd, firstVertex + vertexCount);
    uint16_t* out = m_Batch->staticIndices + batch.indexCount;
    out =
        AppendShiftedIndices(out, indices.indices + firstIndexByte / sizeof(uint16_t), indexCount, 0, joins);
    if (strip && indexCount % 2 != 0) {
        *out = out[-1];
        ++out;
    }
    batch.indexCount = static_cast<uint32_t>(out - m_Batch->staticIndices);
    ++batch.meshCount;
}

void GfxDevice::EndStaticBatching(VBO& buffer, const Matrix4x4f& matrix, int32_t transformType, int32_t) {
    BatchState::StaticBatch& batch = m_Batch->staticBatch;
    if (!batch.inProgress)
        return;
    batch.inProgress = false;
    if (batch.meshCount == 0)
        return;
    SetWorldMatrixAndType(matrix, transformType);
    buffer.DrawCustomIndexed(batch.bindings, m_Batch->staticIndices, batch.indexCount, batch.topology,
                             batch.firstVertex, batch.vertexEnd, batch.vertexCount);
    m_Stats.AddBatchTicks(GetMonotonicTicks() - batch.startTicks);
    m_Stats.AddBatch(batch.meshCount, GetPrimitiveCount(batch.indexCount, batch.topology), batch.vertexCount);
}

bool GfxDevice::BeginDynamicBatching(const VertexChannelBindings& bindings, uint32_t channelMask,
                                     uint32_t vertexCount, uint32_t indexCount, GfxPrimitiveType topology) {
    BatchState::DynamicBatch& batch = m_Batch->dynamicBatch;
    batch = BatchState::DynamicBatch();
    batch.startTicks = GetMonotonicTicks();
    batch.bindings = bindings;
    batch.channelMask = channelMask;
    batch.vertexCapacity = vertexCount;
    batch.indexCapacity = topology == kPrimitiveQuads ? indexCount / 4 * 6 : indexCount;
    batch.topology = topology;
    batch.stride = GetVertexStride(channelMask);
    DynamicVBO* dynamic = GetDynamicVBO();
    void* vertices = nullptr;
    void* indicesOut = nullptr;
    if (dynamic == nullptr || !dynamic->GetChunk(channelMask, vertexCount, batch.indexCapacity,
                                                 ChunkKind(topology), &vertices, &indicesOut))
        return false;
    batch.vertexOut = static_cast<uint8_t*>(vertices);
    batch.indexOut = static_cast<uint16_t*>(indicesOut);
    batch.inProgress = true;
    return true;
}

bool GfxDevice::AcceptsBatchMesh(uint32_t vertexCount, uint32_t indexCount) const {
    const BatchState::DynamicBatch& batch = m_Batch->dynamicBatch;
    const uint32_t vertices = batch.verticesWritten + vertexCount;
    const uint32_t indices = batch.indicesWritten +
                             BatchedIndexCount(batch.topology, indexCount,
                                               JoinsStrip(batch.topology, batch.indicesWritten, indexCount));
    if (vertices <= batch.vertexCapacity && vertices <= kDynamicBatchVertexLimit &&
        indices <= batch.indexCapacity)
        return true;
    ReportErrorFormat(0,
                      "A mesh of %u vertices and %u indices does not fit the dynamic batch and is left out",
                      vertexCount, indexCount);
    return false;
}

void GfxDevice::FinishDynamicMesh(uint32_t vertexCount, uint32_t indicesWritten) {
    BatchState::DynamicBatch& batch = m_Batch->dynamicBatch;
    batch.indexOut += indicesWritten;
    batch.vertexOut += static_cast<size_t>(vertexCount) * batch.stride;
    batch.indicesWritten += indicesWritten;
    batch.verticesWritten += vertexCount;
    ++batch.meshCount;
}

void GfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices,
                                 uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                                 uint32_t firstIndexByte, uint32_t indexCount) {
    BatchState::DynamicBatch& batch = m_Batch->dynamicBatch;
    if (!batch.inProgress || !AcceptsBatchMesh(vertexCount, indexCount))
        return;
    const uint8_t* channelData[kVertexChannelCount] = {};
    uint32_t channelStrides[kVertexChannelCount] = {};
    for (int32_t channel = 0; channel < kVertexChannelCount; ++channel) {
        if ((batch.channelMask & (1u << channel)) == 0)
            continue;
        const ChannelInfo& info = vertices.channels[channel];
        const StreamInfo& stream = vertices.streams[info.stream & 3];
        const uint64_t end = stream.offset + uint64_t(firstVertex + vertexCount) * stream.stride;
        if (info.dimension == 0 || vertices.buffer == nullptr || end > vertices.bufferSize) {
            ReportErrorFormat(0, "A mesh lacks vertex channel %d of the dynamic batch and is left out",
                              channel);
            return;
        }
        channelData[channel] =
            vertices.buffer + stream.offset + uint64_t(firstVertex) * stream.stride + info.offset;
        channelStrides[channel] = stream.stride;
    }
    if (!IndicesInside(indices, firstIndexByte, indexCount)) {
        ReportError(0, "A mesh's indices lie outside its index buffer; it is left out of the dynamic batch");
        return;
    }
    const uint16_t* source = indices.indices + firstIndexByte / sizeof(uint16_t);
    for (uint32_t i = 0; i < indexCount; ++i)
        if (source[i] < firstVertex || source[i] >= firstVertex + vertexCount) {
            ReportError(
                0, "A mesh's indices name vertices it does not batch; it is left out of the dynamic batch");
            return;
        }

    const int32_t shift = static_cast<int32_t>(batch.verticesWritten) - static_cast<int32_t>(firstVertex);
    uint16_t* out = batch.indexOut;
    if (batch.topology == kPrimitiveQuads) {
        for (uint32_t quad = 0; quad + 4 <= indexCount; quad += 4) {
            const uint16_t* q = source + quad;
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
                *out++ = static_cast<uint16_t>(q[corner] + shift);
        }
    } else {
        const bool strip = batch.topology == kPrimitiveTriangleStrip;
        out = AppendShiftedIndices(out, source, indexCount, shift,
                                   JoinsStrip(batch.topology, batch.indicesWritten, indexCount));
        if (strip && indexCount % 2 != 0) {
            *out = out[-1];
            ++out;
        }
    }
    TransformBatchVertices(channelData, channelStrides, matrix, batch.channelMask, vertexCount,
                           batch.vertexOut);
    FinishDynamicMesh(vertexCount, static_cast<uint32_t>(out - batch.indexOut));
}

void GfxDevice::DynamicBatchAppendVertices(const Matrix4x4f& matrix, const uint8_t* vertices,
                                           uint32_t vertexCount, const uint16_t* indices,
                                           uint32_t indexCount) {
    BatchState::DynamicBatch& batch = m_Batch->dynamicBatch;
    if (!batch.inProgress || !AcceptsBatchMesh(vertexCount, indexCount))
        return;
    for (uint32_t i = 0; i < indexCount; ++i)
        if (indices[i] >= vertexCount) {
            ReportError(
                0, "Appended indices name vertices not appended; they are left out of the dynamic batch");
            return;
        }
    const bool normals = (batch.channelMask & (1u << kShaderChannelNormal)) != 0;
    const bool tangents = (batch.channelMask & (1u << kShaderChannelTangent)) != 0;
    if (normals || !tangents) {
        TransformPackedVertices(batch.vertexOut, matrix, vertices, vertexCount, batch.stride, normals,
                                tangents);
    } else {
        const uint8_t* channelData[kVertexChannelCount] = {};
        uint32_t channelStrides[kVertexChannelCount] = {};
        uint32_t offset = 0;
        for (int32_t channel = 0; channel < kVertexChannelCount; ++channel)
            if (batch.channelMask & (1u << channel)) {
                channelData[channel] = vertices + offset;
                channelStrides[channel] = batch.stride;
                offset += GetVertexChannelSize(channel);
            }
        TransformBatchVertices(channelData, channelStrides, matrix, batch.channelMask, vertexCount,
                               batch.vertexOut);
    }
    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    uint16_t* out =
        AppendShiftedIndices(batch.indexOut, indices, indexCount, static_cast<int32_t>(batch.verticesWritten),
                             JoinsStrip(batch.topology, batch.indicesWritten, indexCount));
    if (strip && indexCount % 2 != 0) {
        *out = out[-1];
        ++out;
    }
    FinishDynamicMesh(vertexCount, static_cast<uint32_t>(out - batch.indexOut));
}

void GfxDevice::EndDynamicBatching(int32_t transformType) {
    BatchState::DynamicBatch& batch = m_Batch->dynamicBatch;
    if (!batch.inProgress)
        return;
    batch.inProgress = false;
    DynamicVBO* dynamic = GetDynamicVBO();
    dynamic->ReleaseChunk(batch.verticesWritten, batch.indicesWritten);
    Matrix4x4f identity;
    identity.SetIdentity();
    SetWorldMatrixAndType(identity, transformType);
    dynamic->DrawChunk(batch.bindings);
    m_Stats.AddBatchTicks(GetMonotonicTicks() - batch.startTicks);
    m_Stats.AddBatch(batch.meshCount, GetPrimitiveCount(batch.indicesWritten, batch.topology),
                     batch.verticesWritten);
}

void GfxDevice::AddBatchingStats(uint32_t triangles, uint32_t vertices, uint32_t calls) {
    m_Stats.AddBatch(calls, triangles, vertices);
}

void GfxDevice::BeginSkinning(int32_t meshCount) {
    BatchState& state = *m_Batch;
    state.skinScheduler = m_SkinningScheduler != nullptr ? m_SkinningScheduler : GetJobScheduler();
    const int32_t count = std::max(meshCount, 0);
    state.skinGroup = state.skinScheduler != nullptr ? state.skinScheduler->BeginGroup(count) : -1;
    state.skinRecords.clear();
    state.skinRecords.reserve(static_cast<size_t>(count));
    state.skinCapacity = static_cast<size_t>(count);
}

bool GfxDevice::SkinMesh(SkinMeshInfo& info, VBO* destination) {
    BatchState& state = *m_Batch;
    if (state.skinRecords.size() >= state.skinCapacity) {
        ReportError(0,
                    "More meshes were skinned than the skinning announced; the mesh is left for another way");
        info.FreeTempMemory();
        return false;
    }
    VertexStreamMapping mapping;
    if (destination != nullptr && !destination->MapVertexStream(mapping, 0)) {
        info.FreeTempMemory();
        return false;
    }
    state.skinRecords.push_back({info, destination});
    SkinMeshInfo& record = state.skinRecords.back().info;
    if (destination != nullptr)
        record.outVertices = mapping.data;
    if (state.skinGroup < 0 ||
        !state.skinScheduler->SubmitJob(state.skinGroup, &SkinMeshJob, &record, nullptr))
        SkinMeshJob(&record);
    return true;
}

void GfxDevice::EndSkinning() {
    BatchState& state = *m_Batch;
    if (state.skinGroup >= 0)
        state.skinScheduler->WaitForGroup(state.skinGroup);
    state.skinGroup = -1;
    for (BatchState::SkinRecord& record : state.skinRecords)
        if (record.destination != nullptr)
            record.destination->UnmapVertexStream(0);
    for (BatchState::SkinRecord& record : state.skinRecords)
        record.info.FreeTempMemory();
    state.skinRecords.clear();
    state.skinCapacity = 0;
}

} // namespace Orvex
