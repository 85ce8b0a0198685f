/*
 * Draws a list of render objects on the forward path in two steps that must run in order. First
 * each object gets a sub-shader, a block of lights packed into one byte buffer, and a sortable
 * entry for each pass that applies to it. Then the shadow maps are rendered and the sorted entries
 * walked: neighbours of equal state gather in one batch, while additive passes draw at once, light
 * by light. The records, light blocks, entries, sorter and batch are borrowed from the
 * RenderLoop's storage, and everything refers to an object by its index in the list.
 */
#include "Runtime/Camera/ForwardRenderLoop.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/ForwardLoopStorage.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightProbeLighting.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/ObjectDrawState.h"
#include "Runtime/Camera/QualityLevel.h"
#include "Runtime/Camera/QueueCallbackCursor.h"
#include "Runtime/Camera/RenderCallbacksScope.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Shadows/ForwardShadows.h"
#include "Runtime/Camera/Shadows/ShadowCollection.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Camera/Shadows/ShadowRange.h"
#include "Runtime/Camera/VertexLitRenderLoop.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassLightMode.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex {

namespace {

// Indices into a shader's pathSubShader. AddObject tries the forward one first, then one of the
// two vertex lit ones, by whether the object is lightmapped.
constexpr int32_t kPathVertexLitIndex = 0;
constexpr int32_t kPathLightmappedVertexLitIndex = 1;
constexpr int32_t kPathForwardIndex = 2;
// Lightmap indices below this count as lightmapped: 253 does, 254 and 255 do not.
constexpr int32_t kForwardFirstUnlitLightmapIndex = 254;
// Higher than any light mode, so that no real draw matches the state before the first.
constexpr int32_t kNoLightMode = 10;

// What one draw needs set; a draw matching the previous one may join its batch.
struct ForwardDrawState : ObjectDrawState {
    int32_t lightMode = kNoLightMode;
    // Points into the light block buffer, so it is taken only once that buffer has stopped
    // growing. Null marks a state no draw has filled, which matches nothing.
    const ForwardLightsBlock* lights = nullptr;
    // Receives the shadows rendered for this call.
    bool inShadowRange = false;
};

// The lights and harmonics of two blocks, their fades aside.
bool SameLightSet(const ForwardLightsBlock& a, const ForwardLightsBlock& b) {
    // GetLights() holds the additional lights first and the vertex lights after them, so one
    // comparison over the sum covers both. The counts are compared before the arrays, so neither
    // is read past its end.
    const int32_t count = a.additionalCount + a.vertexCount;
    return a.mainLight == b.mainLight && a.additionalCount == b.additionalCount &&
           a.vertexCount == b.vertexCount &&
           std::equal(a.GetLights(), a.GetLights() + count, b.GetLights()) &&
           std::memcmp(a.sh, b.sh, sizeof(a.sh)) == 0;
}

// Decides whether two draws may share a batch, so fades that differ by no more than the epsilon
// pass as equal.
bool SameLights(const ForwardLightsBlock& a, const ForwardLightsBlock& b) {
    constexpr float kEpsilon = 0.000001f;
    // Objects sharing a block: what the comparison below answers for a block and itself.
    if (&a == &b)
        return std::isfinite(a.pixelFade) && std::isfinite(a.vertexFade);
    // A NaN fade fails these tests, and so do two infinite ones, as their difference is NaN. That
    // is why the shortcut above asks for finite fades instead of just answering true.
    return SameLightSet(a, b) && std::fabs(a.pixelFade - b.pixelFade) <= kEpsilon &&
           std::fabs(a.vertexFade - b.vertexFade) <= kEpsilon;
}

// Equal to the bit, fades included, so that either block lights an object as the other would.
bool IdenticalLights(const ForwardLightsBlock& a, const ForwardLightsBlock& b) {
    // Stricter than SameLights because one block replaces the other for good. Comparing bits tells
    // 0.0 from -0.0 and lets a NaN equal itself.
    return SameLightSet(a, b) && std::memcmp(&a.pixelFade, &b.pixelFade, sizeof(float)) == 0 &&
           std::memcmp(&a.vertexFade, &b.vertexFade, sizeof(float)) == 0;
}

bool ForwardDrawStateMatches(const ForwardDrawState& a, const ForwardDrawState& b) {
    // The null tests come before SameLights, which takes references. A freshly reset state has no
    // lights and so forces a full setup of the next draw.
    return a.Matches(b) && a.lights != nullptr && b.lights != nullptr && SameLights(*a.lights, *b.lights) &&
           a.lightMode == b.lightMode && a.inShadowRange == b.inShadowRange;
}

ColorRGBAf AmbientFor(bool linear) {
    const ColorRGBAf& ambient = GetRenderSettings().GetAmbientLight();
    return linear ? GammaToLinearColor(ambient) : ambient;
}

// The state of one pass over one list: construct, BuildEntries, Draw, destroy. The destructor
// gives back the shadow maps, so they go on every way out of Draw.
class ForwardLoop {
public:
    // Only binds references. The borrowed vectors may still hold the contents of an earlier list
    // until BuildEntries resets them.
    ForwardLoop(RenderLoop& loop, RenderObjectList& list, bool noBatching, RenderTexture* mainLightShadows,
                const ActiveLights& lights, bool linear)
        : m_Loop(loop), m_List(list), m_NoBatching(noBatching), m_GivenMainShadows(mainLightShadows),
          m_Lights(lights), m_Linear(linear),
          m_Records(loop.GetForwardStorage().records), m_LightBlocks(loop.GetForwardStorage().lightBlocks),
          m_Passes(loop.GetForwardStorage().passes), m_Sorter(loop.GetForwardStorage().sorter),
          m_Batch(loop.GetForwardStorage().batch) {}

    void BuildEntries(bool opaque);
    ~ForwardLoop() { ReleaseShadowMaps(); }
    // False when a script destroyed the camera during the draws.
    bool Draw(bool clearFirst);

private:
    // Blocks are known by byte offset because the buffer may move as it grows. A reference from
    // here is good only until the next block is added.
    const ForwardLightsBlock& BlockAt(uint32_t offset) const {
        return *reinterpret_cast<const ForwardLightsBlock*>(m_LightBlocks.data() + offset);
    }
    const ForwardLightsBlock& BlockOf(int32_t object) const {
        return BlockAt(m_Records[object].lightBlockOffset);
    }
    // The shared part of the request holds what is the same for every object of the list.
    void AddObject(int32_t index, uint32_t enabledOptions, const ForwardLightsRequest& shared);
    // Inlined early: the compiler judges a call with only fetches free of effects and drops it.
    [[gnu::always_inline]] void PrefetchAhead(size_t pass) const;
    void ShareEqualLightBlock(ForwardObjectRecord& record);
    void FillState(const ForwardPassEntry& entry, ForwardDrawState& state) const;
    void DrawAdditive(const ForwardPassEntry& entry, GfxDevice& device);
    void SetupBaseLighting(const ForwardDrawState& state, const RenderObject& object);
    void RestoreDevice(GfxDevice& device);
    // The object's part in this call's shadows: in range, and growing its lights' receivers.
    void CollectShadowReceiver(int32_t index);
    void AddLocalShadowReceiver(const ActiveLight& light, const AABB& bounds);
    // True when any light got a map.
    bool RenderShadowMaps(bool clearFirst);
    // The receiver constants and keywords of the light's map for the draw; false without one.
    bool SetupReceiver(const ActiveLight* light, const ShadowedLight* shadowed, bool dualLightmaps);
    const ShadowedLight* FindShadowedLight(const ActiveLight* light) const;
    void ReleaseShadowMaps();

    RenderLoop& m_Loop;
    RenderObjectList& m_List;
    bool m_NoBatching;
    // The pre-pass's collected shadows of the main light; its own, released by it.
    RenderTexture* m_GivenMainShadows;
    const ActiveLights& m_Lights;
    bool m_Linear;
    std::vector<ForwardObjectRecord>& m_Records;
    std::vector<uint8_t>& m_LightBlocks;
    // The block the last object added, which the next may share.
    uint32_t m_LastBlockOffset = UINT32_MAX;
    std::vector<ForwardPassEntry>& m_Passes;
    ForwardPassSorter& m_Sorter;
    BatchRenderer& m_Batch;
    // The scissor as Draw found it, put back after each local light narrows it and again at the
    // end.
    bool m_SavedScissor = false;
    int32_t m_SavedScissorRect[4] = {};
    // Whether BuildEntries looks for shadow receivers at all. m_ShadowsActive is the later answer,
    // set by Draw once at least one map exists, and is what the draws test.
    bool m_ShadowsEnabled = false;
    bool m_ShadowsActive = false;
    bool m_DualLightmaps = false;
    // One byte per object, by list index. It tells range alone, not whether the renderer receives
    // shadows.
    std::vector<uint8_t> m_InShadowRange;
    // Its light stays null until a receiver in range turns up whose main light has shadows.
    ShadowedLight m_MainShadow;
    std::vector<ShadowedLight> m_ShadowedLights;
};

// Sizes the records and range flags to the list up front, so that they and the entries share its
// indices. The list must keep its size and order until Draw is done.
void ForwardLoop::BuildEntries(bool opaque) {
    // Callbacks since the last look (the opaque list's last ones) may have destroyed materials.
    m_Loop.DropDestroyedObjects();
    const QualitySettings::QualitySetting& quality = GetCurrentQualityLevel();
    const uint32_t enabledOptions = quality.softVegetation ? 1u : 0u;
    ForwardLightsRequest shared;
    shared.pixelLightCount = quality.pixelLightCount;
    shared.ambient = AmbientFor(m_Linear);
    shared.dualLightmaps = UsesDualLightmaps();
    m_DualLightmaps = shared.dualLightmaps;
    const CullResults& results = *m_Loop.GetCullResults();
    // Only the opaque list gets shadows; for a transparent one this stays false, and neither
    // receivers are gathered nor maps rendered.
    m_ShadowsEnabled = opaque && results.shadowCullData != nullptr && CheckShadowSupport() && quality.shadows != 0 &&
                       quality.shadowDistance > 0.0f;
    m_InShadowRange.assign(m_List.size(), 0);
    shared.lightProbes = GetLightProbesInUse();
    m_Records.assign(m_List.size(), ForwardObjectRecord());
    m_LightBlocks.clear();
    m_Passes.clear();
    // An estimate to spare reallocations: a block and room for four pointers per object. Larger
    // blocks just make the buffer grow, which the offsets in the records allow.
    m_LightBlocks.reserve(m_List.size() * (sizeof(ForwardLightsBlock) + 4 * sizeof(void*)));
    for (int32_t i = 0; i < static_cast<int32_t>(m_List.size()); ++i)
        AddObject(i, enabledOptions, shared);
    m_Sorter.Sort(m_Passes, m_List, opaque);
}

// An early return leaves the object a default record and no entry, so it is simply not drawn and
// the indices of the others do not shift.
void ForwardLoop::AddObject(int32_t index, uint32_t enabledOptions, const ForwardLightsRequest& shared) {
    const RenderObject& object = m_List[static_cast<size_t>(index)];
    ForwardObjectRecord& record = m_Records[static_cast<size_t>(index)];
    // Callbacks of the opaque list may have destroyed what this one holds.
    if (object.material == nullptr || object.node->renderer == nullptr)
        return;
    const ShaderLang::RuntimeShader* form =
        object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    if (form == nullptr)
        return;
    const bool lightmapped = object.lightmapIndex < kForwardFirstUnlitLightmapIndex;
    int32_t subShader = object.subShaderIndex;
    bool vertexLitFallback = false;
    // A sub-shader index already set on the object wins, and its passes are judged as forward
    // ones. Only -1 starts the search, and only the second step of it turns on the vertex lit
    // rules.
    if (subShader == -1)
        subShader = form->pathSubShader[kPathForwardIndex];
    if (subShader == -1) {
        subShader = form->pathSubShader[lightmapped ? kPathLightmappedVertexLitIndex : kPathVertexLitIndex];
        vertexLitFallback = true;
    }
    // Catches both a shader with no sub-shader for any of the paths tried, still -1 here, and an
    // index past the end.
    if (subShader < 0 || subShader >= static_cast<int32_t>(form->subShaders.size()))
        return;
    const ShaderLang::SubShader& sub = form->GetSubShader(subShader);
    record.subShaderIndex = subShader;
    // Read before the block is built: the buffer's present size is where the new block will start.
    record.lightBlockOffset = static_cast<uint32_t>(m_LightBlocks.size());
    const CullResults& results = *m_Loop.GetCullResults();
    ForwardLightsRequest request = shared;
    request.lightIndices = results.GetObjectLights(
        static_cast<size_t>(object.node - results.visibleNodes.data()), request.lightCount);
    request.lightmapped = lightmapped;
    request.vertexLitFallback = vertexLitFallback;
    // Raised only for a forward sub-shader that has no additive pass; a vertex lit fallback leaves
    // it off.
    request.noAdditivePasses = !vertexLitFallback && !sub.hasForwardAddPass;
    BuildForwardObjectLights(m_LightBlocks, m_Lights, *object.node, request);
    // Must come before anything reads the block through the record, since it may drop the new
    // block and point the record at the one before.
    ShareEqualLightBlock(record);
    if (m_ShadowsEnabled)
        CollectShadowReceiver(index);
    record.inverseScale = object.node->invScale;
    record.lodFade = object.node->lodFade;

    const bool hasAdditional = BlockOf(index).additionalCount > 0;
    // No options are required here, so the option test in ForwardPassApplies never turns a pass
    // away; light mode, lightmap and lights decide.
    const auto applies = [&](const ShaderLang::Pass* pass) {
        return ForwardPassApplies(enabledOptions, 0, pass->GetLightMode(), lightmapped, false,
                                  vertexLitFallback, hasAdditional);
    };
    // The count is capped at 2, because the key only tells one pass from several.
    const int32_t applying = static_cast<int32_t>(
        std::min<std::ptrdiff_t>(std::count_if(sub.passes.begin(), sub.passes.end(), applies), 2));
    bool first = true;
    for (size_t j = 0; j < sub.passes.size(); ++j) {
        if (!applies(sub.passes[j]))
            continue;
        // Pass 2 with light mode 4 gives 0x0402. If it is the first of several applying passes,
        // both flags are added and the key is 0x03000402. The first flag goes to the first pass
        // that applies, which need not be pass 0.
        uint32_t key = static_cast<uint32_t>(j & 0xFF) |
                       (static_cast<uint32_t>(sub.passes[j]->GetLightMode() & 0xFF) << 8);
        if (applying >= 2)
            key |= kForwardSeveralPassesBit;
        if (first)
            key |= kForwardFirstPassBit;
        first = false;
        m_Passes.push_back({index, key});
    }
}

// Neighbouring objects are mostly lit alike; one whose block is bit for bit the one before it
// shares that block, so that the draws read less of memory.
void ForwardLoop::ShareEqualLightBlock(ForwardObjectRecord& record) {
    const uint32_t added = record.lightBlockOffset;
    if (m_LastBlockOffset != UINT32_MAX && IdenticalLights(BlockAt(m_LastBlockOffset), BlockAt(added))) {
        // The new block is the last in the buffer, so cutting at its start removes it alone. With
        // blocks at 0 and 160 that are equal, the buffer shrinks to 160, the record gets 0, and
        // the next object's block starts at 160 again.
        m_LightBlocks.resize(added);
        record.lightBlockOffset = m_LastBlockOffset;
        return;
    }
    // Moves on only when a block is kept, so a whole run of equal objects shares the first one's
    // block.
    m_LastBlockOffset = added;
}

// Sorted draws visit their objects, nodes and renderers all over memory; each is fetched a few draws
// ahead, in steps, as each step reads the pointer the one before fetched. The last draws fetch the
// last entry's again rather than test for the end.
inline void ForwardLoop::PrefetchAhead(size_t pass) const {
    constexpr size_t kObjectsAhead = 24;
    constexpr size_t kNodesAhead = 12;
    constexpr size_t kRenderersAhead = 6;
    const auto objectAt = [this, pass](size_t ahead) {
        // With 100 entries, draw 90 would want entry 114 and gets 99 instead. The subtraction
        // cannot wrap, as this is called only while there is an entry to draw.
        return static_cast<size_t>(m_Passes[std::min(pass + ahead, m_Passes.size() - 1)].objectIndex);
    };
    const size_t object = objectAt(kObjectsAhead);
    // A render object may straddle two lines.
    __builtin_prefetch(&m_List[object]);
    __builtin_prefetch(reinterpret_cast<const char*>(&m_List[object] + 1) - 1);
    __builtin_prefetch(&m_Records[object]);
    // This object and its record were fetched 12 draws ago, so reading the node pointer and the
    // block offset from them should no longer stall.
    const size_t nodeObject = objectAt(kNodesAhead);
    const auto* node = reinterpret_cast<const char*>(m_List[nodeObject].node);
    for (size_t offset = 0; offset < sizeof(VisibleNode); offset += 64)
        __builtin_prefetch(node + offset);
    __builtin_prefetch(node + sizeof(VisibleNode) - 1);
    __builtin_prefetch(m_LightBlocks.data() + m_Records[nodeObject].lightBlockOffset);
    // The draw reads the renderer's type, transform, lightmap and custom properties: every line of
    // its base, the last one too where the base starts past a line's start.
    const auto* renderer = reinterpret_cast<const char*>(m_List[objectAt(kRenderersAhead)].node->renderer);
    // DropDestroyedObjects runs between draws, and a node may have lost its renderer by then; Draw
    // skips such entries too.
    if (renderer == nullptr)
        return;
    for (size_t offset = 0; offset < sizeof(BaseRenderer); offset += 64)
        __builtin_prefetch(renderer + offset);
    __builtin_prefetch(renderer + sizeof(BaseRenderer) - 1);
}

void ForwardLoop::FillState(const ForwardPassEntry& entry, ForwardDrawState& state) const {
    const size_t index = static_cast<size_t>(entry.objectIndex);
    // Undoes the packing of AddObject: the low byte of the key is the pass index, the next one the
    // light mode.
    state.Fill(m_List[index], m_Records[index], static_cast<int32_t>(entry.key & 0xFF));
    state.lightMode = static_cast<int32_t>((entry.key >> 8) & 0xFF);
    state.lights = &BlockOf(entry.objectIndex);
    // Part of the compared state, so a receiver in range never joins a batch with an object
    // outside it. Draw has ruled out a null renderer before this runs.
    state.inShadowRange =
        m_ShadowsActive && m_InShadowRange[index] != 0 && m_List[index].node->renderer->GetReceiveShadows();
}

void ForwardLoop::CollectShadowReceiver(int32_t index) {
    const RenderObject& object = m_List[static_cast<size_t>(index)];
    const AABB& bounds = object.node->worldAABB;
    if (!IsInShadowRange(*m_Loop.GetCullResults()->shadowCullData, bounds))
        return;
    // Set before the receive test because the flags are also handed to the shadow map rendering,
    // which is told of objects in range that receive nothing themselves.
    m_InShadowRange[static_cast<size_t>(index)] = 1;
    if (!object.node->renderer->GetReceiveShadows())
        return;
    const ForwardLightsBlock& block = BlockOf(index);
    const ActiveLight* main = block.mainLight;
    if (main != nullptr && main->shadowedLight != nullptr) {
        // The first shadowed main light met takes the one main slot. An object whose main light is
        // another one neither replaces it nor grows its bounds.
        if (m_MainShadow.light == nullptr)
            m_MainShadow.light = main;
        if (m_MainShadow.light == main) {
            m_MainShadow.receiverBounds.Encapsulate(bounds.GetMin());
            m_MainShadow.receiverBounds.Encapsulate(bounds.GetMax());
        }
    }
    // Only the additional lights are looked at; the vertex lights behind them in the array get no
    // maps.
    for (int32_t i = 0; i < block.additionalCount; ++i)
        if (const ActiveLight* light = block.GetLights()[i]; light->shadowedLight != nullptr)
            AddLocalShadowReceiver(*light, bounds);
}

// Keeps one entry per light: a light already listed only has its receiver bounds grown to take in
// the new object.
void ForwardLoop::AddLocalShadowReceiver(const ActiveLight& light, const AABB& bounds) {
    for (ShadowedLight& shadowed : m_ShadowedLights) {
        if (shadowed.light == &light) {
            shadowed.receiverBounds.Encapsulate(bounds.GetMin());
            shadowed.receiverBounds.Encapsulate(bounds.GetMax());
            return;
        }
    }
    // A directional light has no reach to measure, so it skips the distance test.
    if (light.lightType != kLightDirectional) {
        const Matrix4x4f& view = m_Loop.GetViewMatrix();
        const Vector3f& position = light.light->GetWorldPosition();
        // Only the z of the light in view space is needed, so only that row of the matrix is
        // applied. It is negative ahead of the camera. At z = -70 with a range of 10 the light's
        // near edge is 60 away, and a shadow distance of 50 drops it; with a range of 25 the edge
        // is at 45 and it stays.
        const float depth = view.Get(2, 0) * position.x + view.Get(2, 1) * position.y +
                            view.Get(2, 2) * position.z + view.Get(2, 3);
        // Wholly beyond the shadow distance: its shadows would fall on nothing drawn with them.
        if (-depth - light.light->GetRange() > GetCurrentQualityLevel().shadowDistance)
            return;
    }
    ShadowedLight shadowed;
    shadowed.light = &light;
    shadowed.receiverBounds = MinMaxAABB(bounds.GetMin(), bounds.GetMax());
    m_ShadowedLights.push_back(shadowed);
}

bool ForwardLoop::RenderShadowMaps(bool clearFirst) {
    ShadowCullData& data = *m_Loop.GetCullResults()->shadowCullData;
    // Lends plain pointers to the list, records and flags, so none of them may be resized while
    // the maps are rendered.
    ShadowCollectorState collect;
    collect.loop = &m_Loop;
    collect.objects = m_List.data();
    collect.records = m_Records.data();
    collect.inShadowRange = m_InShadowRange.data();
    collect.count = m_List.size();
    bool any = false;
    if (m_MainShadow.light != nullptr) {
        // Without screen-space support a given texture is ignored and the main light gets a map of
        // its own, like the others.
        if (m_GivenMainShadows != nullptr && GetGfxDeviceCaps().hasScreenSpaceShadows) {
            m_MainShadow.shadowMap = m_GivenMainShadows;
            m_MainShadow.screenSpace = true;
            // Receivers of screen-space shadows read no map matrix; these are set rather than left unset.
            for (Matrix4x4f& matrix : m_MainShadow.shadowMatrices)
                matrix.SetIdentity();
        } else {
            RenderLightShadowMap(m_MainShadow, data, collect, m_DualLightmaps, clearFirst);
        }
        any = m_MainShadow.shadowMap != nullptr;
    }
    for (ShadowedLight& shadowed : m_ShadowedLights) {
        RenderLightShadowMap(shadowed, data, collect, false, clearFirst);
        // The map is rendered in a statement of its own, since inside the || a first success would
        // skip the remaining lights.
        any = any || shadowed.shadowMap != nullptr;
    }
    return any;
}

const ShadowedLight* ForwardLoop::FindShadowedLight(const ActiveLight* light) const {
    // The main slot is searched first, so a light that is main for one object and additional for
    // another shadows both from the main map.
    if (light == m_MainShadow.light)
        return &m_MainShadow;
    for (const ShadowedLight& shadowed : m_ShadowedLights)
        if (shadowed.light == light)
            return &shadowed;
    return nullptr;
}

bool ForwardLoop::SetupReceiver(const ActiveLight* light, const ShadowedLight* shadowed, bool dualLightmaps) {
    // A queue callback may have destroyed the light since its map was made, and a light may have
    // no map. The answer is then false with no keyword touched, so the draw goes on unshadowed.
    if (light == nullptr || light->light == nullptr || shadowed == nullptr || shadowed->shadowMap == nullptr)
        return false;
    SetupShadowReceiverParams(m_Loop.GetCamera(), *light, *shadowed->shadowMap, shadowed->shadowMatrices,
                              dualLightmaps);
    SetShadowKeywords(light->lightType, light->light->GetShadows().m_Type, shadowed->screenSpace,
                      AreSoftShadowsEnabled());
    return true;
}

void ForwardLoop::ReleaseShadowMaps() {
    // A given texture in use belongs to the caller and is left alone. If the main light had its
    // own map rendered despite one being given, the two differ and the own map is released.
    if (m_MainShadow.shadowMap != m_GivenMainShadows)
        ReleaseShadowMap(m_MainShadow);
    for (ShadowedLight& shadowed : m_ShadowedLights)
        ReleaseShadowMap(shadowed);
}

// Draws the object once per additional light, directly and not through the batch. Draw has flushed
// by then, so the gathered objects come first.
void ForwardLoop::DrawAdditive(const ForwardPassEntry& entry, GfxDevice& device) {
    const RenderObject& object = m_List[static_cast<size_t>(entry.objectIndex)];
    const ForwardLightsBlock& block = BlockOf(entry.objectIndex);
    const int32_t subShader = m_Records[static_cast<size_t>(entry.objectIndex)].subShaderIndex;
    for (int32_t i = 0; i < block.additionalCount; ++i) {
        const ActiveLight& light = *block.GetLights()[i];
        // Blocks are built before the list's queue callbacks, which may destroy a light.
        if (light.light == nullptr)
            continue;
        // Only the last additional light is faded: three lights are weighted 1, 1 and pixelFade.
        SetupForwardAddLight(light, i == block.additionalCount - 1 ? block.pixelFade : 1.0f);
        const bool local = light.lightType != kLightDirectional;
        if (local)
            SetLightScissorRect(light.screenRect, m_Loop.GetScreenRect(), false, device);
        // The receiver is set up last in the chain, so its keywords are set only when all else
        // holds, and before SetPassWithShader, which must see them.
        const bool shadowed = m_ShadowsActive && m_InShadowRange[static_cast<size_t>(entry.objectIndex)] != 0 &&
                              object.node->renderer->GetReceiveShadows() &&
                              SetupReceiver(&light, FindShadowedLight(&light), false);
        const VertexChannelBindings* channels = object.material->SetPassWithShader(
            static_cast<int32_t>(entry.key & 0xFF), object.shader, subShader);
        if (channels != nullptr) {
            device.SetWorldMatrixAndType(object.node->worldMatrix, object.node->transformType);
            object.node->renderer->Render(object.subsetIndex, *channels);
        }
        // Undone per light, so that a following light without a map is not drawn with this one's
        // keywords.
        if (shadowed)
            ResetShadowKeywords();
        if (local)
            RestoreDevice(device);
    }
}

// Runs only when the state changes; objects that join the batch rely on what it set for the first
// of them. It must precede SetPassWithShader, as it may set shadow keywords.
void ForwardLoop::SetupBaseLighting(const ForwardDrawState& state, const RenderObject& object) {
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f identity;
    identity.SetIdentity();
    switch (state.lightMode) {
    case ShaderLang::kPassVertex:
    case ShaderLang::kPassVertexLM:
    case ShaderLang::kPassVertexLMRGBM:
        device.SetWorldMatrix(identity);
        SetupLightmaps(GetLightmapSettings(), object.lightmapIndex, state.lightmapScaleOffset, true);
        // The vertex lights start right behind the additional ones in the array.
        SetupVertexLights(state.lights->vertexCount,
                          state.lights->GetLights() + state.lights->additionalCount);
        break;
    case ShaderLang::kPassForwardBase:
        device.SetWorldMatrix(identity);
        SetupForwardBaseLights(*state.lights);
        SetupLightmaps(GetLightmapSettings(), object.lightmapIndex, state.lightmapScaleOffset, false);
        // The map fits only the light it was rendered for. Where both pointers are null they
        // compare equal, and SetupReceiver turns the null light away.
        if (state.inShadowRange && state.lights->mainLight == m_MainShadow.light)
            SetupReceiver(m_MainShadow.light, &m_MainShadow, m_DualLightmaps);
        break;
    default: {
        // Other passes are drawn unlit: lights off and harmonics zeroed, or they would keep those
        // of the draw before.
        device.DisableLights(0);
        const float none[27] = {};
        SetSHConstants(none);
        SetupLightmaps(GetLightmapSettings(), object.lightmapIndex, state.lightmapScaleOffset, false);
        break;
    }
    }
}

void ForwardLoop::RestoreDevice(GfxDevice& device) {
    if (m_SavedScissor)
        device.SetScissorRect(m_SavedScissorRect[0], m_SavedScissorRect[1], m_SavedScissorRect[2],
                              m_SavedScissorRect[3]);
    else
        device.DisableScissor();
}

bool ForwardLoop::Draw(bool clearFirst) {
    GfxDevice& device = GetGfxDevice();
    // Saved before the shadow maps are rendered, as they may change it.
    m_SavedScissor = device.IsScissorEnabled();
    device.GetScissorRect(m_SavedScissorRect);
    if (m_ShadowsEnabled && RenderShadowMaps(clearFirst)) {
        // The maps took the target and matrices; the camera's come back.
        m_Loop.GetCamera().SetupRender(Camera::kRenderSetTarget);
        ResetShadowKeywords();
        m_ShadowsActive = true;
    }
    device.SetViewMatrix(m_Loop.GetViewMatrix());
    // Conversion on write is wanted only when linear colours go straight to the screen, not into a
    // target texture.
    const bool sRGBWrite = m_Linear && m_Loop.GetCamera().GetCurrentTargetTexture() == nullptr;
    device.SetSRGBWrite(sRGBWrite);
    // Clearing waits until the shadow maps are done and the camera's target is back, or it would
    // hit the wrong target.
    if (clearFirst)
        m_Loop.GetCamera().Clear(false);

    ForwardDrawState previous;
    const VertexChannelBindings* previousChannels = nullptr;
    int32_t currentQueue = m_Loop.GetQueueRangeBegin();
    QueueCallbackCursor callbacks(m_Loop);
    for (size_t pass = 0; pass < m_Passes.size(); ++pass) {
        PrefetchAhead(pass);
        const ForwardPassEntry& entry = m_Passes[pass];
        RenderObject& object = m_List[static_cast<size_t>(entry.objectIndex)];
        // Entries come in queue order, so callbacks run where the queue steps up. With entries in
        // queues 2000, 2000 and 2450, they run before the third entry, and before the first if the
        // range began below 2000.
        if (object.queue > currentQueue) {
            // Flushed first so that the callbacks find everything of the earlier queues already
            // drawn.
            m_Batch.Flush();
            if (!callbacks.RunUpTo(object.queue, true)) {
                RestoreDevice(device);
                device.SetSRGBWrite(false);
                return false;
            }
            m_Loop.DropDestroyedObjects();
            currentQueue = object.queue;
            // The callbacks may leave any state on the device, so the next entry must not count as
            // matching what was set before them.
            previous = ForwardDrawState();
        }
        if (object.material == nullptr || object.node->renderer == nullptr)
            continue;
        ForwardDrawState state;
        FillState(entry, state);
        // A caster of the main light's map may be drawn with keywords the next one does not share.
        const bool breaksBatch =
            object.staticBatchId == 0 &&
            (m_NoBatching || (entry.key & kForwardSeveralPassesBit) != 0 ||
             (m_MainShadow.shadowMap != nullptr && object.node->renderer->GetCastShadows()));
        bool changed = true;
        if (state.lightMode != ShaderLang::kPassForwardAdd && ForwardDrawStateMatches(state, previous)) {
            // Draws what has gathered but keeps the pass and lights. If A, B and C match and only
            // B breaks the batch, A is drawn alone, then B starts a new batch that C joins.
            if (breaksBatch)
                m_Batch.Flush();
            changed = false;
        } else {
            // Must come before the new state is set, since the gathered objects are still to be
            // drawn with the old one. Additive passes always take this branch.
            m_Batch.Flush();
            // The batch drew with the receiver keywords of its state; the next state sets its own.
            if (m_ShadowsActive)
                ResetShadowKeywords();
            previous = state;
        }
        GetRenderSettings().ApplyAmbient(device);
        SetObjectScaleAndLODFade(device, state.lodFade, state.inverseScale);
        object.node->renderer->ApplyCustomProperties(*object.material, *object.shader, state.subShaderIndex);
        if (state.lightMode == ShaderLang::kPassForwardAdd) {
            DrawAdditive(entry, device);
            // Each light set the pass anew, so the old channels no longer hold. The next entry
            // cannot match an additive state and will set its own.
            previousChannels = nullptr;
            continue;
        }
        if (changed) {
            SetupBaseLighting(state, object);
            previousChannels =
                object.material->SetPassWithShader(state.passIndex, object.shader, state.subShaderIndex);
        }
        // Null means the pass could not be set; objects matching this state are then skipped too,
        // until the state changes.
        if (previousChannels != nullptr)
            m_Batch.Add(*object.node->renderer, object.subsetIndex, previousChannels,
                        object.node->worldMatrix, object.node->transformType);
    }
    // No further entry follows to flush the last batch. The keywords are reset after it, as it
    // still draws with them.
    m_Batch.Flush();
    if (m_ShadowsActive)
        ResetShadowKeywords();
    RestoreDevice(device);
    // The callbacks left in the range run even when the list was empty, and before sRGB writing is
    // turned off.
    const bool cameraAlive = callbacks.RunUpTo(m_Loop.GetQueueRangeEnd(), false);
    device.SetSRGBWrite(false);
    if (!cameraAlive)
        return false;
    // The callbacks may have changed the view matrix. It is set again only while the camera lives.
    device.SetViewMatrix(m_Loop.GetViewMatrix());
    return true;
}

} // namespace

bool ForwardPassApplies(uint32_t enabledOptions, uint32_t requiredOptions, int32_t lightMode,
                        bool lightmapped, bool rgbmLightmaps, bool vertexLitFallback,
                        bool hasAdditionalLights) {
    // All required options must be on: 3 required with 1 enabled leaves 1, which is not 3, so the
    // pass is refused.
    if ((requiredOptions & enabledOptions) != requiredOptions)
        return false;
    // A fallback sub-shader follows the vertex lit loop's rules, where additional lights play no
    // part.
    if (vertexLitFallback)
        return VertexLitPassApplies(enabledOptions, requiredOptions, lightMode, lightmapped, rgbmLightmaps);
    switch (lightMode) {
    case ShaderLang::kPassAlways:
    case ShaderLang::kPassForwardBase:
        return true;
    case ShaderLang::kPassForwardAdd:
        return hasAdditionalLights;
    default:
        return false;
    }
}

void SortForwardPassEntries(std::vector<ForwardPassEntry>& entries, const RenderObjectList& list,
                            bool opaque) {
    // Uses a sorter of its own for the call, where ForwardLoop reuses the one in the storage.
    ForwardPassSorter().Sort(entries, list, opaque);
}

void ForwardRenderLoop(RenderLoop& loop, RenderObjectList& list, bool opaque, bool noBatching,
                       RenderTexture* mainLightShadows, const ActiveLights& lights, bool linear, bool clearFirst) {
    // Holds the shadow maps until this function returns, also when Draw stops early.
    ForwardLoop forward(loop, list, noBatching, mainLightShadows, lights, linear);
    forward.BuildEntries(opaque);
    forward.Draw(clearFirst);
}

} // namespace Orvex
