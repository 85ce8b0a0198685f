// Runtime/Camera/BuiltinMaterial.h
#pragma once
#include <cstdint>

namespace Orvex {

class Material;

// A hidden material the engine draws with over a built-in shader, kept by instance ID and made
// again once it (or its shader) no longer resolves. The shader is found by name, else by its
// built-in resource, which no script mapper names where none was written. Null while missing.
Material* ResolveBuiltinMaterial(int32_t& instanceID, const char* shaderName, const char* resourceName);
// Destroys the material of the ID, if it lives, and clears the ID.
void DestroyBuiltinMaterial(int32_t& instanceID);

} // namespace Orvex
