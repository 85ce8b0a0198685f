/*
 * Switches the global shader keywords so that receiving shaders match the kind of shadow map in
 * use, and answers whether the device and quality level allow shadows. Keyword indices are created
 * once and then looked up by enum value. The keywords are global state: a choice stays in force
 * until SetShadowKeywords or ResetShadowKeywords is called again.
 */
#include "Runtime/Camera/Shadows/ShadowKeywords.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/QualityLevel.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace Orvex {

namespace {

constexpr int32_t kShadowShaderLevel = 20;
constexpr int32_t kDepthRenderTextureFormat = 1;
constexpr int32_t kSoftShadowsQuality = 2;
constexpr int32_t kStableFit = 1;

struct ShadowKeywordTable {
    int32_t indices[kShadowKeywordCount];

    // The names stand in enum order because the enum value is the subscript; a new keyword has to
    // go in at the same place in both.
    ShadowKeywordTable() {
        static constexpr const char* kNames[kShadowKeywordCount] = {
            "SHADOWS_OFF",  "SHADOWS_DEPTH",         "SHADOWS_SCREEN", "SHADOWS_CUBE",
            "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE"};
        for (int32_t i = 0; i < kShadowKeywordCount; ++i)
            indices[i] = ShaderKeywords::Create(kNames[i]);
    }
};

void SetKeyword(ShadowKeyword keyword, bool enabled) {
    const int32_t index = GetShadowKeywordIndex(keyword);
    if (enabled)
        EnableGlobalKeyword(index);
    else
        DisableGlobalKeyword(index);
}

// One of depth, screen and cube on, the other two off.
void SelectMapKind(ShadowKeyword kind) {
    for (const ShadowKeyword keyword : {kShadowsDepth, kShadowsScreen, kShadowsCube})
        SetKeyword(keyword, keyword == kind);
}

} // namespace

int32_t GetShadowKeywordIndex(ShadowKeyword keyword) {
    // Constructed on the first call, so the first keyword lookup is also what registers the names.
    static const ShadowKeywordTable table;
    return table.indices[keyword];
}

// Looked up on each call: the name table may be rebuilt when the shader system restarts.
int32_t GetShadowProjectionParamsID() {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, "_ShadowProjectionParams");
    return id;
}

void ResetShadowKeywords() {
    for (int32_t i = 0; i < kShadowKeywordCount; ++i)
        SetKeyword(static_cast<ShadowKeyword>(i), i == kShadowsOff);
}

void SetShadowKeywords(int32_t lightType, int32_t shadowType, bool screen, bool softAllowed) {
    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    SetKeyword(kShadowsOff, false);
    // Cleared up front because the cube branch below does not touch it; otherwise a point light
    // would inherit the value set for the light before it.
    SetKeyword(kShadowsNative, false);
    SetKeyword(kShadowsSoft, shadowType == 2 && softAllowed);
    SetKeyword(kShadowsSplitSpheres, lightType == kLightDirectional && shadowType != 0 &&
                                         GetCurrentQualityLevel().shadowProjection == kStableFit);
    if (screen) {
        SelectMapKind(kShadowsScreen);
        SetKeyword(kShadowsNative, caps.hasNativeShadowMap && !caps.hasScreenSpaceShadows);
    } else if (lightType == kLightPoint) {
        SelectMapKind(kShadowsCube);
    } else {
        SelectMapKind(kShadowsDepth);
        // The same condition under which ChooseShadowMapFormat picks the native format for these
        // lights. Change both together, or the shader samples the map as the wrong kind.
        SetKeyword(kShadowsNative,
                   caps.hasNativeShadowMap && !(lightType == kLightSpot && caps.noNativeShadowMapForSpots));
    }
}

bool CheckShadowSupport() {
    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    return caps.shaderLevel >= kShadowShaderLevel && caps.hasRenderTextures &&
           caps.supportsRenderTextureFormat[kDepthRenderTextureFormat] && caps.hasRenderToCubemap &&
           caps.npotRenderTextures != 0;
}

// Device and quality level both have to agree, and a shadow distance of zero turns soft shadows
// off as well.
bool AreSoftShadowsEnabled() {
    const QualitySettings::QualitySetting& level = GetCurrentQualityLevel();
    return !GetGfxDeviceCaps().disableSoftShadows && level.shadows >= kSoftShadowsQuality &&
           level.shadowDistance > 0.0f;
}

} // namespace Orvex
