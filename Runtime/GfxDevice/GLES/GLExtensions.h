// Runtime/GfxDevice/GLES/GLExtensions.h
#pragma once

namespace Orvex {

// The current context's GL extension string, read once and kept for the process. Null while no
// context answers one; it is asked for again on the next call.
const char* GetGLExtensionsString();

} // namespace Orvex
