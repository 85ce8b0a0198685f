/*
 * Draws a list of render objects with per-vertex lighting in two steps. BuildEntries gives the
 * drawable objects a record and a light block, turns their applying passes into entries and sorts
 * these. Draw then walks the entries in that order, and compares the state each one needs with
 * that of the current run to decide whether it joins the batch or starts a new run. Entries,
 * records and objects are tied together by list index, so the list must keep its order between the
 * two steps.
 */
#include "Runtime/Camera/VertexLitRenderLoop.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/ForwardLoopStorage.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/ObjectDrawState.h"
#include "Runtime/Camera/QualityLevel.h"
#include "Runtime/Camera/QueueCallbackCursor.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassLightMode.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace Orvex {

namespace {

// Positions in a shader's pathSubShader table, used when an object brings no sub-shader of its
// own.
constexpr int32_t kPathVertexLitIndex = 0;
constexpr int32_t kPathLightmappedVertexLitIndex = 1;

// A block of the buffer: a count, then that many light pointers.
struct VertexLights {
    int32_t count = 0;
    const ActiveLight* const* lights = nullptr;

    // Compares the light pointers in order, not the lights' contents: the same lights in another
    // order do not match. With a count of 0 the pointers are not read, so null is fine.
    bool operator==(const VertexLights& other) const {
        return count == other.count && std::equal(lights, lights + count, other.lights);
    }
};

// What one draw needs set; a draw matching the previous one may join its batch.
struct VertexLitDrawState : ObjectDrawState {
    VertexLights lights;

    bool MatchesDraw(const VertexLitDrawState& other) const { return Matches(other) && lights == other.lights; }
};

// An index with a texture behind it in the scene's lightmaps; unlike the forward loop's test, an
// index past the scene's lightmaps draws unlightmapped.
bool IsLightmapped(uint16_t lightmapIndex) {
    const LightmapSettings* settings = GetLightmapSettings();
    if (settings == nullptr || lightmapIndex >= settings->GetLightmaps().size())
        return false;
    // An entry whose texture does not resolve counts as unlightmapped too.
    return ResolvePPtr(settings->GetLightmaps()[lightmapIndex].m_Lightmap.GetInstanceID()) != nullptr;
}

// Built for one call. The vectors and the batch are references into the loop's forward storage, so
// they outlive this object and BuildEntries has to empty what an earlier call left before Draw may
// run.
class VertexLitLoop {
public:
    VertexLitLoop(RenderLoop& loop, RenderObjectList& list, const ActiveLights& lights, bool linear)
        : m_Loop(loop), m_List(list), m_Lights(lights), m_Linear(linear),
          m_Records(loop.GetForwardStorage().records), m_LightBlocks(loop.GetForwardStorage().lightBlocks),
          m_Passes(loop.GetForwardStorage().passes), m_Batch(loop.GetForwardStorage().batch) {}

    void BuildEntries(bool opaque);
    bool Draw(bool clearFirst);

private:
    void AddObject(int32_t index, uint32_t enabledOptions);
    void Sort(bool opaque);
    VertexLights LightsOf(int32_t object) const;
    void FillState(const ForwardPassEntry& entry, VertexLitDrawState& state) const;

    RenderLoop& m_Loop;
    RenderObjectList& m_List;
    const ActiveLights& m_Lights;
    bool m_Linear;
    std::vector<ForwardObjectRecord>& m_Records;
    std::vector<uint8_t>& m_LightBlocks;
    std::vector<ForwardPassEntry>& m_Passes;
    BatchRenderer& m_Batch;
};

void VertexLitLoop::BuildEntries(bool opaque) {
    m_Loop.DropDestroyedObjects();
    const uint32_t enabledOptions = GetCurrentQualityLevel().softVegetation ? 1u : 0u;
    // One record per list index, skipped objects included, so that an entry's object index fits
    // both the list and the records.
    m_Records.assign(m_List.size(), ForwardObjectRecord());
    m_LightBlocks.clear();
    m_Passes.clear();
    // Room for a count and two light pointers per object, 24 bytes with 8-byte pointers. It is
    // only an estimate: objects with more lights make the buffer grow, which may move it.
    m_LightBlocks.reserve(m_List.size() * (sizeof(int64_t) + 2 * sizeof(void*)));
    for (int32_t i = 0; i < static_cast<int32_t>(m_List.size()); ++i)
        AddObject(i, enabledOptions);
    Sort(opaque);
}

void VertexLitLoop::AddObject(int32_t index, uint32_t enabledOptions) {
    const RenderObject& object = m_List[static_cast<size_t>(index)];
    ForwardObjectRecord& record = m_Records[static_cast<size_t>(index)];
    // An object that returns early from here on adds no entries, so Draw never asks for its light
    // block.
    if (object.material == nullptr || object.node->renderer == nullptr)
        return;
    const ShaderLang::RuntimeShader* form = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    if (form == nullptr)
        return;
    const bool lightmapped = IsLightmapped(object.lightmapIndex);
    int32_t subShader = object.subShaderIndex;
    // -1 leaves the choice to the shader's path table; another index is taken as it is.
    if (subShader == -1)
        subShader = form->pathSubShader[lightmapped ? kPathLightmappedVertexLitIndex : kPathVertexLitIndex];
    // Also covers a table value that names no sub-shader of this shader.
    if (subShader < 0 || subShader >= static_cast<int32_t>(form->subShaders.size()))
        return;
    record.subShaderIndex = subShader;
    // Kept as an offset, not a pointer, because later objects may reallocate the buffer. It must
    // be taken before this object's block is appended.
    record.lightBlockOffset = static_cast<uint32_t>(m_LightBlocks.size());
    const CullResults& results = *m_Loop.GetCullResults();
    int32_t lightCount = 0;
    // Lights are looked up by the node's position in visibleNodes, found by pointer subtraction,
    // so object.node must point into that array.
    const int32_t* lightIndices =
        results.GetObjectLights(static_cast<size_t>(object.node - results.visibleNodes.data()), lightCount);
    BuildVertexObjectLights(m_LightBlocks, lightIndices, lightCount, m_Lights, *object.node);
    record.inverseScale = object.node->invScale;
    record.lodFade = object.node->lodFade;

    // No device here sets the RGBM flag.
    constexpr bool rgbmLightmaps = false;
    const ShaderLang::SubShader& sub = form->GetSubShader(subShader);
    const auto applies = [&](const ShaderLang::Pass* pass) {
        return VertexLitPassApplies(enabledOptions, 0, pass->GetLightMode(), lightmapped, rgbmLightmaps);
    };
    // Capped at 2 because the code below only asks whether there are several.
    const auto applying = std::min<std::ptrdiff_t>(std::count_if(sub.passes.begin(), sub.passes.end(), applies), 2);
    bool first = true;
    for (size_t j = 0; j < sub.passes.size(); ++j) {
        if (!applies(sub.passes[j]))
            continue;
        // The low byte holds the pass index, the flags sit above it. If passes 1 and 3 apply,
        // their keys are 0x30001 (first, several) and 0x20003 (several).
        uint32_t key = static_cast<uint32_t>(j & 0xFF);
        if (first)
            key |= kVertexLitFirstPassBit;
        if (applying >= 2)
            key |= kVertexLitSeveralPassesBit;
        first = false;
        m_Passes.push_back({index, key});
    }
}

void VertexLitLoop::Sort(bool opaque) {
    const RenderObjectList& list = m_List;
    // Each order as a tuple of fields compared in turn; larger distances sort first where asked.
    const auto common = [&list](const ForwardPassEntry& entry) {
        // The first field is false for an object's first pass and false sorts before true, so
        // within equal leading fields first passes come before further ones.
        const RenderObject& o = list[static_cast<size_t>(entry.objectIndex)];
        // Reached only with equal batch identifiers: the material index counts when both are 0.
        return std::make_tuple((entry.key & kVertexLitFirstPassBit) == 0, o.lightmapIndex, o.staticBatchId,
                               o.staticBatchId == 0 ? o.materialIndex : 0, o.materialID, entry.key & 0xFF);
    };
    const auto head = [&list](const ForwardPassEntry& entry) {
        const RenderObject& o = list[static_cast<size_t>(entry.objectIndex)];
        return std::make_tuple(o.sortingLayer, o.sortingOrder, o.queue);
    };
    if (opaque) {
        // State fields come before distance, so draws that can share a batch end up side by side.
        // Distances are negated to reverse them: 9 and 4 compare as -9 and -4, and 9 is drawn
        // first. The object index settles ties, which std::sort would otherwise leave in no fixed
        // order.
        std::sort(m_Passes.begin(), m_Passes.end(), [&](const ForwardPassEntry& a, const ForwardPassEntry& b) {
            const RenderObject& oa = list[static_cast<size_t>(a.objectIndex)];
            const RenderObject& ob = list[static_cast<size_t>(b.objectIndex)];
            return std::tuple_cat(head(a), common(a),
                                  std::make_tuple(-oa.sortDistance, -oa.distanceSortingOrder, a.objectIndex)) <
                   std::tuple_cat(head(b), common(b),
                                  std::make_tuple(-ob.sortDistance, -ob.distanceSortingOrder, b.objectIndex));
        });
        return;
    }
    // Here distance comes before the state fields, ascending, so 4 is drawn before 9 even where
    // that splits a batch.
    std::sort(m_Passes.begin(), m_Passes.end(), [&](const ForwardPassEntry& a, const ForwardPassEntry& b) {
        const RenderObject& oa = list[static_cast<size_t>(a.objectIndex)];
        const RenderObject& ob = list[static_cast<size_t>(b.objectIndex)];
        return std::tuple_cat(head(a), std::make_tuple(oa.sortDistance, oa.distanceSortingOrder), common(a),
                              std::make_tuple(a.objectIndex)) <
               std::tuple_cat(head(b), std::make_tuple(ob.sortDistance, ob.distanceSortingOrder), common(b),
                              std::make_tuple(b.objectIndex));
    });
}

// The result points into the light buffer and is valid only until that buffer is cleared or grows.
// Draw relies on no blocks being added while it compares states.
VertexLights VertexLitLoop::LightsOf(int32_t object) const {
    const uint8_t* block = m_LightBlocks.data() + m_Records[static_cast<size_t>(object)].lightBlockOffset;
    int64_t count = 0;
    // Copied out bytewise, since the buffer is a plain array of bytes.
    std::memcpy(&count, block, sizeof(count));
    return {static_cast<int32_t>(count), reinterpret_cast<const ActiveLight* const*>(block + sizeof(int64_t))};
}

void VertexLitLoop::FillState(const ForwardPassEntry& entry, VertexLitDrawState& state) const {
    const size_t index = static_cast<size_t>(entry.objectIndex);
    state.Fill(m_List[index], m_Records[index], static_cast<int32_t>(entry.key & 0xFF));
    state.lights = LightsOf(entry.objectIndex);
}

// Returns false as soon as a callback run does, leaving the remaining entries undrawn; sRGB
// writing is switched off on both ways out.
bool VertexLitLoop::Draw(bool clearFirst) {
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(m_Loop.GetViewMatrix());
    device.SetSRGBWrite(m_Linear && m_Loop.GetCamera().GetCurrentTargetTexture() == nullptr);
    // Comes after the sRGB setting, so the clear runs under the same setting as the draws.
    if (clearFirst)
        m_Loop.GetCamera().Clear(false);
    VertexLitDrawState previous;
    const VertexChannelBindings* channels = nullptr;
    int32_t currentQueue = m_Loop.GetQueueRangeBegin();
    QueueCallbackCursor callbacks(m_Loop);
    Matrix4x4f identity;
    identity.SetIdentity();
    for (const ForwardPassEntry& entry : m_Passes) {
        RenderObject& object = m_List[static_cast<size_t>(entry.objectIndex)];
        // The queue is the third sort field, so it can fall again when the sorting layer or order
        // rises. currentQueue only grows: for queues 2000, 3000, 2000 the last step runs no
        // callbacks.
        if (object.queue > currentQueue) {
            // Batched draws must go out before the callbacks, or they would land after them.
            m_Batch.Flush();
            if (!callbacks.RunUpTo(object.queue, true)) {
                device.SetSRGBWrite(false);
                return false;
            }
            // Callbacks can destroy objects after the entries were built, which is why the null
            // tests below repeat those of AddObject.
            m_Loop.DropDestroyedObjects();
            currentQueue = object.queue;
            // Forgets the run, so that the next draw is not matched against state set before the
            // callbacks.
            previous = VertexLitDrawState();
        }
        if (object.material == nullptr || object.node->renderer == nullptr)
            continue;
        VertexLitDrawState state;
        FillState(entry, state);
        // Outside a static batch, an object with several passes starts a new run for each of its
        // entries, even if the state matches.
        const bool separate = object.staticBatchId == 0 && (entry.key & kVertexLitSeveralPassesBit) != 0;
        const bool startsRun = separate || !state.MatchesDraw(previous);
        if (startsRun) {
            // Flushed before any state changes below, because the waiting draws belong to the old
            // state.
            m_Batch.Flush();
            previous = state;
        }
        // The object's own matrix travels with the batch entry instead.
        device.SetWorldMatrix(identity);
        GetRenderSettings().ApplyAmbient(device);
        SetObjectScaleAndLODFade(device, state.lodFade, state.inverseScale);
        // Done for each object, joined or not, and ahead of SetPassWithShader when a run starts.
        object.node->renderer->ApplyCustomProperties(*object.material, *object.shader, state.subShaderIndex);
        if (startsRun) {
            SetupLightmaps(GetLightmapSettings(), object.lightmapIndex, state.lightmapScaleOffset, true);
            SetupVertexLights(state.lights.count, state.lights.lights);
            channels = object.material->SetPassWithShader(state.passIndex, object.shader, state.subShaderIndex);
        }
        // channels keeps its value for the whole run, so a null from the pass setup drops each
        // draw that joins it.
        if (channels != nullptr)
            m_Batch.Add(*object.node->renderer, object.subsetIndex, channels, object.node->worldMatrix,
                        object.node->transformType);
    }
    m_Batch.Flush();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(m_Loop.GetViewMatrix());
    // Runs the callbacks left up to the end of the range, even when there were no entries.
    return callbacks.RunUpTo(m_Loop.GetQueueRangeEnd(), false);
}

} // namespace

bool VertexLitPassApplies(uint32_t enabledOptions, uint32_t requiredOptions, int32_t lightMode, bool lightmapped,
                          bool rgbmLightmaps) {
    // All required bits must be enabled: required 3 with enabled 1 fails, while required 0 passes
    // with any options.
    if ((requiredOptions & enabledOptions) != requiredOptions)
        return false;
    switch (lightMode) {
    case ShaderLang::kPassAlways:
        return true;
    case ShaderLang::kPassVertex:
        return !lightmapped;
    case ShaderLang::kPassVertexLM:
        return lightmapped && !rgbmLightmaps;
    case ShaderLang::kPassVertexLMRGBM:
        return lightmapped && rgbmLightmaps;
    // Passes of other light modes are not drawn on this path.
    default:
        return false;
    }
}

void VertexLitRenderLoop(RenderLoop& loop, RenderObjectList& list, bool opaque, const ActiveLights& lights,
                         bool linear, bool clearFirst) {
    VertexLitLoop vertexLit(loop, list, lights, linear);
    vertexLit.BuildEntries(opaque);
    vertexLit.Draw(clearFirst);
}

} // namespace Orvex
