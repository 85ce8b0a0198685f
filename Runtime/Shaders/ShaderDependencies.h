// Runtime/Shaders/ShaderDependencies.h
#pragma once
// The other shaders a shader builds on (fallback, dependencies, borrowed passes), as it stores them.
#include "Runtime/ObjectModel/PPtr.h"

#include <vector>

namespace Orvex {
class Shader;
}

namespace ShaderLang {

using ShaderDependencyList = std::vector<Orvex::PPtr<Orvex::Shader>>;

} // namespace ShaderLang
