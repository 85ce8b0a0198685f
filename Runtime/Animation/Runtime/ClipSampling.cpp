// Runtime/Animation/Runtime/ClipSampling.cpp
#include "Runtime/Animation/Runtime/ClipSampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace Orvex {

namespace {

// A frame starts with two words, its time and its key count, which makes 8 bytes. Each key after
// it is five words, a curve index and four coefficients, which makes 20.
constexpr uint32_t kFrameHeaderBytes = 8;
constexpr uint32_t kKeyBytes = 20;

float WordAsFloat(uint32_t word) {
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// Evaluates the cubic in Horner form, with u measured from the time of the frame that set the
// segment, so at that time the result is coefficients[3]. With coefficients 1, 2, 3, 4, a cache
// time of 1 and a time of 3, u is 2 and the value is ((1*2+2)*2+3)*2+4 = 26.
float CacheValue(const StreamedClipCache& cache, float time) {
    const float u = time - cache.time;
    return ((cache.coefficients[0] * u + cache.coefficients[1]) * u + cache.coefficients[2]) * u + cache.coefficients[3];
}

// The dense frames the samples really hold.
uint32_t DenseFrameCount(const DenseClip& clip) {
    // The sign is tested before the cast, since a negative count would become a huge unsigned one.
    // The division drops a partial frame: 10 samples of 4 curves hold 2 frames, even if the clip
    // declares 3.
    if (clip.m_FrameCount <= 0 || clip.m_CurveCount == 0)
        return 0;
    return std::min(static_cast<uint32_t>(clip.m_FrameCount), clip.m_SampleArray.size / clip.m_CurveCount);
}

// A frame of the stream whose keys all lie inside it.
struct StreamFrame {
    const uint32_t* keys;
    uint32_t keyCount;
    float time;
    uint64_t bytes;
};

// The sums are 64-bit so that a huge key count cannot wrap and pass the end test. `frame` may be
// partly or fully written when this returns false, so callers test the result before using it.
bool ReadFrame(const StreamedClip& clip, uint64_t offset, StreamFrame& frame) {
    const uint32_t* words = clip.data.begin();
    const uint64_t streamBytes = uint64_t(clip.data.size) * 4;
    if (words == nullptr || offset + kFrameHeaderBytes > streamBytes)
        return false;
    frame.time = WordAsFloat(words[offset / 4]);
    frame.keyCount = words[offset / 4 + 1];
    frame.bytes = kFrameHeaderBytes + uint64_t(frame.keyCount) * kKeyBytes;
    frame.keys = words + (offset + kFrameHeaderBytes) / 4;
    return offset + frame.bytes <= streamBytes;
}

// Replaces the segment of the keyed curves only; every other curve goes on with the segment an
// earlier frame gave it. If a frame keys a curve twice, the later key wins.
void ApplyFrame(const StreamFrame& frame, StreamedClipMemory& memory) {
    for (uint32_t k = 0; k < frame.keyCount; ++k) {
        const uint32_t* key = frame.keys + uint64_t(k) * (kKeyBytes / 4);
        if (key[0] >= memory.cacheCount)
            continue;
        StreamedClipCache& cache = memory.caches[key[0]];
        cache.time = frame.time;
        for (int c = 0; c < 4; ++c)
            cache.coefficients[c] = WordAsFloat(key[1 + c]);
    }
}

// What remains of `curveCount` after the streamed and dense curves, capped by the stored
// constants. With 4 streamed and 3 dense curves, a count of 10 gives 3 constants and a count of 5
// gives 0; comparing before subtracting keeps the second case from wrapping.
uint32_t ConstantCountOf(const Clip& clip, uint32_t curveCount) {
    const uint64_t sampled = uint64_t(clip.m_StreamedClip.curveCount) + clip.m_DenseClip.m_CurveCount;
    const uint64_t wanted = curveCount > sampled ? curveCount - sampled : 0;
    return static_cast<uint32_t>(std::min<uint64_t>(wanted, clip.m_ConstantClip.data.size));
}

} // namespace

ClipMemory* ClipMemoryCreate(const Clip& clip, uint32_t curveCount, kinvar::memory::Allocator& allocator) {
    void* memory = allocator.Allocate(sizeof(ClipMemory), alignof(ClipMemory));
    if (memory == nullptr)
        return nullptr;
    auto* clipMemory = new (memory) ClipMemory();
    clipMemory->constantCount = ConstantCountOf(clip, curveCount);
    // The init sets every field of the streamed memory before it can fail, so the destroy call
    // below finds defined values.
    if (!StreamedClipMemoryInit(clip.m_StreamedClip, clipMemory->streamed, allocator)) {
        ClipMemoryDestroy(clipMemory, allocator);
        return nullptr;
    }
    return clipMemory;
}

void ClipMemoryDestroy(ClipMemory* memory, kinvar::memory::Allocator& allocator) {
    if (memory == nullptr)
        return;
    StreamedClipMemoryRelease(memory->streamed, allocator);
    allocator.Deallocate(memory);
}

ClipOutput* ClipOutputCreate(uint32_t valueCount, kinvar::memory::Allocator& allocator) {
    void* memory = allocator.Allocate(sizeof(ClipOutput), alignof(ClipOutput));
    if (memory == nullptr)
        return nullptr;
    auto* output = new (memory) ClipOutput();
    // With no values to hold, the output is still created and its array stays null, so a null
    // return means a failed allocation and nothing else.
    if (valueCount != 0) {
        output->values = static_cast<float*>(allocator.Allocate(sizeof(float) * valueCount, alignof(float)));
        if (output->values == nullptr) {
            ClipOutputDestroy(output, allocator);
            return nullptr;
        }
    }
    return output;
}

void ClipOutputDestroy(ClipOutput* output, kinvar::memory::Allocator& allocator) {
    if (output == nullptr)
        return;
    allocator.Deallocate(output->values);
    allocator.Deallocate(output);
}

// The output needs room for all streamed and dense curves plus the memory's constant count, as
// nothing here checks its size. The memory must have been created for this same clip, because its
// cache count positions the dense values.
void ClipEvaluate(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output) {
    float* values = output.values;
    StreamedClipEvaluateAll(clip.m_StreamedClip, memory.streamed, time, values);
    values += memory.streamed.cacheCount;
    DenseClipEvaluateAll(clip.m_DenseClip, time, values);
    values += clip.m_DenseClip.m_CurveCount;
    ConstantClipEvaluateAll(clip.m_ConstantClip, memory.constantCount, values);
}

// Each test leaves `curve` at or above the part just ruled out, so the unsigned subtractions
// cannot wrap. With 4 streamed and 3 dense curves, curve 5 is dense curve 1 and curve 8 is
// constant 1. The memory's constant count is not consulted, so constants that ClipEvaluate leaves
// out can still be read here.
float ClipEvaluateCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t curve) {
    const uint32_t streamed = memory.streamed.cacheCount;
    if (curve < streamed)
        return StreamedClipEvaluateCurve(clip.m_StreamedClip, memory.streamed, time, curve);
    if (curve - streamed < clip.m_DenseClip.m_CurveCount)
        return DenseClipEvaluateCurve(clip.m_DenseClip, time, curve - streamed);
    return ConstantClipEvaluateCurve(clip.m_ConstantClip, curve - streamed - clip.m_DenseClip.m_CurveCount);
}

bool StreamedClipMemoryInit(const StreamedClip& clip, StreamedClipMemory& memory, kinvar::memory::Allocator& allocator) {
    // Minus infinity marks that no time has been sought yet, so the first seek to a finite time is
    // always a forward one.
    memory.time = -std::numeric_limits<float>::infinity();
    memory.readOffset = 0;
    memory.cacheCount = 0;
    memory.caches = nullptr;
    if (clip.curveCount == 0)
        return true;
    memory.caches = static_cast<StreamedClipCache*>(
        allocator.Allocate(sizeof(StreamedClipCache) * clip.curveCount, alignof(StreamedClipCache)));
    if (memory.caches == nullptr)
        return false;
    // Curves the stream never keys read as 0 rather than as whatever the memory held.
    std::fill(memory.caches, memory.caches + clip.curveCount, StreamedClipCache{0.0f, {0.0f, 0.0f, 0.0f, 0.0f}});
    memory.cacheCount = clip.curveCount;
    return true;
}

void StreamedClipMemoryRelease(StreamedClipMemory& memory, kinvar::memory::Allocator& allocator) {
    allocator.Deallocate(memory.caches);
    memory.caches = nullptr;
    memory.cacheCount = 0;
}

// Going forward resumes at the first unapplied frame; going back restarts at the head of the
// stream. With frames at 0, 1 and 2, seeking 1.5 applies the first two and stops before the third,
// while a following seek to 0.5 rewinds and applies frame 0 again.
void StreamedClipSeek(const StreamedClip& clip, StreamedClipMemory& memory, float time) {
    if (memory.time == time)
        return;
    if (memory.time > time) {
        memory.time = -std::numeric_limits<float>::infinity();
        memory.readOffset = 0;
    }
    uint64_t offset = memory.readOffset;
    StreamFrame frame;
    // A frame exactly at the sought time is applied. The loop stops at the first later frame, so
    // it relies on frames being stored in ascending time.
    while (ReadFrame(clip, offset, frame) && frame.time <= time) {
        ApplyFrame(frame, memory);
        offset += frame.bytes;
    }
    // Before the first frame no key has been read yet: the curves start from their first segments
    // rather than from whatever the caches held.
    if (offset == 0 && ReadFrame(clip, 0, frame))
        ApplyFrame(frame, memory);
    memory.time = time;
    // After the early use of the first frame the offset is still 0, so that frame is applied again
    // in the normal way once the time reaches it.
    memory.readOffset = static_cast<uint32_t>(offset);
}

void StreamedClipEvaluateAll(const StreamedClip& clip, StreamedClipMemory& memory, float time, float* output) {
    StreamedClipSeek(clip, memory, time);
    for (uint32_t i = 0; i < memory.cacheCount; ++i)
        output[i] = CacheValue(memory.caches[i], time);
}

// The seek moves every streamed curve, not just this one, so reading more curves at the same time
// walks no further frames.
float StreamedClipEvaluateCurve(const StreamedClip& clip, StreamedClipMemory& memory, float time, uint32_t curve) {
    StreamedClipSeek(clip, memory, time);
    return curve < memory.cacheCount ? CacheValue(memory.caches[curve], time) : 0.0f;
}

DenseClipFrames DenseClipFrameIndex(const DenseClip& clip, float time) {
    const uint32_t frames = DenseFrameCount(clip);
    if (frames == 0)
        return {nullptr, nullptr, 0.0f};
    // The position in frames: with a begin time of 0 and a rate of 30, time 0.05 gives 1.5, so
    // frames 1 and 2 are blended with factor 0.5. Past the end both pointers clamp to the last
    // frame, and the factor no longer matters.
    float x = (time - clip.m_BeginTime) * clip.m_SampleRate;
    // std::clamp would let a NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(x))
        x = 0.0f;
    const float whole = std::trunc(x);
    const float last = static_cast<float>(frames - 1);
    // Clamped as floats first: a time far outside the clip must not overflow the frame index.
    const auto frame = [&](float index) { return static_cast<uint32_t>(std::clamp(index, 0.0f, last)); };
    const float* samples = clip.m_SampleArray.begin();
    return {samples + size_t(frame(whole)) * clip.m_CurveCount, samples + size_t(frame(whole + 1.0f)) * clip.m_CurveCount,
            x - whole};
}

void DenseClipEvaluateAll(const DenseClip& clip, float time, float* output) {
    const DenseClipFrames frames = DenseClipFrameIndex(clip, time);
    // Without stored frames the dense slots are still written, as zeros, so the array holds no
    // leftovers from another evaluation.
    if (frames.a == nullptr) {
        std::fill(output, output + clip.m_CurveCount, 0.0f);
        return;
    }
    // Whole frames in one pass.
    for (uint32_t i = 0; i < clip.m_CurveCount; ++i)
        output[i] = frames.a[i] + (frames.b[i] - frames.a[i]) * frames.factor;
}

float DenseClipEvaluateCurve(const DenseClip& clip, float time, uint32_t curve) {
    const DenseClipFrames frames = DenseClipFrameIndex(clip, time);
    if (frames.a == nullptr || curve >= clip.m_CurveCount)
        return 0.0f;
    return frames.a[curve] + (frames.b[curve] - frames.a[curve]) * frames.factor;
}

// Values beyond the stored constants are left untouched, not zeroed, unlike the single-curve read,
// which returns 0 there.
void ConstantClipEvaluateAll(const ConstantClip& clip, uint32_t count, float* output) {
    const uint32_t copied = std::min(count, clip.data.size);
    std::copy(clip.data.begin(), clip.data.begin() + copied, output);
}

float ConstantClipEvaluateCurve(const ConstantClip& clip, uint32_t curve) {
    return curve < clip.data.size ? clip.data[curve] : 0.0f;
}

} // namespace Orvex
