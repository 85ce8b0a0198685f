// Runtime/GfxDevice/GLES/GLESProgramCache.h
#pragma once
// The GL program in use, remembered so that asking for it again costs no GL call.
#include <cstdint>

namespace Orvex {

// The program name last passed to glUseProgram; -1 once the device's state is invalidated.
constexpr int32_t kUnknownGLProgram = -1;

// Makes the program current unless it is already; with the capability to rebind the same program,
// a repeated request binds 0 and the program again.
void UseProgramCached(int32_t& currentProgram, uint32_t program);

} // namespace Orvex
