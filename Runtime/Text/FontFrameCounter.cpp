/*
 * Holds one process-wide count that starts at zero and wraps after 4294967295.
 */
#include "Runtime/Text/FontFrameCounter.h"

namespace Orvex {

namespace {
uint32_t g_FontFrameCounter = 0;
}

uint32_t GetFontFrameCounter() {
    return g_FontFrameCounter;
}

void AdvanceFontFrameCounter() {
    ++g_FontFrameCounter;
}

} // namespace Orvex
