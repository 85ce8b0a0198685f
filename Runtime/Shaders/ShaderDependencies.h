// Runtime/Shaders/ShaderDependencies.h
#pragma once
// Looking up the other shaders a shader builds on (fallback, dependencies, borrowed passes).
#include "Runtime/ObjectModel/PPtr.h"

#include <vector>

namespace Orvex {
class Shader;
}

namespace ShaderLang {

using ShaderDependencyList = std::vector<Orvex::PPtr<Orvex::Shader>>;

// With searchListOnly, the shader of the list with that name; otherwise the loaded shader of that
// name, appended to the list when not yet in it. The current shader name is kept. Null when none.
Orvex::Shader* FindShaderForDependency(const char* name, ShaderDependencyList& shaders, bool searchListOnly);

} // namespace ShaderLang
