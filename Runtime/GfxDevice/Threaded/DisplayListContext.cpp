/*
 * Gives a recording its growable command stream and brings a used context back to its starting
 * state.
 */
#include "Runtime/GfxDevice/Threaded/DisplayListContext.h"

#include <algorithm>

namespace Orvex {

DisplayListContext::DisplayListContext() {
    stream.Create(CommandStreamBuffer::kModeGrowable, 0);
}

void DisplayListContext::Reset() {
    stream.Reset();
    patches.Reset();
    recordingFailed = false;
    shadersSet = false;
    std::fill(std::begin(shaderActive), std::end(shaderActive), false);
    fogOffset = kFogUntouched;
    // This drops the pointers without releasing the lists, so their references must have been
    // handed on or released by then.
    calledLists.clear();
}

} // namespace Orvex
