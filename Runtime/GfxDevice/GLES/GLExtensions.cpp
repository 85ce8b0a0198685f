/*
 * Fetches the driver's extension list from GL once and answers whole-token searches over it, the
 * one-argument query passing the kept list to the two-argument one, which needs no context.
 */
#include "Runtime/GfxDevice/GLES/GLExtensions.h"

#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

#include <cstring>
#include <string>

namespace Orvex {

const char* GetGLExtensionsString() {
    static std::string* extensions = nullptr;
    if (extensions == nullptr) {
        const auto* text = reinterpret_cast<const char*>(GL().getString(GL_EXTENSIONS));
        if (text == nullptr)
            return nullptr;
        // Never destroyed: rendering code may ask until the process ends.
        extensions = new std::string(text);
    }
    return extensions->c_str();
}

bool HasGLExtension(const char* extensions, const char* name) {
    if (extensions == nullptr || name == nullptr || *name == '\0' || std::strchr(name, ' ') != nullptr)
        return false;
    const size_t length = std::strlen(name);
    for (const char* match = std::strstr(extensions, name); match != nullptr;
         match = std::strstr(match + length, name)) {
        // A hit counts only between spaces or the list's ends: searching "GL_EXT_ab GL_EXT_a" for
        // GL_EXT_a first meets GL_EXT_ab, fails on the b and goes on.
        const bool starts = match == extensions || match[-1] == ' ';
        const bool ends = match[length] == '\0' || match[length] == ' ';
        if (starts && ends)
            return true;
    }
    return false;
}

bool HasGLExtension(const char* name) {
    return HasGLExtension(GetGLExtensionsString(), name);
}

} // namespace Orvex
