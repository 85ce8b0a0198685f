// Runtime/GfxDevice/GLES/FixedFunctionState.h
#pragma once
// How the OpenGL ES devices condense their state block into the fixed-function record.
#include "Runtime/GfxDevice/FixedFunctionState.h"

#include <cstdint>

namespace Orvex {

struct GLES2StateBlock;
// Units past texUnitCount keep all-ones combiners and texgen mode 0. A fog mode of -1 is none.
void BuildFixedFunctionState(const GLES2StateBlock& state, const int32_t* fogMode, FixedFunctionState& out);

} // namespace Orvex
