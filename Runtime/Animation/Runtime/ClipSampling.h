// Runtime/Animation/Runtime/ClipSampling.h
#pragma once
// Samples a compiled clip at a time: streamed cubic segments (with a per-clip seek memory, so
// playing forward reads each key once), dense frames blended linearly, and constant values, into
// one array numbered streamed curves first, then dense, then constant ones. The clip comes from a
// file: keys naming no curve and frames past the stream's end are ignored, dense frames beyond the
// samples are never read, and a time before the first frame samples that frame's segments.
#include "Runtime/Animation/ClipMuscleConstant.h"

#include <cstdint>

namespace Orvex {

struct StreamedClipCache {
    float time;
    float coefficients[4];
};

struct StreamedClipMemory {
    StreamedClipCache* caches = nullptr;
    uint32_t cacheCount = 0;
    float time;
    // Byte offset of the first frame not yet applied.
    uint32_t readOffset = 0;
};

struct ClipMemory {
    StreamedClipMemory streamed;
    // How many constant curves ClipEvaluate writes.
    uint32_t constantCount = 0;
};

struct ClipOutput {
    float* values = nullptr;
};

// Room for `curveCount` curves: the constant part takes what the streamed and dense ones leave.
ClipMemory* ClipMemoryCreate(const Clip& clip, uint32_t curveCount, kinvar::memory::Allocator& allocator);
void ClipMemoryDestroy(ClipMemory* memory, kinvar::memory::Allocator& allocator);
ClipOutput* ClipOutputCreate(uint32_t valueCount, kinvar::memory::Allocator& allocator);
void ClipOutputDestroy(ClipOutput* output, kinvar::memory::Allocator& allocator);

// Streamed values, then dense ones, then the memory's constant count of constant ones.
void ClipEvaluate(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output);
float ClipEvaluateCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t curve);

bool StreamedClipMemoryInit(const StreamedClip& clip, StreamedClipMemory& memory, kinvar::memory::Allocator& allocator);
void StreamedClipMemoryRelease(StreamedClipMemory& memory, kinvar::memory::Allocator& allocator);
void StreamedClipSeek(const StreamedClip& clip, StreamedClipMemory& memory, float time);
void StreamedClipEvaluateAll(const StreamedClip& clip, StreamedClipMemory& memory, float time, float* output);
float StreamedClipEvaluateCurve(const StreamedClip& clip, StreamedClipMemory& memory, float time, uint32_t curve);

// The two frames around the time (null without frames) and the blend factor between them.
struct DenseClipFrames {
    const float* a;
    const float* b;
    float factor;
};
DenseClipFrames DenseClipFrameIndex(const DenseClip& clip, float time);
void DenseClipEvaluateAll(const DenseClip& clip, float time, float* output);
float DenseClipEvaluateCurve(const DenseClip& clip, float time, uint32_t curve);

void ConstantClipEvaluateAll(const ConstantClip& clip, uint32_t count, float* output);
float ConstantClipEvaluateCurve(const ConstantClip& clip, uint32_t curve);

} // namespace Orvex
