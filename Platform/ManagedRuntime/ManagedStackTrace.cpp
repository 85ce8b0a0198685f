// Platform/ManagedRuntime/ManagedStackTrace.cpp
#include "Platform/ManagedRuntime/ManagedStackTrace.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedScriptFrameStack.h"

#include <algorithm>

namespace Orvex {

// Copies the calling thread's script frames into a managed array, which a trace object then holds
// and serves by index. Native capture and the managed constructor both come through here and
// differ in how many frames they skip. The skip is clamped to the current depth, so asking for too
// many yields an empty array: depth 5 with skip 2 copies 3 frames, with skip 9 none.
ManagedArray* ManagedStackTrace::CopyFrames(int32_t skipped) {
    const int32_t depth = ManagedScriptFrameStack::GetDepth();
    skipped = std::clamp(skipped, 0, depth);
    const int32_t count = depth - skipped;
    ManagedArray* frames = ManagedHeap::NewArray(GetCoreClass(kCoreScriptFrame), count);
    if (frames == nullptr)
        return nullptr;
    ManagedScriptFrameStack::CopyFrames(skipped, count,
                                        ManagedArrayElementAddress(frames, 0, sizeof(ManagedScriptFrame)));
    return frames;
}

ManagedStackTrace* ManagedStackTrace::Capture(int32_t skipFrames) {
    auto* trace = static_cast<ManagedStackTrace*>(ManagedHeap::NewObject(GetCoreClass(kCoreStackTrace)));
    if (trace != nullptr)
        trace->m_Frames = CopyFrames(skipFrames);
    return trace;
}

void ManagedStackTrace::Construct(int32_t skipFrames, bool) {
    // The extra one is the constructor's own frame: a request for 0 skips 1.
    m_Frames = CopyFrames(skipFrames + 1);
}

int32_t ManagedStackTrace::GetFrameCount() {
    // A failed array allocation leaves the field null, which reads as a trace without frames.
    return m_Frames != nullptr ? ManagedArrayGetLength(m_Frames) : 0;
}

const ManagedScriptFrame* ManagedStackTrace::GetFrame(int32_t index) {
    if (index < 0 || index >= GetFrameCount())
        return nullptr;
    // Points into the array itself, so it is good only while the array lives.
    return static_cast<const ManagedScriptFrame*>(
        ManagedArrayElementAddress(m_Frames, static_cast<size_t>(index), sizeof(ManagedScriptFrame)));
}

} // namespace Orvex
