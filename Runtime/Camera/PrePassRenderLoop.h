// Runtime/Camera/PrePassRenderLoop.h
#pragma once
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <cstdint>
#include <vector>

namespace Orvex {

struct ActiveLights;
class BatchRenderer;
class LightManager;

// What the passes of one light pre-pass share: the loop, its list sorted in place, one batch and
// the visiting order.
struct PrePassContext {
    RenderLoop& loop;
    RenderObjectList& objects;
    BatchRenderer& batch;
    std::vector<int32_t> order;
};

// How light culling masks travel in the stencil: the layers some light leaves out, each of the
// first four of them with a stencil bit (3, 2, 1, 0 in layer order), -1 for the others.
struct LightLayerChannels {
    static constexpr int32_t kLayerCount = 32;
    uint32_t mask = 0;
    int32_t channel[kLayerCount];
    int32_t count = 0;
};

// Stencil bits of the camera target while the pre-pass runs.
enum PrePassStencilBits : int32_t {
    kPrePassStencilDrawn = 128,
    kPrePassStencilNotBaked = 64,
    kPrePassStencilBeyondShadows = 32,
    // The light buffer's own; the base pass never writes it.
    kPrePassStencilLightVolume = 16,
};

// Rendering-path slots of a shader's sub-shader choice.
constexpr int32_t kForwardPathIndex = 2;
constexpr int32_t kPrePassPathIndex = 3;
// The object's shader's sub-shader for the path slot, -1 for none.
int32_t GetPathSubShader(const RenderObject& object, int32_t path);

// The render settings' ambient colour, in linear space when the camera draws linear.
ColorRGBAf GetPrePassAmbient(bool linear);

// The pre-pass order: sorting layer, sorting order, queue, lightmap, static batch (descending),
// material, nearest first, distance sorting order (descending), then the list position.
bool RenderObjectPrePassLess(const RenderObject& a, const RenderObject& b);
void SortPrePassObjects(RenderObjectList& objects);
void BuildLightLayerChannels(LightLayerChannels& table, uint32_t mask);
// The layers at least one enabled light of the list does not light; masks of 0 do not count.
uint32_t ComputeExcludedLightLayers(const LightManager& lights);

// The opaque list on the light pre-pass path: objects with a pre-pass sub-shader drawn into the
// normals buffer with their stencil marks, the others handed back in the outputs for the forward
// loop, and on the GLES 2.0 devices a depth texture drawn from the same objects.
void PrePassRenderLoop(RenderLoop& loop, RenderObjectList& objects, const ActiveLights& lights, bool linear,
                       PrePassOutputs& outputs);
// Destroys the material the depth-normals texture is combined with; before the shader system stops.
void CleanupCombineDepthNormalsMaterial();

} // namespace Orvex
