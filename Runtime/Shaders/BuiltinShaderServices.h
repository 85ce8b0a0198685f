// Runtime/Shaders/BuiltinShaderServices.h
#pragma once
// The built-in resources that shaders load their error and clear shaders from, renderers their
// default materials and the light pre-pass its light volumes; the loading area above installs its
// table. This default has no resources.
namespace Orvex {

class Material;
class Mesh;
class Shader;

class BuiltinShaderServices {
public:
    virtual ~BuiltinShaderServices() = default;

    // The built-in shader of that file name ("Internal-ErrorShader.shader"), null when missing.
    virtual Shader* LoadBuiltinShader(const char* /*name*/) { return nullptr; }
    // The built-in material of that file name ("Sprites-Default.mat"), null when missing.
    virtual Material* LoadBuiltinMaterial(const char* /*name*/) { return nullptr; }
    // The built-in mesh of that file name ("icosphere.fbx"), null when missing.
    virtual Mesh* LoadBuiltinMesh(const char* /*name*/) { return nullptr; }
};

} // namespace Orvex
