/*
 * Renders a light's shadow map and publishes what receiving shaders need to sample it. For each
 * light the map is rendered first, its receiver constants are set while the map is held, and it is
 * then given back to the temporary pool. A light may end up without a map, so callers must test
 * the pointer before setting the constants, which take the map by reference.
 */
#include "Runtime/Camera/Shadows/ForwardShadows.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/Shadows/ShadowCollection.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Camera/Shadows/ShadowMapRendering.h"
#include "Runtime/Camera/Shadows/ShadowRange.h"
#include "Runtime/Camera/Shadows/ShadowShaderValues.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderLangModule.h"

namespace Orvex {

namespace {

// Added on every side: bounds from 0 to 10 become -0.01 to 10.01, and a perfectly flat receiver
// gets a box 0.02 thick.
constexpr float kShadowReceiverMargin = 0.01f;

// The id starts as not initialised on every call, so Init looks the name up afresh and no stale id
// is kept.
int32_t ShadowPropertyID(const char* name) {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, name);
    return id;
}

} // namespace

// Looked up on each call: the name table may be rebuilt when the shader system restarts.
int32_t GetShadowMapTexturePropertyID() {
    return ShadowPropertyID("_ShadowMapTexture");
}

void RenderLightShadowMap(ShadowedLight& shadowed, ShadowCullData& data, const ShadowCollectorState& collect,
                          bool dualLightmapsInForward, bool clearFirst) {
    const ActiveLight& active = *shadowed.light;
    const Light& light = *active.light;
    const int32_t shadowType = light.GetShadows().m_Type;
    // Read once, so that both keyword settings and the collection agree on softness.
    const bool soft = AreSoftShadowsEnabled();
    SetShadowKeywords(light.GetType(), shadowType, false, soft);
    GetGfxDevice().SetViewMatrix(collect.loop->GetViewMatrix());
    const Vector3f margin(kShadowReceiverMargin, kShadowReceiverMargin, kShadowReceiverMargin);
    const MinMaxAABB receivers(shadowed.receiverBounds.m_Min - margin, shadowed.receiverBounds.m_Max + margin);
    // May be null; the collection is then skipped, but the keywords are still reset at the end.
    shadowed.shadowMap = RenderShadowMaps(data, active, receivers, shadowed.shadowMatrices);
    if (shadowed.shadowMap != nullptr && light.GetType() == kLightDirectional &&
        GetGfxDeviceCaps().hasScreenSpaceShadows) {
        // The collection needs its own keywords, with the screen-space argument now true, so they
        // are set again after the map is rendered.
        SetShadowKeywords(kLightDirectional, shadowType, true, soft);
        RenderTexture* screen =
            CollectScreenSpaceShadows(collect, shadowed.shadowMap, active, shadowed.shadowMatrices, data,
                                      soft, dualLightmapsInForward, clearFirst);
        // The collection can hand back the map it was given; only a different texture counts as a
        // screen-space result.
        shadowed.screenSpace = screen != shadowed.shadowMap;
        shadowed.shadowMap = screen;
    }
    ResetShadowKeywords();
}

void SetupShadowReceiverParams(Camera& camera, const ActiveLight& active, RenderTexture& shadowMap,
                               const Matrix4x4f shadowMatrices[4], bool dualLightmapsInForward) {
    const Light& light = *active.light;
    // Only the first of the four matrices is published here.
    SetShadowBuiltinMatrix("_World2Shadow", shadowMatrices[0]);
    if (ShaderLang::PropertySheet* global = ShaderLang::GetGlobalPropertySheet())
        global->SetTexture(GetShadowMapTexturePropertyID(), &shadowMap);
    if (light.GetType() == kLightPoint) {
        const Vector3f& position = light.GetWorldPosition();
        // The last component is the inverse range, so a shader can scale distances by multiplying:
        // a range of 20 gives 0.05.
        SetShadowBuiltinVector("_LightPositionRange", position.x, position.y, position.z, 1.0f / light.GetRange());
    }
    Vector4f data, fade;
    CalculateShadowFadeParams(camera, light.GetShadows().m_Strength, data, fade);
    // Must come before the clearing below, so that this constant keeps the fade terms even with
    // dual lightmaps, while _LightShadowData loses them.
    SetShadowBuiltinVector("orvex_LightmapFade", data.x, data.y, data.z, data.w);
    if (dualLightmapsInForward)
        data.z = data.w = 0.0f;
    SetShadowBuiltinVector("_LightShadowData", data.x, data.y, data.z, data.w);
    SetShadowBuiltinVector("orvex_ShadowFadeCenterAndType", fade.x, fade.y, fade.z, fade.w);
    SetShadowOffsets(shadowMap);
}

void SetShadowOffsets(const RenderTexture& shadowMap) {
    const int32_t offsets[4] = {ShadowPropertyID("_ShadowOffsets0"), ShadowPropertyID("_ShadowOffsets1"),
                                 ShadowPropertyID("_ShadowOffsets2"), ShadowPropertyID("_ShadowOffsets3")};
    // Width and height are taken separately, as the map need not be square: 1024 by 512 gives
    // about 0.00049 and 0.00098. The signs below then place one tap in each diagonal direction.
    const float f = 0.5f / static_cast<float>(shadowMap.GetWidth());
    const float g = 0.5f / static_cast<float>(shadowMap.GetHeight());
    SetShadowGlobalVector(offsets[0], -f, -g, 0, 0);
    SetShadowGlobalVector(offsets[1], f, -g, 0, 0);
    SetShadowGlobalVector(offsets[2], -f, g, 0, 0);
    SetShadowGlobalVector(offsets[3], f, g, 0, 0);
}

void ReleaseShadowMap(ShadowedLight& shadowed) {
    if (shadowed.shadowMap != nullptr)
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            pool->ReleaseTemporary(shadowed.shadowMap);
    // Cleared even when there is no pool, so a second call finds nothing to release.
    shadowed.shadowMap = nullptr;
}

} // namespace Orvex
