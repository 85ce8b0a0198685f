// Runtime/GfxDevice/Threaded/GfxCommandItems.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <atomic>
#include <cstdint>

namespace Orvex {

class GpuProgram;
class GpuProgramOutput;
class GpuProgramParameters;

// The fixed items of the device command stream, each written whole after its code. Items holding
// pointers take 8 bytes per pointer at 8-byte alignment on this machine; the others are 4-aligned.

struct GfxClearItem {
    int32_t flags;
    float color[4];
    float depth;
    int32_t stencil;
};
static_assert(sizeof(GfxClearItem) == 28);

// The reader passes `mirrored` by its low byte.
struct GfxTransformTypeItem {
    int32_t scaleKind;
    int32_t mirrored;
};
static_assert(sizeof(GfxTransformTypeItem) == 8);

struct GfxLightingFlagsItem {
    uint8_t lighting;
    uint8_t separateSpecular;
    uint8_t zero[2];
    int32_t mode;
};
static_assert(sizeof(GfxLightingFlagsItem) == 8);

struct GfxMaterialItem {
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float emissive[4];
    float shininess;
};
static_assert(sizeof(GfxMaterialItem) == 68);

struct GfxRectItem {
    int32_t x, y, width, height;
};

struct GfxTextureItem {
    int32_t shaderStage, unit, samplerUnit, texture, dimension;
    float mipBias;
};
static_assert(sizeof(GfxTextureItem) == 24);

// The has-mip-maps byte is followed by three padding bytes; the last word is the colour space.
struct GfxTextureParamsItem {
    int32_t texture, dimension, filter, wrap, anisoLevel;
    uint8_t hasMipMaps;
    uint8_t padding[3];
    int32_t colorSpace;
};
static_assert(sizeof(GfxTextureParamsItem) == 28);

struct GfxTextureTransformItem {
    int32_t unit, dimension, texGen, identity;
    Matrix4x4f matrix;
};
static_assert(sizeof(GfxTextureTransformItem) == 80);

// Followed by `length` bytes of the name, its terminating zero counted.
struct GfxTextureNameItem {
    int32_t texture;
    int32_t length;
};
static_assert(sizeof(GfxTextureNameItem) == 8);

struct GfxCreateGpuProgramItem {
    const char* text;
    GpuProgramOutput* output;
    std::atomic<GpuProgram*>* reply;
};
static_assert(sizeof(GfxCreateGpuProgramItem) == 3 * sizeof(void*));

// Followed, stage by stage, by each stage's value block, read without realignment.
struct GfxShadersItem {
    GpuProgram* programs[6];
    const GpuProgramParameters* parameters[6];
    int32_t valueSizes[6];
};
static_assert(sizeof(GfxShadersItem) == 12 * sizeof(void*) + 24);

// Followed by the entries (16 bytes each) and then the values, each array one item.
// Follows the combiners record: the stage count, then the two flags as bytes 0 and 1 of a word.
struct GfxCreateCombinersItem {
    int32_t count;
    uint8_t hasVertexColorOrLighting;
    uint8_t usesAddSpecular;
    uint8_t zero[2];
};
static_assert(sizeof(GfxCreateCombinersItem) == 8);

struct GfxMaterialPropertiesItem {
    int32_t entryCount;
    int32_t valueCount;
};
static_assert(sizeof(GfxMaterialPropertiesItem) == 8);

// Signal byte: the writer waits for this present; record byte: a 40-byte frame record follows.
struct GfxPresentHeader {
    uint8_t signal;
    uint8_t record;
    uint8_t zero[2];
    int32_t presentCount;
};
static_assert(sizeof(GfxPresentHeader) == 8);

struct GfxFrameRecord {
    uint8_t bytes[40];
};

// The reply of a command the writer waits for; written by the worker before its signal.
struct GfxValuePairReply {
    std::atomic<int32_t> values[2] = {1, 1};
};

struct GfxQueryValuePairItem {
    int32_t query[6];
    GfxValuePairReply* reply;
};

struct GfxBoolReply {
    std::atomic<uint8_t> value{0};
    uint8_t padding[3] = {};
};

struct GfxCaptureScreenshotItem {
    int32_t x, y, width, height;
    uint8_t* rgba;
    GfxBoolReply* reply;
};

struct GfxImageTarget;
struct GfxReadbackImageItem {
    GfxImageTarget* image;
    int32_t x, y, width, height, destX, destY;
    GfxBoolReply* reply;
};

struct GfxGrabItem {
    const void* color;
    const void* depth;
    int32_t x, y, width, height;
};

struct GfxVector3Item {
    float x, y, z;
};

struct GfxColorSurfaceItem {
    int32_t texture, width, height, samples, depth, dimension, format;
    uint32_t flags;
};
static_assert(sizeof(GfxColorSurfaceItem) == 32);

struct GfxDepthSurfaceItem {
    int32_t texture, width, height, samples, dimension, depthFormat;
    uint32_t flags;
};
static_assert(sizeof(GfxDepthSurfaceItem) == 28);

// Unused colour slots are null; the records stand for their real surfaces.
struct GfxRenderTargetsItem {
    static constexpr int32_t kColorSlots = 4;
    const void* colors[kColorSlots];
    const void* depth;
    int32_t colorCount, mipLevel, cubeFace;
};

struct GfxSurfaceFlagsItem {
    const void* surface;
    uint32_t flags, keepMask;
};

struct GfxUploadTexture2DItem {
    int32_t texture, dimension, dataSize, width, height, format, mipCount;
    uint32_t uploadFlags;
    int32_t skipMipLevels, usageMode, colorSpace;
};
static_assert(sizeof(GfxUploadTexture2DItem) == 44);

struct GfxUploadSubData2DItem {
    int32_t texture, dataSize, mipLevel, x, y, width, height, format, colorSpace;
};
static_assert(sizeof(GfxUploadSubData2DItem) == 36);

struct GfxUploadCubeItem {
    int32_t texture, dataSize, faceDataSize, size, format, mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
};
static_assert(sizeof(GfxUploadCubeItem) == 32);

struct GfxUpload3DItem {
    int32_t texture, dataSize, width, height, depth, format, mipCount;
    uint32_t uploadFlags;
};
static_assert(sizeof(GfxUpload3DItem) == 32);

struct GfxSubmitDataBlockItem {
    int32_t header[4];
    int32_t dataSize;
    int32_t flags;
};
static_assert(sizeof(GfxSubmitDataBlockItem) == 24);

struct ThreadedVBOCell;

struct GfxVertexDataItem {
    ThreadedVBOCell* cell;
    VertexBufferData data;
};

struct GfxIndexDataItem {
    ThreadedVBOCell* cell;
    int32_t indexCount;
    uint32_t topologies;
};

// A draw of the real buffer's own indices.
struct GfxDrawVBOItem {
    ThreadedVBOCell* cell;
    VertexChannelBindings bindings;
    uint32_t firstIndexByte, indexCount;
    int32_t topology;
    uint32_t firstVertex, vertexCount;
};

// Followed by the indices, always streamed.
struct GfxDrawCustomIndexedItem {
    ThreadedVBOCell* cell;
    VertexChannelBindings bindings;
    int32_t indexCount, topology;
    uint32_t firstVertex, vertexEnd, vertexCount;
};

// Followed by the stream's bytes, always streamed.
struct GfxUnmapStreamItem {
    ThreadedVBOCell* cell;
    int32_t stream;
    uint32_t size;
};

struct GfxStreamModeItem {
    ThreadedVBOCell* cell;
    int32_t stream, mode;
};

struct GfxIndicesDynamicItem {
    ThreadedVBOCell* cell;
    int32_t dynamic;
};

// Followed by the chunk's vertices and, when it has any, its indices, each always streamed.
struct GfxDynamicChunkItem {
    uint32_t channelMask, stride, vertexCount, indexCount;
    int32_t renderMode;
};
static_assert(sizeof(GfxDynamicChunkItem) == 20);

// Batching. Index and vertex data named by pointer are the caller's, unchanged until the render
// thread has run the command.
struct GfxBeginStaticBatchingItem {
    VertexChannelBindings bindings;
    int32_t topology;
};
static_assert(sizeof(GfxBeginStaticBatchingItem) == 44);

struct GfxStaticBatchMeshItem {
    uint32_t firstVertex, vertexCount;
    IndexBufferData indices;
    uint32_t firstIndexByte, indexCount;
};

struct GfxEndStaticBatchingItem {
    ThreadedVBOCell* cell;
    Matrix4x4f matrix;
    int32_t transformType;
    int32_t unused;
};

struct GfxBeginDynamicBatchingItem {
    VertexChannelBindings bindings;
    uint32_t channelMask, vertexCount, indexCount;
    int32_t topology;
};
static_assert(sizeof(GfxBeginDynamicBatchingItem) == 56);

struct GfxDynamicBatchMeshItem {
    Matrix4x4f matrix;
    VertexBufferData vertices;
    uint32_t firstVertex, vertexCount;
    IndexBufferData indices;
    uint32_t firstIndexByte, indexCount;
};

struct GfxDynamicBatchAppendItem {
    Matrix4x4f matrix;
    const uint8_t* vertices;
    uint32_t vertexCount;
    const uint16_t* indices;
    uint32_t indexCount;
};

struct GfxBatchingStatsItem {
    uint32_t triangles, vertices, calls;
};
static_assert(sizeof(GfxBatchingStatsItem) == 12);

// Compute. The read-back carries its arguments first, third, second: buffer, size, destination.
struct GfxComputeReadItem {
    uint32_t buffer;
    uint32_t size;
    void* dest;
};
static_assert(sizeof(GfxComputeReadItem) == 8 + sizeof(void*));

struct GfxComputeWords3 {
    int32_t a, b, c;
};

struct GfxComputeWords2 {
    int32_t a, b;
};

struct GfxCreateComputeBufferItem {
    uint32_t buffer, count, stride, flags;
};

// Follows the program cell of a dispatch.
struct ComputeProgramCell;
struct GfxDispatchComputeItem {
    const ComputeProgramCell* cell;
    int32_t x, y, z;
};

// One constant buffer of an update: its cell, then its size, offset and bind point.
struct ComputeConstantBufferCell;
struct GfxComputeConstantBufferItem {
    const ComputeConstantBufferCell* cell;
    uint32_t size, offset;
    int32_t bindPoint;
};

// The resources of a dispatch: an id with its bind point, and an output buffer with its texture.
struct GfxComputeBindingItem {
    uint32_t id;
    int32_t bindPoint;
};
struct GfxComputeOutputItem {
    uint32_t buffer, texture, bindPoint;
};

} // namespace Orvex
