#include "Runtime/GfxDevice/GLES/GLExtensions.h"

#include <GLES2/gl2.h>

#include <string>

namespace Orvex {

const char* GetGLExtensionsString() {
    static std::string* extensions = nullptr;
    if (extensions == nullptr) {
        const auto* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (text == nullptr)
            return nullptr;
        // Never destroyed: rendering code may ask until the process ends.
        extensions = new std::string(text);
    }
    return extensions->c_str();
}

} // namespace Orvex
