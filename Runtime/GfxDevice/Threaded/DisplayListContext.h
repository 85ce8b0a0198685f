// Runtime/GfxDevice/Threaded/DisplayListContext.h
#pragma once
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class ThreadedDisplayList;

// One stream the client writes commands into, the live queue or a display-list recording, with
// what a recording collects besides the bytes: the values to refresh at replay, whether it can be
// replayed at all, and the shader and fog state it leaves behind.
class DisplayListContext {
public:
    static constexpr int32_t kFogUntouched = -1;
    static constexpr int32_t kFogDisabled = -2;

    // A recording context starts with an empty growable stream.
    DisplayListContext();
    // Brings a used recording back to its starting state, keeping the stream's memory.
    void Reset();

    CommandStreamBuffer stream;
    GfxPatchInfo patches;
    bool recordingFailed = false;
    bool shadersSet = false;
    bool shaderActive[GfxDevice::kShaderStageCount] = {};
    // -1 untouched, -2 disabled, else the offset of the fog parameters in the recording.
    int32_t fogOffset = kFogUntouched;
    // Lists called while recording, one reference each, handed to the list this recording becomes.
    std::vector<ThreadedDisplayList*> calledLists;
    // Bytes of the live queue written since its last submit.
    uint32_t unsubmittedBytes = 0;
};

} // namespace Orvex
