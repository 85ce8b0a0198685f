// Platform/ProceduralKit/ProceduralKit.h
#pragma once
// The procedural-texture kit the engine links and renders procedural materials with. Linux has no
// such kit, so this one reads the project's own package format (KitPackage.h): each output is a
// colour, a gradient or an image input, driven by at most one input, so callers can predict every
// byte. Every call answers 0 on success and a non-zero code otherwise.
#include <cstddef>
#include <cstdint>

namespace Orvex {

struct SubstanceContext;
struct SubstanceHandle;
struct SubstanceLinkerContext;
struct SubstanceLinkerHandle;

enum SubstanceKitCode : uint32_t {
    kSubstanceOk = 0,
    kSubstanceInvalidArgument = 1,
    kSubstanceInvalidData = 2,
    kSubstanceUnknownIndex = 3,
    kSubstanceUnsupportedFormat = 4,
    kSubstanceOutOfMemory = 5,
    kSubstanceNothingSelected = 6,
};

// Callback kinds of a render context, and the linker's one.
enum SubstanceCallbackKind : uint32_t {
    kSubstanceCallbackOutputReady = 2,
    kSubstanceCallbackMemoryShortage = 3,
    kSubstanceCallbackMalloc = 5,
    kSubstanceCallbackFree = 6,
    kSubstanceCallbackImageInputNeeded = 9,
    kSubstanceCallbackImageInputReleased = 10,
    kSubstanceLinkerCallbackUIDChanged = 4,
};

enum SubstanceInputType : uint32_t {
    kSubstanceInputFloat = 0,
    kSubstanceInputFloat4 = 3,
    kSubstanceInputInteger = 4,
    kSubstanceInputImage = 5,
    kSubstanceInputInteger2 = 8,
    kSubstanceInputInteger4 = 10,
};

// The one pixel format the kit renders: 8-bit samples in the order of the channel records.
constexpr uint8_t kSubstancePixelFormatRGBA8 = 0;
constexpr uint32_t kSubstanceContextVersion = 0x10003;
constexpr uint32_t kSubstanceLinkerVersion = 0x10001;
constexpr uint32_t kSubstancePushHint = 0x800;
constexpr uint32_t kSubstanceOutputsByUID = 2;

using SubstanceMallocCallback = void* (*)(size_t size, size_t alignment);
using SubstanceFreeCallback = void (*)(void* pointer);
using SubstanceOutputReadyCallback = void (*)(SubstanceHandle* handle, uint32_t outputIndex);
using SubstanceMemoryShortageCallback = void (*)(SubstanceHandle* handle);
// Five words: the handle, 0, the input index, 0 and the image request (a SubstanceImageInput).
using SubstanceImageInputCallback = void (*)(SubstanceHandle* handle, uintptr_t reserved0, uintptr_t inputIndex,
                                             uintptr_t reserved1, void* request);
using SubstanceLinkerUIDCallback = void (*)(SubstanceLinkerContext* context, uint32_t kind, uint32_t oldUID,
                                            uint32_t newUID);
using SubstanceCallback = void (*)();

// An image as the kit hands it out: 12 bytes in the stored form, with a native pointer in memory.
struct SubstanceImage {
    void* buffer = nullptr;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pixelFormat = 0;
    uint8_t channelsOrder = 0;
    // 0 stands for the full chain.
    uint8_t mipmapCount = 0;
    uint8_t reserved = 0;
};

// An image input: the pixels the caller hands the kit (bytes 0 to 11 of the stored form) and the
// kit's request it answers (bytes 12 to 23).
struct SubstanceImageInput {
    SubstanceImage image;
    uint32_t requestedWidth = 0;
    uint32_t requestedHeight = 0;
    uint8_t requestedPixelFormat = 0;
    uint8_t requestedMipmapCount = 0;
    uint8_t reserved[2] = {};
};

// 88 bytes: per-processor codes at 4 to 35, the memory budget at 68 (0 for no limit).
struct SubstanceResourceRecord {
    uint8_t bytes[88] = {};
    static constexpr size_t kProcessorsOffset = 4;
    static constexpr size_t kProcessorCount = 32;
    static constexpr size_t kBudgetOffset = 68;
};

struct SubstanceInputInfo {
    uint32_t uid = 0;
    uint32_t type = 0;
    float defaultValue[4] = {};
};

struct SubstanceOutputInfo {
    uint32_t uid = 0;
    uint32_t format = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// One destination channel of a shuffled output: which output and channel it copies, and the
// levels it maps that sample through when the description's levels flag is set.
struct SubstanceChannelRecord {
    uint32_t sourceUID = 0;
    uint32_t sourceChannel = 0;
    float levelLow = 0.0f;
    float levelHigh = 1.0f;
};

// 68 bytes: four channel records in destination byte order, then the levels flag.
struct SubstanceChannelLayout {
    SubstanceChannelRecord channels[4];
    int32_t levels = 0;
};
static_assert(sizeof(SubstanceChannelLayout) == 68);
static_assert(sizeof(SubstanceResourceRecord) == 88);

// Rendering.
uint32_t substanceContextCreate(SubstanceContext** context, void* userData, uint32_t version, uint32_t reserved);
uint32_t substanceContextInstallCallback(SubstanceContext* context, uint32_t kind, SubstanceCallback function);
uint32_t substanceContextDestroy(SubstanceContext* context);
void* substanceContextUserData(const SubstanceContext* context);
uint32_t substanceHandleInit(SubstanceHandle** handle, SubstanceContext* context, const void* data, size_t size,
                             uint32_t reserved);
uint32_t substanceHandleDestroy(SubstanceHandle* handle);
uint32_t substanceHandleDescribeInput(SubstanceHandle* handle, uint32_t index,
                                            SubstanceInputInfo* description);
// flags 0 sets the value (int32 × 4 for integer types, float × 4 otherwise, a SubstanceImageInput
// for images); kSubstancePushHint only tells the kit the input will change.
uint32_t substanceHandleQueueInput(SubstanceHandle* handle, uint32_t flags, uint32_t index, uint32_t type,
                                  const void* value, uint32_t reserved);
uint32_t substanceHandleQueueOutputs(SubstanceHandle* handle, uint32_t flags, const uint32_t* uids, uint32_t count,
                                    uint32_t reserved);
// Renders every pushed output (on the calling thread), each reported through the ready callback.
uint32_t substanceHandleCompute(SubstanceHandle* handle, uint32_t flags);
// Drops what was pushed and every rendered output not taken.
uint32_t substanceHandleDiscard(SubstanceHandle* handle, uint32_t flags);
uint32_t substanceHandleDescribeOutput(SubstanceHandle* handle, uint32_t index,
                                             SubstanceOutputInfo* description);
// The pixels pass to the caller, who frees them as the free callback would.
uint32_t substanceHandleTakeImage(SubstanceHandle* handle, uint32_t flags, uint32_t uid, uint32_t count,
                                   SubstanceImage* texture);
uint32_t substanceHandleSetResourceRecord(SubstanceHandle* handle, uint32_t reserved0,
                                     const SubstanceResourceRecord* resources, void* reserved1, uint32_t reserved2);

// Linking.
uint32_t substanceLinkerContextCreate(SubstanceLinkerContext** context, uint32_t version, uint32_t engine);
uint32_t substanceLinkerContextInstallCallback(SubstanceLinkerContext* context, uint32_t kind,
                                           SubstanceCallback function);
uint32_t substanceLinkerContextDestroy(SubstanceLinkerContext* context);
uint32_t substanceLinkerHandleCreate(SubstanceLinkerHandle** handle, SubstanceLinkerContext* context);
uint32_t substanceLinkerHandleDestroy(SubstanceLinkerHandle* handle);
uint32_t substanceLinkerHandlePushAssemblyMemory(SubstanceLinkerHandle* handle, const void* data, size_t size);
uint32_t substanceLinkerHandleAddShuffledOutput(SubstanceLinkerHandle* handle, uint32_t* uid,
                                                      uint32_t format, uint32_t mipmapCount, uint32_t kind,
                                                      const SubstanceChannelLayout* description);
uint32_t substanceLinkerHandleFixInput(SubstanceLinkerHandle* handle, uint32_t inputUID, const int32_t value[4]);
// kind 2 with uid 0 clears the selection; kind 1 selects the output of the uid.
uint32_t substanceLinkerHandleSelectOutputs(SubstanceLinkerHandle* handle, uint32_t kind, uint32_t uid);
// The linked binary stays the handle's. Refused when outputs were shuffled but none selected.
uint32_t substanceLinkerHandleLink(SubstanceLinkerHandle* handle, const void** data, size_t* size);

} // namespace Orvex
