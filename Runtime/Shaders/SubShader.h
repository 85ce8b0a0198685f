// Runtime/Shaders/SubShader.h
#pragma once
// One sub-shader of a run-time shader: its passes in drawing order (each holding one reference),
// tags and LOD, and what its passes' light modes say: which rendering paths it serves, its shadow
// passes and its own queue.
#include "Runtime/Shaders/ShaderTags.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ShaderLang {

class Pass;
class PropertySheet;

class SubShader {
public:
    // Bits of lightModeFlags, one per rendering path.
    enum LightModeFlags : int32_t {
        kVertexLitFlag = 1,
        kLightmappedVertexLitFlag = 2,
        kForwardFlag = 4,
        kPrePassFlag = 8,
    };

    SubShader() = default;
    SubShader(const SubShader&) = delete;
    SubShader& operator=(const SubShader&) = delete;
    ~SubShader();

    // The same passes, each retained once more, with the tags, channels, LOD and shadow values;
    // the light-mode values are computed again by ComputeFlags.
    static std::unique_ptr<SubShader> CreateCopy(const SubShader& other);

    // Takes the caller's reference.
    void AddPass(Pass* pass);
    // Retains the pass.
    void InsertPassAtFront(Pass* pass);
    void ReleaseGpuResources();
    // Appends and retains every pass of the name.
    void CollectPassesByName(const std::string& name, std::vector<Pass*>& out) const;
    void PrepareChannels(const PropertySheet* sheet);
    void ComputeFlags();
    // The first of the drawn passes whose LIGHTMODE tag names the mode, -1 when none.
    int32_t FindPassByLightMode(int32_t mode) const;

    std::vector<Pass*> passes;
    int32_t passCount = 0;
    ShaderTagMap tags;
    uint32_t channels = 0;
    std::vector<int32_t> usedProperties;
    int32_t lod = 0;
    int32_t lightModeFlags = 0;
    bool hasForwardAddPass = false;
    bool forwardAddShadows = false;
    bool onlyShadowPassesLeft = false;
    bool castsShadows = true;
    int32_t shadowCasterPass = -1;
    int32_t shadowCollectorPass = -1;
    int32_t queue = -1;
};

// Whether the sub-shader can run here; unsupported passes are dropped on the way where the device
// lacks fixed-function support.
bool IsSubShaderSupported(SubShader& subShader, const PropertySheet* sheet);

} // namespace ShaderLang
