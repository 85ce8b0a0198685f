/*
 * Skips glUseProgram when the caller's remembered program already matches.
 */
#include "Runtime/GfxDevice/GLES/GLESProgramCache.h"

#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

namespace Orvex {

void UseProgramCached(int32_t& currentProgram, uint32_t program) {
    // Compared in 64 bits, the unknown marker -1 can't equal an unsigned program name.
    if (static_cast<int64_t>(program) != currentProgram) {
        GL().useProgram(program);
        currentProgram = static_cast<int32_t>(program);
    } else if (GetGLESCaps().rebindSameProgram) {
        GL().useProgram(0);
        GL().useProgram(program);
    }
}

} // namespace Orvex
