// Platform/ManagedRuntime/ManagedStackTrace.h
#pragma once
// System.Diagnostics.StackTrace: a copy of the calling thread's script frames, innermost first, made
// when the trace is; the engine's stack-trace texts are formatted from it.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

struct ManagedArray;
struct ManagedScriptFrame;

struct ManagedStackTrace : ManagedObject {
    ManagedArray* m_Frames;

    // The frames from the given number of frames out from the innermost, as an array of
    // System.Diagnostics.ScriptFrame; null when the heap has no room.
    static ManagedArray* CopyFrames(int32_t skipped);
    // A trace made by native code, which has no frame of its own to leave out.
    static ManagedStackTrace* Capture(int32_t skipFrames);

    // The constructor managed code runs: its own frame is left out besides the ones asked; the
    // runtime's frames always name their file, so the flag changes nothing.
    void Construct(int32_t skipFrames, bool needFileInfo);
    int32_t GetFrameCount();
    // Index 0 is the innermost frame kept; null outside the range.
    const ManagedScriptFrame* GetFrame(int32_t index);
};

} // namespace Orvex
