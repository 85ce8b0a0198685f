// Platform/ProceduralKit/KitRender.cpp
// The kit's renderer: a handle over one linked binary keeps its input values and queued outputs,
// and renders each queued output on the calling thread, its pixels allocated through the
// context's allocation callback and reported through the ready callback.
#include "Platform/ProceduralKit/KitPackage.h"
#include "Platform/ProceduralKit/ProceduralKit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace Orvex {

// Lets a caller load a linked binary, set its inputs, queue outputs, compute them and take the
// images. substanceHandleInit parses the binary and starts from the default input values, which
// the queue calls then change. substanceHandleCompute runs Render for each queued output; Render
// builds one SourcePixels per distinct source and mixes their channels into a chain of mip levels.
// Finished images wait in the handle, keyed by output UID, until they are taken, replaced or
// dropped. A handle frees its images through a plain pointer to its context, so handles must be
// destroyed before the context.
struct SubstanceContext {
    void* userData = nullptr;
    SubstanceMallocCallback malloc = nullptr;
    SubstanceFreeCallback free = nullptr;
    SubstanceOutputReadyCallback outputReady = nullptr;
    SubstanceMemoryShortageCallback memoryShortage = nullptr;
    SubstanceImageInputCallback imageNeeded = nullptr;
    SubstanceImageInputCallback imageReleased = nullptr;

    // Falls back to the standard allocator, which wants a size that is a multiple of the
    // alignment: 20 bytes become 32.
    void* Allocate(size_t size) const {
        return malloc != nullptr ? malloc(size, 16) : std::aligned_alloc(16, (size + 15) / 16 * 16);
    }
    // Picks its function independently of Allocate, so the malloc and free callbacks have to be
    // installed as a pair.
    void Free(void* pointer) const {
        if (free != nullptr)
            free(pointer);
        else
            std::free(pointer);
    }
};

// State of one loaded binary. The inputs vector runs parallel to binary.inputs, fixed ones
// included, while callers count in visibleInputs; every index from outside has to be translated
// first.
struct SubstanceHandle {
    struct InputState {
        float value[4] = {};
        // Borrowed from the caller, who must keep it alive for as long as a render may sample it.
        const SubstanceImageInput* image = nullptr;
    };

    SubstanceContext* context = nullptr;
    KitLinkedBinary binary;
    // Indices into the binary's inputs of those a caller sees: every input not fixed by the linker.
    std::vector<size_t> visibleInputs;
    std::vector<InputState> inputs;
    std::vector<uint32_t> queuedOutputs;
    // Owns the pixel buffers of images not yet taken.
    std::map<uint32_t, SubstanceImage> rendered;
    // Byte limit that Render applies to each output by itself; 0 means no limit.
    uint32_t budget = 0;

    ~SubstanceHandle() { DropRendered(); }
    void DropRendered() {
        for (auto& [uid, image] : rendered)
            context->Free(image.buffer);
        rendered.clear();
    }
    // Returns the first input with the UID and its place in the binary. On a miss the index is
    // left at the input count, so test the pointer before using it.
    const KitInput* FindInput(uint32_t uid, size_t& index) const {
        for (index = 0; index < binary.inputs.size(); ++index)
            if (binary.inputs[index].uid == uid)
                return &binary.inputs[index];
        return nullptr;
    }
    const KitOutput* FindSource(uint32_t uid) const {
        for (const KitOutput& source : binary.sources)
            if (source.uid == uid)
                return &source;
        return nullptr;
    }
    uint32_t Render(size_t outputIndex);
};

namespace {

// Rounds to the nearest byte, halves upwards, then clamps: 127.5 gives 128 and 300 gives 255.
uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::clamp(std::floor(value + 0.5f), 0.0f, 255.0f));
}

// Halves the longer edge until it reaches 1. For 256 by 64 that makes 9 levels; for an edge of 5
// it makes 3, with edges 5, 2 and 1.
int32_t FullChainLength(int32_t width, int32_t height) {
    int32_t count = 1;
    for (int32_t edge = std::max(width, height); edge > 1; edge >>= 1)
        ++count;
    return count;
}

// The pixels of one source output at one level, RGBA8, row by row.
class SourcePixels {
public:
    SourcePixels(SubstanceHandle& handle, const KitOutput& source) : m_Handle(handle), m_Source(source) {
        std::memcpy(m_Colour, source.colour, 4);
        size_t index = 0;
        const KitInput* driver = handle.FindInput(source.driverUID, index);
        // Without a driver the stored colour stands, and an image source samples as zeros.
        if (driver == nullptr)
            return;
        if (source.kind == kKitOutputImage) {
            RequestImage(index);
            return;
        }
        const SubstanceHandle::InputState& state = handle.inputs[index];
        // Replaces only as many channels as the driver has components. A three-float driver at 0.5
        // sets the first three to 128 and leaves the stored fourth; an image or unknown type
        // replaces none.
        for (int32_t c = 0; c < std::min(GetKitInputComponentCount(driver->type), 4); ++c) {
            const float value = driver->constant ? static_cast<float>(driver->constantValue[c]) : state.value[c];
            // Integers are already on the byte scale and only get clamped, so 300 becomes 255,
            // while floats are scaled from 0 to 1 first.
            m_Colour[c] = IsKitIntegerInput(driver->type) ? static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f))
                                                          : ToByte(value * 255.0f);
        }
    }
    ~SourcePixels() {
        // Only a request that was really made is released, with the same index and request as
        // before.
        if (m_ImageIndex != kNoImage && m_Handle.context->imageReleased != nullptr)
            m_Handle.context->imageReleased(&m_Handle, 0, m_ImageIndex, 0, &m_Request);
    }

    void Sample(int32_t levelWidth, int32_t levelHeight, int32_t x, int32_t y, uint8_t out[4]) const {
        if (m_Source.kind == kKitOutputGradient) {
            // The last column lands exactly on the second colour: at width 5, a channel going from
            // 0 to 200 gives 50 at x = 1 and 200 at x = 4. The minimum of 1 avoids dividing by
            // zero on a level one pixel wide.
            const int32_t span = std::max(levelWidth - 1, 1);
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<uint8_t>(m_Colour[c] + (m_Source.secondColour[c] - m_Colour[c]) * x / span);
            return;
        }
        if (m_Source.kind == kKitOutputImage) {
            SampleImage(levelWidth, levelHeight, x, y, out);
            return;
        }
        std::memcpy(out, m_Colour, 4);
    }

private:
    static constexpr uintptr_t kNoImage = ~uintptr_t(0);

    // Asks the caller for the image by its visible index. With inputs 0, 1 and 2 and input 0
    // fixed, binary index 2 is announced as 1. For a fixed input, or without the callback, no
    // image is set and samples stay zero.
    void RequestImage(size_t binaryIndex) {
        const auto visible = std::find(m_Handle.visibleInputs.begin(), m_Handle.visibleInputs.end(), binaryIndex);
        if (visible == m_Handle.visibleInputs.end() || m_Handle.context->imageNeeded == nullptr)
            return;
        m_ImageIndex = static_cast<uintptr_t>(visible - m_Handle.visibleInputs.begin());
        m_Request.requestedWidth = m_Source.width;
        m_Request.requestedHeight = m_Source.height;
        m_Request.requestedPixelFormat = kSubstancePixelFormatRGBA8;
        m_Request.requestedMipmapCount = 1;
        m_Handle.context->imageNeeded(&m_Handle, 0, m_ImageIndex, 0, &m_Request);
        // Must be read after the callback, which may queue the image for this very input.
        m_Image = m_Handle.inputs[binaryIndex].image;
    }
    // Nearest sample of the caller's image; 8-bit RGBA, or 16-bit RGBA read by its high bytes.
    void SampleImage(int32_t levelWidth, int32_t levelHeight, int32_t x, int32_t y, uint8_t out[4]) const {
        // Zeros are the answer for a missing or empty image and for a pixel format not handled
        // below.
        std::memset(out, 0, 4);
        if (m_Image == nullptr || m_Image->image.buffer == nullptr || m_Image->image.width == 0 ||
            m_Image->image.height == 0)
            return;
        const int32_t width = m_Image->image.width, height = m_Image->image.height;
        // Scales level coordinates to the image's own size, which may differ from the requested
        // one: with an image 8 wide and a level 4 wide, x = 3 reads column 6.
        const int32_t sx = x * width / levelWidth, sy = y * height / levelHeight;
        // Takes the rows as tightly packed, with no padding between them.
        const size_t pixel = static_cast<size_t>(sy) * width + sx;
        if (m_Image->image.pixelFormat == 16) {
            const auto* samples = static_cast<const uint16_t*>(m_Image->image.buffer) + pixel * 4;
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<uint8_t>(samples[c] >> 8);
        } else if (m_Image->image.pixelFormat == kSubstancePixelFormatRGBA8) {
            std::memcpy(out, static_cast<const uint8_t*>(m_Image->image.buffer) + pixel * 4, 4);
        }
    }

    SubstanceHandle& m_Handle;
    const KitOutput& m_Source;
    uint8_t m_Colour[4];
    uintptr_t m_ImageIndex = kNoImage;
    SubstanceImageInput m_Request;
    const SubstanceImageInput* m_Image = nullptr;
};

} // namespace

// Renders one output into a single buffer holding its levels from largest to smallest, and stores
// it under the output's UID. The size comes from the source of channel 0; other sources are
// sampled at that size. On failure an earlier image of the same output stays in place.
uint32_t SubstanceHandle::Render(size_t outputIndex) {
    const KitShuffledOutput& output = binary.outputs[outputIndex];
    const KitOutput* first = FindSource(output.channels[0].sourceUID);
    if (first == nullptr)
        return kSubstanceInvalidData;
    const int32_t width = first->width, height = first->height;
    const int32_t full = FullChainLength(width, height);
    // A count of 0 asks for the whole chain, and a longer one is cut to it: 256 by 64 has 9
    // levels, so 12 becomes 9.
    const int32_t levels = output.mipmapCount == 0 ? full : std::min<int32_t>(output.mipmapCount, full);
    size_t bytes = 0;
    // Each edge stops at 1. A 4 by 2 output with three levels takes 32 + 8 + 4 = 44 bytes.
    for (int32_t level = 0; level < levels; ++level)
        bytes += static_cast<size_t>(std::max(width >> level, 1)) * std::max(height >> level, 1) * 4;
    // The shortage callback gets the chance to change the budget through
    // substanceHandleSetResourceRecord. A changed but still too small budget asks again; an
    // unchanged one ends the loop, which would otherwise never finish.
    while (budget != 0 && bytes > budget) {
        const uint32_t before = budget;
        if (context->memoryShortage != nullptr)
            context->memoryShortage(this);
        if (budget == before)
            return kSubstanceOutOfMemory;
    }
    auto* pixels = static_cast<uint8_t*>(context->Allocate(bytes));
    if (pixels == nullptr)
        return kSubstanceOutOfMemory;

    std::vector<SourcePixels> sources;
    // Four is the most that can be added, so the vector never reallocates. Growing would copy the
    // elements and destroy the old ones, whose destructors would release images still in use and
    // leave the caller with stale request addresses.
    sources.reserve(4);
    const KitOutput* channelSources[4];
    // All four sources are resolved before any SourcePixels exists, so this failure only has the
    // buffer to give back and no image has been requested.
    for (int c = 0; c < 4; ++c) {
        channelSources[c] = FindSource(output.channels[c].sourceUID);
        if (channelSources[c] == nullptr) {
            context->Free(pixels);
            return kSubstanceInvalidData;
        }
    }
    // A source feeding several channels is set up and sampled once, so its image is requested
    // once. With red, green and blue from one source and alpha from another, channelSource becomes
    // 0, 0, 0, 1.
    std::vector<const KitOutput*> distinct;
    for (const KitOutput* source : channelSources)
        if (std::find(distinct.begin(), distinct.end(), source) == distinct.end()) {
            distinct.push_back(source);
            sources.emplace_back(*this, *source);
        }
    size_t channelSource[4];
    for (int c = 0; c < 4; ++c)
        channelSource[c] = static_cast<size_t>(std::find(distinct.begin(), distinct.end(), channelSources[c]) - distinct.begin());
    // Colours and gradients do not change down a column: their first row is every row.
    const bool rowsRepeat = std::none_of(distinct.begin(), distinct.end(),
                                         [](const KitOutput* source) { return source->kind == kKitOutputImage; });
    uint8_t* cursor = pixels;
    for (int32_t level = 0; level < levels; ++level) {
        const int32_t lw = std::max(width >> level, 1), lh = std::max(height >> level, 1);
        for (int32_t y = 0; y < lh; ++y) {
            // The first row of each level is always computed, as the row before it belongs to a
            // level of another width.
            if (rowsRepeat && y > 0) {
                std::memcpy(cursor, cursor - size_t(lw) * 4, size_t(lw) * 4);
                cursor += size_t(lw) * 4;
                continue;
            }
            for (int32_t x = 0; x < lw; ++x, cursor += 4) {
                uint8_t samples[4][4];
                for (size_t s = 0; s < sources.size(); ++s)
                    sources[s].Sample(lw, lh, x, y, samples[s]);
                for (int c = 0; c < 4; ++c) {
                    const KitShuffledOutput::Channel& channel = output.channels[c];
                    const uint8_t value = samples[channelSource[c]][channel.sourceChannel];
                    // output.levels switches the range mapping on and has nothing to do with the
                    // mip count. With a low of 0.25 and a high of 0.75, 0 becomes 64 and 255
                    // becomes 191; a low above the high inverts the channel.
                    cursor[c] = output.levels != 0
                                    ? ToByte((channel.levelLow + (channel.levelHigh - channel.levelLow) * value / 255.0f) * 255.0f)
                                    : value;
                }
            }
        }
    }
    SubstanceImage image;
    image.buffer = pixels;
    image.width = static_cast<uint16_t>(width);
    image.height = static_cast<uint16_t>(height);
    image.pixelFormat = kSubstancePixelFormatRGBA8;
    image.mipmapCount = static_cast<uint8_t>(output.mipmapCount);
    // An image nobody took is freed before its entry is overwritten, or its buffer would be lost.
    if (auto previous = rendered.find(output.uid); previous != rendered.end())
        context->Free(previous->second.buffer);
    rendered[output.uid] = image;
    return kSubstanceOk;
}

uint32_t substanceContextCreate(SubstanceContext** context, void* userData, uint32_t version, uint32_t /*reserved*/) {
    if (context == nullptr || version != kSubstanceContextVersion)
        return kSubstanceInvalidArgument;
    *context = new SubstanceContext;
    (*context)->userData = userData;
    return kSubstanceOk;
}

// The kind alone decides which signature the function is cast back to, so it must really have that
// signature. Install malloc and free before the first render, since a buffer is freed with
// whatever is installed at that moment.
uint32_t substanceContextInstallCallback(SubstanceContext* context, uint32_t kind, SubstanceCallback function) {
    if (context == nullptr)
        return kSubstanceInvalidArgument;
    switch (kind) {
    case kSubstanceCallbackMalloc: context->malloc = reinterpret_cast<SubstanceMallocCallback>(function); break;
    case kSubstanceCallbackFree: context->free = reinterpret_cast<SubstanceFreeCallback>(function); break;
    case kSubstanceCallbackOutputReady:
        context->outputReady = reinterpret_cast<SubstanceOutputReadyCallback>(function);
        break;
    case kSubstanceCallbackMemoryShortage:
        context->memoryShortage = reinterpret_cast<SubstanceMemoryShortageCallback>(function);
        break;
    case kSubstanceCallbackImageInputNeeded:
        context->imageNeeded = reinterpret_cast<SubstanceImageInputCallback>(function);
        break;
    case kSubstanceCallbackImageInputReleased:
        context->imageReleased = reinterpret_cast<SubstanceImageInputCallback>(function);
        break;
    default: return kSubstanceInvalidArgument;
    }
    return kSubstanceOk;
}

uint32_t substanceContextDestroy(SubstanceContext* context) {
    delete context;
    return kSubstanceOk;
}

void* substanceContextUserData(const SubstanceContext* context) {
    return context != nullptr ? context->userData : nullptr;
}

// The data must be 4-byte aligned, and is copied while parsing, so it need not outlive the call.
// Null data passes the alignment test but fails as invalid data. The handle pointer is written
// only on success.
uint32_t substanceHandleInit(SubstanceHandle** handle, SubstanceContext* context, const void* data, size_t size,
                             uint32_t /*reserved*/) {
    if (handle == nullptr || context == nullptr || (reinterpret_cast<uintptr_t>(data) & 3) != 0)
        return kSubstanceInvalidArgument;
    std::optional<KitLinkedBinary> binary = KitLinkedBinary::Read(data, size);
    if (!binary)
        return kSubstanceInvalidData;
    auto* made = new SubstanceHandle;
    made->context = context;
    made->binary = std::move(*binary);
    made->inputs.resize(made->binary.inputs.size());
    for (size_t i = 0; i < made->binary.inputs.size(); ++i) {
        std::memcpy(made->inputs[i].value, made->binary.inputs[i].defaultValue, sizeof(float) * 4);
        // With the second of three inputs fixed, visibleInputs is 0, 2, so a caller's index 1
        // means the third input.
        if (!made->binary.inputs[i].constant)
            made->visibleInputs.push_back(i);
    }
    *handle = made;
    return kSubstanceOk;
}

uint32_t substanceHandleDestroy(SubstanceHandle* handle) {
    delete handle;
    return kSubstanceOk;
}

uint32_t substanceHandleDescribeInput(SubstanceHandle* handle, uint32_t index, SubstanceInputInfo* info) {
    if (handle == nullptr || info == nullptr)
        return kSubstanceInvalidArgument;
    if (index >= handle->visibleInputs.size())
        return kSubstanceUnknownIndex;
    const KitInput& input = handle->binary.inputs[handle->visibleInputs[index]];
    info->uid = input.uid;
    info->type = input.type;
    std::memcpy(info->defaultValue, input.defaultValue, sizeof(info->defaultValue));
    return kSubstanceOk;
}

// Stores a new value for the next compute. Numeric values are read as four elements whatever the
// type's component count, so the value must point to at least four.
uint32_t substanceHandleQueueInput(SubstanceHandle* handle, uint32_t flags, uint32_t index, uint32_t type,
                                   const void* value, uint32_t /*reserved*/) {
    if (handle == nullptr || index >= handle->visibleInputs.size())
        return kSubstanceInvalidArgument;
    const size_t binaryIndex = handle->visibleInputs[index];
    if (handle->binary.inputs[binaryIndex].type != type)
        return kSubstanceInvalidArgument;
    // A hint is checked for index and type but changes nothing, and its value may be null.
    if ((flags & kSubstancePushHint) != 0)
        return kSubstanceOk;
    if (value == nullptr)
        return kSubstanceInvalidArgument;
    SubstanceHandle::InputState& state = handle->inputs[binaryIndex];
    if (type == kSubstanceInputImage) {
        // Only the pointer is kept, so later changes to the image show up in later renders.
        state.image = static_cast<const SubstanceImageInput*>(value);
    } else if (IsKitIntegerInput(type)) {
        const auto* integers = static_cast<const int32_t*>(value);
        for (int c = 0; c < 4; ++c)
            state.value[c] = static_cast<float>(integers[c]);
    } else {
        std::memcpy(state.value, value, sizeof(state.value));
    }
    return kSubstanceOk;
}

uint32_t substanceHandleQueueOutputs(SubstanceHandle* handle, uint32_t flags, const uint32_t* uids, uint32_t count,
                                     uint32_t /*reserved*/) {
    if (handle == nullptr || uids == nullptr || count == 0)
        return kSubstanceInvalidArgument;
    // Every UID is checked before the first is queued, so an unknown one leaves the queue as it
    // was.
    for (uint32_t i = 0; i < count; ++i)
        if (std::none_of(handle->binary.outputs.begin(), handle->binary.outputs.end(),
                         [&](const KitShuffledOutput& output) { return output.uid == uids[i]; }))
            return kSubstanceUnknownIndex;
    if ((flags & kSubstancePushHint) != 0)
        return kSubstanceOk;
    // A UID already waiting is skipped, so asking twice renders once, in the order of the first
    // request.
    for (uint32_t i = 0; i < count; ++i)
        if (std::find(handle->queuedOutputs.begin(), handle->queuedOutputs.end(), uids[i]) ==
            handle->queuedOutputs.end())
            handle->queuedOutputs.push_back(uids[i]);
    return kSubstanceOk;
}

// Renders the queue in order and goes on after a failure; the code returned is that of the last
// output that failed. The ready callback runs once the image is stored, so it can take it right
// there.
uint32_t substanceHandleCompute(SubstanceHandle* handle, uint32_t /*flags*/) {
    if (handle == nullptr)
        return kSubstanceInvalidArgument;
    // Empties the queue before rendering, so that outputs queued from a callback wait for the next
    // compute instead of changing the list being walked. A moved-from vector has no promised
    // content, hence the clear.
    const std::vector<uint32_t> queued = std::move(handle->queuedOutputs);
    handle->queuedOutputs.clear();
    uint32_t result = kSubstanceOk;
    for (uint32_t uid : queued)
        for (size_t i = 0; i < handle->binary.outputs.size(); ++i) {
            if (handle->binary.outputs[i].uid != uid)
                continue;
            const uint32_t code = handle->Render(i);
            if (code != kSubstanceOk)
                result = code;
            else if (handle->context->outputReady != nullptr)
                handle->context->outputReady(handle, static_cast<uint32_t>(i));
        }
    return result;
}

// Drops waiting outputs and images not yet taken, but keeps the input values and the budget.
uint32_t substanceHandleDiscard(SubstanceHandle* handle, uint32_t /*flags*/) {
    if (handle == nullptr)
        return kSubstanceInvalidArgument;
    handle->queuedOutputs.clear();
    handle->DropRendered();
    return kSubstanceOk;
}

uint32_t substanceHandleDescribeOutput(SubstanceHandle* handle, uint32_t index, SubstanceOutputInfo* info) {
    if (handle == nullptr || info == nullptr)
        return kSubstanceInvalidArgument;
    if (index >= handle->binary.outputs.size())
        return kSubstanceUnknownIndex;
    const KitShuffledOutput& output = handle->binary.outputs[index];
    // The same source Render takes its size from. If it is missing the size is reported as 0 by 0,
    // and rendering the output fails.
    const KitOutput* source = handle->FindSource(output.channels[0].sourceUID);
    info->uid = output.uid;
    info->format = output.format;
    info->width = source != nullptr ? source->width : 0;
    info->height = source != nullptr ? source->height : 0;
    return kSubstanceOk;
}

// Hands the buffer over to the caller, who then has to free it. The entry is erased without
// freeing, so neither the handle nor a later render touches that buffer, and a second take finds
// nothing.
uint32_t substanceHandleTakeImage(SubstanceHandle* handle, uint32_t flags, uint32_t uid, uint32_t count,
                                  SubstanceImage* image) {
    if (handle == nullptr || image == nullptr || flags != kSubstanceOutputsByUID || count != 1)
        return kSubstanceInvalidArgument;
    const auto found = handle->rendered.find(uid);
    if (found == handle->rendered.end())
        return kSubstanceUnknownIndex;
    *image = found->second;
    handle->rendered.erase(found);
    return kSubstanceOk;
}

uint32_t substanceHandleSetResourceRecord(SubstanceHandle* handle, uint32_t /*reserved0*/,
                                          const SubstanceResourceRecord* resources, void* /*reserved1*/,
                                          uint32_t /*reserved2*/) {
    if (handle == nullptr || resources == nullptr)
        return kSubstanceInvalidArgument;
    const uint8_t* budget = resources->bytes + SubstanceResourceRecord::kBudgetOffset;
    // Puts the budget together from its lowest byte up, whatever the record's alignment: bytes 0,
    // 0, 0, 4 give 67108864. The top byte is cast first because shifting it as a signed int could
    // reach the sign bit.
    handle->budget = budget[0] | (budget[1] << 8) | (budget[2] << 16) | (static_cast<uint32_t>(budget[3]) << 24);
    return kSubstanceOk;
}

} // namespace Orvex
