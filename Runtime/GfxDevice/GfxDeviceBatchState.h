// Runtime/GfxDevice/GfxDeviceBatchState.h
#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// The open static and dynamic batches and the skinning jobs of a device.
struct GfxDevice::BatchState {
    struct StaticBatch {
        bool inProgress = false;
        uint64_t startTicks = 0;
        VertexChannelBindings bindings;
        uint32_t indexCount = 0;
        uint32_t vertexCount = 0;
        uint32_t meshCount = 0;
        GfxPrimitiveType topology = kPrimitiveTriangles;
        uint32_t firstVertex = UINT32_MAX;
        uint32_t vertexEnd = 0;
    };
    struct DynamicBatch {
        bool inProgress = false;
        uint64_t startTicks = 0;
        VertexChannelBindings bindings;
        uint32_t channelMask = 0;
        uint32_t vertexCapacity = 0;
        uint32_t indexCapacity = 0;
        uint32_t verticesWritten = 0;
        uint32_t indicesWritten = 0;
        uint32_t meshCount = 0;
        GfxPrimitiveType topology = kPrimitiveTriangles;
        uint32_t stride = 0;
        uint8_t* vertexOut = nullptr;
        uint16_t* indexOut = nullptr;
    };
    struct SkinRecord {
        SkinMeshInfo info;
        VBO* destination;
    };

    BatchState();
    BatchState(const BatchState&) = delete;
    BatchState& operator=(const BatchState&) = delete;
    ~BatchState();

    // 98,304 bytes, 32-byte aligned, made by the first static batch.
    uint16_t* staticIndices = nullptr;
    StaticBatch staticBatch;
    DynamicBatch dynamicBatch;
    int32_t skinGroup = -1;
    JobScheduler* skinScheduler = nullptr;
    // Reserved by BeginSkinning and never grown while its jobs run.
    std::vector<SkinRecord> skinRecords;
    size_t skinCapacity = 0;
};

} // namespace Orvex
