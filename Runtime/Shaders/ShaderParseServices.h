// Runtime/Shaders/ShaderParseServices.h
#pragma once
// The shader language's parse-and-build entry, which the shader-language area above installs.
// This default builds nothing, so until one is installed every shader takes the error form.
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ShaderLang {
class RuntimeShader;
}

namespace Orvex {

class Shader;
class ShaderErrors;

class ShaderParseServices {
public:
    virtual ~ShaderParseServices() = default;

    // The run-time form of the source, owned by the caller; null also when no sub-shader runs on
    // the renderer. While it runs, the current shader name holds the name the source declares.
    virtual ShaderLang::RuntimeShader* ParseAndBuild(std::string_view /*source*/,
                                                     std::vector<PPtr<Shader>>& /*dependencies*/,
                                                     bool /*baked*/, ShaderErrors& /*errors*/,
                                                     int32_t /*renderer*/, Shader& /*shader*/) {
        return nullptr;
    }
};

} // namespace Orvex
