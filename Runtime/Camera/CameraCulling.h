// Runtime/Camera/CameraCulling.h
#pragma once
#include <cstdint>

namespace Orvex {

class Camera;
class Shader;
struct CullResults;
struct SceneCullingParameters;

// A camera's culling request.
struct CameraCullingParameters {
    enum Flags : uint32_t {
        // Cull even when the camera is disabled or its game object inactive.
        kCullInactive = 1,
        kUseOcclusion = 2,
        // Prepare shadow culling and cull lights.
        kCullLights = 4,
    };

    Camera* camera = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTagID = 0;
    bool hasReplacementTag = false;
    uint32_t flags = 0;
};

// The scene culling inputs of the camera's view for the rendering path.
void PrepareSceneCullingParameters(const CameraCullingParameters& request, int32_t renderingPath,
                                   CullResults& results);
// Frustum planes, layer distances and LOD inputs from the camera.
void CalculateCullingParameters(Camera& camera, SceneCullingParameters& parameters);
// The level mask and fade of every LOD group for the camera, kept in the results.
void CalculateLODMasks(SceneCullingParameters& parameters, CullResults& results);
// Visible renderers, their "OnWillRenderObject" messages, lights and per-object light lists.
void CullScene(SceneCullingParameters& parameters, CullResults& results);
void CullSceneLights(const SceneCullingParameters& parameters, CullResults& results);

} // namespace Orvex
