/*
 * Fills the tables of GL function pointers that the rest of the back end calls through. The first
 * call to GetGLESEntryPoints resolves the core list through EGL and keeps the result in one static
 * table. A device's loader then writes the optional entries: the 2.0 loader searches by name
 * through the lookup it is handed, while the 3.0 loader copies most of them from the core table.
 * Both begin with the debug loader. A name that isn't found leaves a null pointer rather than an
 * error, so callers must test optional entries before using them.
 */
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

#include <EGL/egl.h>

#include <string>

namespace Orvex {

namespace {

// Overwrites the entry even when the lookup fails, so a pointer left from an earlier load doesn't
// survive a missing name.
template <class Function>
void Resolve(Function& entry, const char* name, GLProcLookup lookup) {
    entry = reinterpret_cast<Function>(lookup(name));
}

// The base name, then the base name with each vendor suffix appended, even after a name that
// already ends in one ("glMapBufferOES" tries "glMapBufferOESKHR" next).
template <class Function>
void ResolveWithSuffixes(Function& entry, const char* base, GLProcLookup lookup) {
    // The order is the priority: the plain name wins over a suffixed one.
    static const char* const kSuffixes[] = {"", "KHR", "OES", "EXT", "NV"};
    for (const char* suffix : kSuffixes) {
        // The joined string lives until the end of this statement, long enough for the lookup to
        // read it. If all five names fail, the last attempt leaves the entry null.
        Resolve(entry, (std::string(base) + suffix).c_str(), lookup);
        if (entry != nullptr)
            return;
    }
}

template <class Function>
void ResolveFirst(Function& entry, const char* first, const char* second, GLProcLookup lookup) {
    Resolve(entry, first, lookup);
    if (entry == nullptr)
        Resolve(entry, second, lookup);
}

// Uses the process's own lookup, not an injected one, and leaves the nested extension table at its
// null defaults.
GLESEntryPoints ResolveCore() {
    GLESEntryPoints entries;
// The member supplies the pointer type by deduction, and the function's name is turned into the
// string to look up: glClear becomes "glClear".
#define ORVEX_GLES_RESOLVE_ENTRY(type, member, function) Resolve(entries.member, #function, GetGLProcAddress);
    ORVEX_GLES_CORE_ENTRY_POINTS(ORVEX_GLES_RESOLVE_ENTRY)
#undef ORVEX_GLES_RESOLVE_ENTRY
    Resolve(entries.discardFramebufferEXT, "glDiscardFramebufferEXT", GetGLProcAddress);
    Resolve(entries.renderbufferStorageMultisampleAPPLE, "glRenderbufferStorageMultisampleAPPLE",
            GetGLProcAddress);
    Resolve(entries.resolveMultisampleFramebufferAPPLE, "glResolveMultisampleFramebufferAPPLE",
            GetGLProcAddress);
    return entries;
}

} // namespace

void* GetGLProcAddress(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

GLESEntryPoints& GetGLESEntryPoints() {
    // The language runs this initialiser once, even when several threads make the first call
    // together.
    static GLESEntryPoints entries = ResolveCore();
    return entries;
}

void LoadGLDebugEntryPoints(GLESExtensionEntries& entries, GLProcLookup lookup) {
    Resolve(entries.pushGroupMarker, "glPushGroupMarkerEXT", lookup);
    Resolve(entries.popGroupMarker, "glPopGroupMarkerEXT", lookup);
    Resolve(entries.alphaFunc, "glAlphaFuncQCOM", lookup);
    ResolveFirst(entries.queryCounter, "glQueryCounterEXT", "glQueryCounterNV", lookup);
    ResolveFirst(entries.getQueryObjectui64v, "glGetQueryObjectui64vEXT", "glGetQueryObjectui64vNV", lookup);
    Resolve(entries.debugMessageControl, "glDebugMessageControlKHR", lookup);
    Resolve(entries.debugMessageCallback, "glDebugMessageCallbackKHR", lookup);
    // All or nothing: one KHR entry found keeps the pair as it is.
    if (entries.debugMessageControl == nullptr && entries.debugMessageCallback == nullptr) {
        // With just one KHR entry found, this is skipped and the other stays null, so a user of
        // the pair must test both.
        Resolve(entries.debugMessageControl, "glDebugMessageControl", lookup);
        Resolve(entries.debugMessageCallback, "glDebugMessageCallback", lookup);
    }
}

void LoadGLES2ExtensionEntryPoints(GLESExtensionEntries& entries, GLProcLookup lookup) {
    LoadGLDebugEntryPoints(entries, lookup);
    ResolveWithSuffixes(entries.genQueries, "glGenQueries", lookup);
    ResolveWithSuffixes(entries.deleteQueries, "glDeleteQueries", lookup);
    ResolveWithSuffixes(entries.beginQuery, "glBeginQuery", lookup);
    ResolveWithSuffixes(entries.endQuery, "glEndQuery", lookup);
    ResolveWithSuffixes(entries.getQueryObjectuiv, "glGetQueryObjectuiv", lookup);
    Resolve(entries.getProgramBinary, "glGetProgramBinaryOES", lookup);
    Resolve(entries.programBinary, "glProgramBinaryOES", lookup);
    // Cleared rather than left alone, so a table filled earlier by the 3.0 loader keeps no
    // uniform-block entries.
    entries.getUniformBlockIndex = nullptr;
    entries.uniformBlockBinding = nullptr;
    entries.getActiveUniformBlockiv = nullptr;
    entries.getActiveUniformBlockName = nullptr;
    entries.bindBufferBase = nullptr;
    ResolveWithSuffixes(entries.mapBufferRange, "glMapBufferRange", lookup);
    ResolveWithSuffixes(entries.unmapBuffer, "glUnmapBuffer", lookup);
    ResolveWithSuffixes(entries.flushMappedBufferRange, "glFlushMappedBufferRange", lookup);
    ResolveWithSuffixes(entries.discardFramebuffer, "glDiscardFramebufferEXT", lookup);
    ResolveWithSuffixes(entries.mapBuffer, "glMapBufferOES", lookup);
    ResolveWithSuffixes(entries.drawBuffers, "glDrawBuffersNV", lookup);
    // The multisampling choice must come after this load, as these lines would wipe it.
    entries.renderbufferStorageMultisample = nullptr;
    entries.resolveMultisampleFramebuffer = nullptr;
    entries.framebufferTexture2DMultisample = nullptr;
}

void LoadGLES3ExtensionEntryPoints(GLESExtensionEntries& entries, GLProcLookup lookup,
                                   const GLESEntryPoints& core) {
    LoadGLDebugEntryPoints(entries, lookup);
    // Pointers are copied as they stand now; replacing a core entry later doesn't change its copy
    // here.
    entries.genQueries = core.genQueries;
    entries.deleteQueries = core.deleteQueries;
    entries.beginQuery = core.beginQuery;
    entries.endQuery = core.endQuery;
    entries.getQueryObjectuiv = core.getQueryObjectuiv;
    entries.getProgramBinary = core.getProgramBinary;
    entries.programBinary = core.programBinary;
    entries.getUniformBlockIndex = core.getUniformBlockIndex;
    entries.uniformBlockBinding = core.uniformBlockBinding;
    entries.getActiveUniformBlockiv = core.getActiveUniformBlockiv;
    entries.getActiveUniformBlockName = core.getActiveUniformBlockName;
    entries.bindBufferBase = core.bindBufferBase;
    entries.mapBufferRange = core.mapBufferRange;
    entries.unmapBuffer = core.unmapBuffer;
    entries.flushMappedBufferRange = core.flushMappedBufferRange;
    entries.renderbufferStorageMultisample = core.renderbufferStorageMultisample;
}

} // namespace Orvex
