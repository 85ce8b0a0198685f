/*
 * Passes the cascade values that the collecting shader picks from to the device, and softens
 * shadows already collected in screen space. The two jobs share no state: SetCascadeShaderParams
 * writes built-in values, while BlurScreenSpaceShadows chooses a blur material, draws one quad
 * with eight taps and hands back a texture. The two material handles persist between calls until
 * CleanupShadowBlurMaterials destroys them.
 */
#include "Runtime/Camera/Shadows/ScreenSpaceShadows.h"

#include "Runtime/Camera/BuiltinMaterial.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/DeviceMatricesScope.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Camera/Shadows/ShadowShaderValues.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ClearActiveRenderTarget.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Meshes/Vector4f.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <string>

namespace Orvex {

// Both coordinates stay between -1 and 1, in units of the blur radius, and the centre itself is
// not among the taps.
const float kShadowBlurTaps[8][2] = {
    {-0.957152f, -0.387798f}, {-0.799006f, 0.953368f},  {0.940856f, 0.726248f},  {0.59923f, -0.8810998f},
    {-0.288248f, -0.8555254f}, {0.038728f, 0.890072f}, {0.9541f, -0.130284f}, {-0.455428f, 0.317178f},
};

namespace {

constexpr float kRotatedRadiusScale = 0.8f;
constexpr int32_t kFilterPoint = 0;
constexpr int32_t kFormatARGB32 = 0;
constexpr uint32_t kClearColor = 1;

// Looks the name up on every call, which suits names built at run time such as "_BlurOffsets3".
int32_t PropertyID(const std::string& name) {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, name.c_str());
    return id;
}

int32_t g_PlainBlurMaterial = 0;
int32_t g_RotatedBlurMaterial = 0;

// The rotated kernel where its shader runs, else the plain one; null without either.
Material* ChooseBlurMaterial(float softness, float& radius) {
    Material* rotated = ResolveBuiltinMaterial(g_RotatedBlurMaterial, "Hidden/Shadow-ScreenBlurRotated",
                                               "Shadow-ScreenBlurRotated.shader");
    // A material alone is not enough: its shader may be missing or unsupported on this device, and
    // the plain kernel then takes over.
    if (rotated != nullptr && rotated->GetShader() != nullptr && rotated->GetShader()->IsSupported()) {
        // The rotated kernel gets a smaller radius for the same softness: 4 becomes 3.2 here but
        // stays 4 for the plain kernel.
        radius = kRotatedRadiusScale * softness;
        return rotated;
    }
    radius = softness;
    return ResolveBuiltinMaterial(g_PlainBlurMaterial, "Hidden/Shadow-ScreenBlur",
                                  "Shadow-ScreenBlur.shader");
}

// Positions and texture coordinates both run from 0 to 1, so the quad relies on the projection
// that LoadFullViewportOrtho has set up before it.
void DrawFullQuad(GfxDevice& device) {
    device.ImmediateBegin(kPrimitiveQuads);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& corner : corners) {
        device.ImmediateTexCoord(0, corner[0], corner[1], 0.0f);
        device.ImmediateVertex(corner[0], corner[1], 0.0f);
    }
    device.ImmediateEnd();
}

} // namespace

void CleanupShadowBlurMaterials() {
    DestroyBuiltinMaterial(g_PlainBlurMaterial);
    DestroyBuiltinMaterial(g_RotatedBlurMaterial);
}

void SetCascadeShaderParams(const Matrix4x4f shadowMatrices[4], const float splitDistances[5],
                            const Vector4f splitSpheres[4]) {
    // Starts at matrix 1; the matrix of cascade 0 is not set here.
    SetShadowBuiltinMatrix("_World2Shadow1", shadowMatrices[1]);
    SetShadowBuiltinMatrix("_World2Shadow2", shadowMatrices[2]);
    SetShadowBuiltinMatrix("_World2Shadow3", shadowMatrices[3]);
    const float* d = splitDistances;
    // Component i of the two vectors bounds cascade i. Distances 0, 10, 30, 70, 150 give near (0,
    // 10, 30, 70) and far (10, 30, 70, 150). All five entries are read whatever the cascade count,
    // so the caller must have filled them.
    SetShadowBuiltinVector("_LightSplitsNear", d[0], d[1], d[2], d[3]);
    SetShadowBuiltinVector("_LightSplitsFar", d[1], d[2], d[3], d[4]);
    static constexpr const char* kSphereNames[4] = {"orvex_ShadowSplitSpheres0", "orvex_ShadowSplitSpheres1",
                                                    "orvex_ShadowSplitSpheres2", "orvex_ShadowSplitSpheres3"};
    for (int32_t i = 0; i < 4; ++i)
        SetShadowBuiltinVector(kSphereNames[i], splitSpheres[i].x, splitSpheres[i].y, splitSpheres[i].z,
                               splitSpheres[i].w);
    // The w of a split sphere is already its squared radius, as RenderDirectionalShadowMap stores
    // it, so nothing is squared here.
    SetShadowBuiltinVector("orvex_ShadowSplitSqRadii", splitSpheres[0].w, splitSpheres[1].w, splitSpheres[2].w,
                           splitSpheres[3].w);
}

float CalculateShadowBlurScreenFactor(float windowWidth, float windowHeight) {
    // 800 by 600 gives 1.25 * 1.25 = 1.5625; 1280 by 720 gives 2 * 1.5 = 3, which is cut to 2.
    const float area = windowWidth * (1.0f / 640.0f) * windowHeight * (1.0f / 480.0f);
    return area < 1.0f ? 1.0f : std::min(2.0f, area);
}

RenderTexture* BlurScreenSpaceShadows(RenderTexture* source, float farClip, float softness, float softnessFade) {
    // The collected depth is stored over the far plane, so the tolerances are divided by farClip
    // to be in the same unit.
    SetShadowGlobalVector(PropertyID("orvex_ShadowBlurParams"), 0.2f / farClip, 4.0f * softnessFade / farClip, 0, 0);
    float radius = 0.0f;
    Material* material = ChooseBlurMaterial(softness, radius);
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    // Without a blur shader the hard shadows are kept as they were collected.
    if (source == nullptr || material == nullptr || pool == nullptr)
        return source;
    // Depth is split over two channels, and linear filtering would blend each byte separately,
    // giving depths found in neither texel.
    source->GetSettings().m_FilterMode = kFilterPoint;
    source->ApplySettings();
    RenderTexture* target = pool->GetTemporary(-1, -1, 0, kFormatARGB32, 0, 1, 1);
    if (target == nullptr)
        return source;
    RenderTexture::SetActive(target, 0, -1, 0);
    const Rectf window = GetModuleInterface<RenderLoopServices>().GetWindowRect();
    // Softness 4 with the rotated kernel in a 1280 by 720 window gives 3.2 * 2 = 6.4 texels; at a
    // texel size of 1/1280 that is an x offset of 0.005 before the tap's own factor.
    const float scale = radius * CalculateShadowBlurScreenFactor(window.width, window.height);
    const float offsetX = scale * source->GetTexelSizeX();
    const float offsetY = scale * source->GetTexelSizeY();
    GfxDevice& device = GetGfxDevice();
    {
        DeviceMatricesScope matrices(device);
        ClearActiveRenderTarget(kClearColor, ColorRGBAf(1, 0, 1, 0), 1.0f, 0);
        LoadFullViewportOrtho(device, -1.0f, 100.0f);
        for (int32_t i = 0; i < 8; ++i)
            material->SetColor(PropertyID("_BlurOffsets" + std::to_string(i)),
                               ColorRGBAf(offsetX * kShadowBlurTaps[i][0], offsetY * kShadowBlurTaps[i][1], 0, 0));
        // The source and offsets go into the material before SetPass applies it for the quad.
        material->SetTexture(PropertyID("_MainTex"), source);
        material->SetPass(0, material->GetShader()->GetActiveSubShaderIndex());
        DrawFullQuad(device);
    }
    // Released after the draw has read it. The caller must go on with the returned pointer and not
    // use or release the source again.
    pool->ReleaseTemporary(source);
    return target;
}

} // namespace Orvex
