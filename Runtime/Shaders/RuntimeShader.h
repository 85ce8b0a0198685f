// Runtime/Shaders/RuntimeShader.h
#pragma once
// The run-time form of a shader asset: its sub-shaders (own ones first, then the fallback's), the
// sub-shader that serves each rendering path, the active one, the render queue and the default
// property values. Render loops, materials and cameras only read it once it is built.
#include "Runtime/Shaders/ShaderDependencies.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ShaderLang {

class PropertySheet;
class SubShader;

class RuntimeShader {
public:
    static constexpr int32_t kPathCount = 4;

    RuntimeShader();
    RuntimeShader(const RuntimeShader&) = delete;
    RuntimeShader& operator=(const RuntimeShader&) = delete;
    ~RuntimeShader();

    // Sub-shader flags, the path and active choice by LOD, the queue and the ignore-projector flag.
    void PostLoad();
    // The value id of a tag of the active sub-shader, or of the first sub-shader that has it; -1.
    int32_t GetTag(int32_t tagName, bool activeOnly) const;
    // The sub-shader's queue, or the shader's where the sub-shader has none.
    int32_t GetRenderQueue(int32_t subShader) const;
    // The shader name recorded for the dependency name, null when none.
    const std::string* GetDependency(const std::string& name) const;
    // A new sheet copied from the defaults, for a new material.
    PropertySheet* CreatePropertySheet() const;
    void ReleaseGpuResources();
    // Appends copies of the fallback shader's sub-shaders.
    void MergeFallback(ShaderDependencyList& shaders, bool searchListOnly);
    // Reports missing dependencies, drops the sub-shaders the device cannot run (last to first) and
    // finishes the rest with the default properties.
    void ResolveDependencies(ShaderDependencyList& shaders, bool searchListOnly);
    void PrepareDeviceStates(int32_t floatPropertiesHash, const PropertySheet* sheet);

    // Takes a reference.
    void SetDefaultProperties(PropertySheet* sheet);
    PropertySheet* GetDefaultProperties() const { return m_DefaultProperties; }
    SubShader& GetSubShader(int32_t index) const { return *subShaders[static_cast<size_t>(index)]; }
    SubShader& GetActiveSubShader() const { return GetSubShader(activeSubShader); }

    std::vector<std::unique_ptr<SubShader>> subShaders;
    // Vertex-lit, lightmapped vertex-lit, forward, light pre-pass; -1 when none serves it.
    int32_t pathSubShader[kPathCount] = {-1, -1, -1, -1};
    int32_t activeSubShader = 0;
    int32_t renderQueue = 2000;
    // -1: the global maximum LOD applies.
    int32_t maximumLOD = -1;
    bool ignoreProjector = false;
    std::vector<int32_t> usedFloatProperties;
    std::string customEditorName;
    std::string fallbackName;
    // (dependency name, shader name).
    std::vector<std::pair<std::string, std::string>> dependencies;

private:
    void ChoosePaths();
    void ReadShaderTags();

    PropertySheet* m_DefaultProperties = nullptr;
};

} // namespace ShaderLang
