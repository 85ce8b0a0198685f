// Runtime/GfxDevice/GLES/GLExtensions.h
#pragma once

namespace Orvex {

// The current context's GL extension string, read once and kept for the process. Null while no
// context answers one; it is asked for again on the next call.
const char* GetGLExtensionsString();

// Whether the space-separated list names the extension as a whole token. A null list, and a null,
// empty or space-holding name, answer false.
bool HasGLExtension(const char* extensions, const char* name);
// The same over the current context's kept extension string.
bool HasGLExtension(const char* name);

} // namespace Orvex
