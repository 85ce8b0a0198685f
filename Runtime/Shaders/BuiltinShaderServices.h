// Runtime/Shaders/BuiltinShaderServices.h
#pragma once
// The built-in resources that shaders load their error and clear shaders from, and renderers their
// default materials; the loading area above installs its table. This default has no resources.
namespace Orvex {

class Material;
class Shader;

class BuiltinShaderServices {
public:
    virtual ~BuiltinShaderServices() = default;

    // The built-in shader of that file name ("Internal-ErrorShader.shader"), null when missing.
    virtual Shader* LoadBuiltinShader(const char* /*name*/) { return nullptr; }
    // The built-in material of that file name ("Sprites-Default.mat"), null when missing.
    virtual Material* LoadBuiltinMaterial(const char* /*name*/) { return nullptr; }
};

} // namespace Orvex
