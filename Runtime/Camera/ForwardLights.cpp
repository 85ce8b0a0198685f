/*
 * Decides, one object at a time, which lights shine on it and how, then turns that choice into
 * shader constants. Lights are ranked by importance at the object's centre, dealt out to the main
 * light, additive passes, vertex slots and spherical harmonics, and appended to a byte buffer as a
 * block. The Setup functions read such data back and write the device's built-in parameters. The
 * stored pointers lead into the ActiveLights array, which must stay in place while they are used.
 */
#include "Runtime/Camera/ForwardLights.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbeLighting.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex {

namespace {

// Four, because SetupForwardBaseLights packs the vertex lights into the four lanes of each shader
// vector.
constexpr int32_t kMaxVertexLights = 4;
constexpr int32_t kMaxFixedFunctionLights = 8;
// Importances this far apart mark a forced light on one side; no fade is drawn across them.
constexpr float kForcedLightBias = 1000.0f;
// 2·√π: the first SH coefficient of a constant colour.
constexpr float kAmbientSHScale = 3.5449077f;
// 16π/17.
constexpr float kLightSHScale = 2.9567931f;
constexpr float kSqrtPi = 1.7724539f;

// Mode 1 rises above the ordinary lights and mode 2 sinks below them: an importance of 2 becomes
// 1002 or −998.
float RenderModeBias(int32_t renderMode) {
    return renderMode == 1 ? kForcedLightBias : (renderMode == 2 ? -kForcedLightBias : 0.0f);
}

ColorRGBAf LinearColor(const Light& light) {
    ColorRGBAf color = light.GetColor();
    if (IsLinearColorSpace()) {
        color.r = GammaToLinearComponent(color.r);
        color.g = GammaToLinearComponent(color.g);
        color.b = GammaToLinearComponent(color.b);
    }
    return color;
}

// The direction towards a directional light: its −Z axis.
Vector3f TowardsDirectionalLight(const Light& light) {
    return -light.GetWorldDirection();
}

void AppendBlock(std::vector<uint8_t>& buffer, const ForwardLightsBlock& block,
                 const std::vector<const ActiveLight*>& lights) {
    // An offset rather than a pointer, since the resize may move the buffer. With 8-byte pointers,
    // three lights append 136 + 24 = 160 bytes.
    const size_t at = buffer.size();
    buffer.resize(at + sizeof(ForwardLightsBlock) + lights.size() * sizeof(void*));
    std::memcpy(buffer.data() + at, &block, sizeof(ForwardLightsBlock));
    if (!lights.empty())
        std::memcpy(buffer.data() + at + sizeof(ForwardLightsBlock), lights.data(),
                    lights.size() * sizeof(void*));
}

// The fade of the light at sorted position s between its neighbours, when it has one on each side
// and neither is a forced light.
bool FadeBetweenNeighbours(const std::vector<LightImportance>& sorted, int32_t s, float& fade) {
    const int32_t count = static_cast<int32_t>(sorted.size());
    // The first and last positions lack a neighbour; fade then keeps the value the caller gave it.
    if (s <= 0 || s >= count - 1)
        return false;
    const float span = sorted[s - 1].importance - sorted[s + 1].importance;
    if (span >= kForcedLightBias)
        return false;
    // Importances 5, 3 and 1 give 2 / 4.001, about 0.5, and the fade reaches 0 as the light sinks
    // to its lower neighbour. The added 0.001 avoids 0 / 0 when all three are equal.
    fade = std::clamp((sorted[s].importance - sorted[s + 1].importance) / (span + 0.001f), 0.0f, 1.0f);
    return true;
}

int32_t VectorIndex(const char* name) {
    return GetBuiltinVectorIndex(name);
}

void SetVector(int32_t index, float x, float y, float z, float w) {
    GetGfxDevice().GetBuiltinParamValues().GetVector(index) = {x, y, z, w};
}

// Light position and texture matrix of a light pass.
void SetupLightPass(const Light& light) {
    static const int32_t positionIndex = VectorIndex("_WorldSpaceLightPos0");
    static const int32_t matrixIndex = GetBuiltinMatrixIndex("_LightMatrix0");
    if (light.GetType() == kLightDirectional) {
        const Vector3f towards = TowardsDirectionalLight(light);
        SetVector(positionIndex, towards.x, towards.y, towards.z, 0.0f);
    } else {
        const Vector3f& position = light.GetWorldPosition();
        SetVector(positionIndex, position.x, position.y, position.z, 1.0f);
    }
    light.GetLightTextureMatrix(light.GetWorldToLocalMatrix(),
                                GetGfxDevice().GetBuiltinParamValues().GetMatrix(matrixIndex));
    light.SetLightKeyword();
}

} // namespace

void SortLightsByImportance(std::vector<LightImportance>& out, const int32_t* lightIndices, int32_t count,
                            const ActiveLights& lights, const Vector3f& position) {
    out.clear();
    for (int32_t i = 0; i < count; ++i) {
        // A light destroyed by a script since culling is left out.
        if (lights.lights[lightIndices[i]].light == nullptr)
            continue;
        const Light& light = *lights.lights[lightIndices[i]].light;
        const ColorRGBAf& color = light.GetColor();
        float importance = light.GetIntensity() * (0.30f * color.r + 0.59f * color.g + 0.11f * color.b);
        // A directional light has no distance to weaken it; with shadows it counts sixteenfold, so
        // a brightness of 1 ranks as 16.
        if (light.GetType() == kLightDirectional) {
            if (light.GetShadows().m_Type != 0)
                importance *= 16.0f;
        } else {
            importance *= light.AttenuateSquaredDistance(SqrMagnitude(position - light.GetWorldPosition()));
        }
        out.push_back({lightIndices[i], importance + RenderModeBias(light.GetRenderMode())});
    }
    std::sort(out.begin(), out.end(),
              [](const LightImportance& a, const LightImportance& b) { return a.importance > b.importance; });
}

// Adds to what block.sh already holds, stored as sh[coefficient * 3 + channel]. The light counts
// as a single direction seen from the object's centre, and active.light must not be null.
void AddLightToSH(float weight, const VisibleNode& node, const ActiveLight& active,
                  ForwardLightsBlock& block) {
    const Light& light = *active.light;
    const Vector3f& centre = node.worldAABB.m_Center;
    Vector3f direction;
    float intensity = light.GetIntensity();
    if (light.GetType() == kLightDirectional) {
        direction = TowardsDirectionalLight(light);
    } else {
        const Vector3f toLight = light.GetWorldPosition() - centre;
        const float length = Magnitude(toLight);
        direction = length > 1e-6f ? toLight / length : Vector3f(0.0f, 1.0f, 0.0f);
        const Vector3f extents = node.localAABB.m_Extent / node.invScale;
        const float size2 = SqrMagnitude(extents);
        // A light whose range is smaller than the object reaches only part of it, so it is scaled
        // down: a squared range of 4 against a squared size of 16 leaves a quarter.
        const float range2 = light.GetRange() * light.GetRange();
        if (range2 < size2)
            intensity *= range2 / size2;
        // Distances below the object's own radius count as that radius, so that a light inside the
        // bounds does not flare up as it nears the centre.
        intensity *= light.AttenuateSquaredDistance(std::max(size2, SqrMagnitude(toLight)));
    }
    const ColorRGBAf color = LinearColor(light);
    const float x = direction.x, y = direction.y, z = direction.z;
    // The real spherical-harmonics basis of bands 0 to 2. SetSHConstants negates the same terms
    // that are negative here, so the two have to change together.
    const float basis[9] = {
        0.2820948f,
        -0.4886025f * y,
        0.4886025f * z,
        -0.4886025f * x,
        1.0925485f * x * y,
        -1.0925485f * y * z,
        0.9461747f * (z * z - 1.0f / 3.0f),
        -1.0925485f * x * z,
        0.5462742f * (x * x - y * y),
    };
    // For a surface facing the light, the bands add up in SetSHConstants to (1 + 2 + 5/4) / 4π =
    // 17/(16π), which kLightSHScale cancels. What remains is the colour times 2 · intensity ·
    // weight.
    const float scale = intensity * 2.0f * weight * kLightSHScale;
    const float channels[3] = {color.r * scale, color.g * scale, color.b * scale};
    for (int k = 0; k < 9; ++k)
        for (int c = 0; c < 3; ++c)
            block.sh[k * 3 + c] += channels[c] * basis[k];
}

// Walks the lights from most to least important, so each category fills up with the strongest ones
// left. A lightmapped object drops the lights that get no pass. The block is copied into the
// buffer at the end, so block.sh has to be complete by then.
void BuildForwardObjectLights(std::vector<uint8_t>& buffer, const ActiveLights& lights,
                              const VisibleNode& node, const ForwardLightsRequest& request) {
    // Faded lights from just outside the view only light vertex-lit objects.
    int32_t considered = request.lightCount;
    if (!request.vertexLitFallback) {
        considered = 0;
        // Stops at the first offscreen light, so lightIndices must list the visible lights before
        // the offscreen ones.
        while (considered < request.lightCount &&
               !lights.lights[request.lightIndices[considered]].isOffscreen)
            ++considered;
    }
    // The loop asks for every object it draws; the lists are reused rather than allocated each time.
    thread_local std::vector<LightImportance> sorted;
    thread_local std::vector<const ActiveLight*> pixel;
    thread_local std::vector<const ActiveLight*> vertex;
    pixel.clear();
    vertex.clear();
    SortLightsByImportance(sorted, request.lightIndices, considered, lights, node.worldAABB.m_Center);
    ForwardLightsBlock block;

    if (request.vertexLitFallback) {
        const int32_t count = std::min(
            {GetGfxDeviceCaps().maxLights, kMaxFixedFunctionLights, static_cast<int32_t>(sorted.size())});
        for (int32_t i = 0; i < count; ++i)
            vertex.push_back(&lights.lights[sorted[i].index]);
        block.vertexCount = count;
        AppendBlock(buffer, block, vertex);
        return;
    }

    Renderer* probeLit = request.lightProbes != nullptr ? GetLightProbeLitRenderer(*node.renderer) : nullptr;
    const uint32_t layerMask = 1u << node.layer;
    if (lights.hasMainLight) {
        const ActiveLight& main = lights.lights[0];
        // The probes hold what an auto-lightmapped sun gives outside dual lightmaps.
        const bool bakedIntoProbes = probeLit != nullptr && !request.dualLightmaps && main.lightmapMode == 1;
        if (main.light != nullptr && (main.cullingMask & layerMask) != 0 && !main.hasCookie && !bakedIntoProbes)
            block.mainLight = &main;
    }
    // Assigned rather than added, so this has to come before any AddLightToSH. An ambient of 0.2
    // is stored as about 0.709, and SetSHConstants divides it back to 0.2.
    block.sh[0] = request.ambient.r * kAmbientSHScale;
    block.sh[1] = request.ambient.g * kAmbientSHScale;
    block.sh[2] = request.ambient.b * kAmbientSHScale;

    int32_t fadeCandidate = -1;
    for (int32_t s = 0; s < static_cast<int32_t>(sorted.size()); ++s) {
        const ActiveLight& active = lights.lights[sorted[s].index];
        const Light& light = *active.light;
        // On a lightmapped object a light of mode 0 is neither skipped as the main light nor
        // promoted to it, so it competes for an additive pass.
        const bool realtimeOnLightmapped = request.lightmapped && active.lightmapMode == 0;
        if (sorted[s].index == 0 && lights.hasMainLight && block.mainLight != nullptr &&
            !realtimeOnLightmapped)
            continue;
        if (block.mainLight == nullptr && light.GetType() == kLightDirectional && !active.hasCookie &&
            light.GetRenderMode() != 2 && !realtimeOnLightmapped) {
            block.mainLight = &active;
            continue;
        }
        const int32_t renderMode = light.GetRenderMode();
        // Mode 1 gets a pass even beyond the budget but still uses it up: with a pixelLightCount
        // of 2, one forced light leaves room for one ordinary light.
        const bool perPixel = !request.noAdditivePasses &&
                              (renderMode == 1 || (renderMode != 2 && static_cast<int32_t>(pixel.size()) <
                                                                          request.pixelLightCount));
        if (perPixel) {
            pixel.push_back(&active);
            // The ordinary light in the last slot is the next to lose its pass. When forced lights
            // fill the budget there is no candidate.
            if (renderMode != 1 && static_cast<int32_t>(pixel.size()) == request.pixelLightCount)
                fadeCandidate = s;
        } else if (!request.lightmapped) {
            // A directional light has no position for a vertex slot, so it goes into the
            // harmonics, as do the other lights once four slots are taken.
            if (light.GetType() == kLightDirectional || vertex.size() >= kMaxVertexLights)
                AddLightToSH(1.0f, node, active, block);
            else
                vertex.push_back(&active);
        }
    }

    float pixelFade = 1.0f;
    if (fadeCandidate >= 0 && FadeBetweenNeighbours(sorted, fadeCandidate, pixelFade)) {
        block.pixelFade = pixelFade;
        const ActiveLight& candidate = lights.lights[sorted[fadeCandidate].index];
        if (!request.lightmapped) {
            // What the fade takes from the additive pass returns here. At a pixelFade of 0.7 a
            // directional light adds 0.3 to the harmonics; another kind goes to the front of the
            // vertex list, where SetupForwardBaseLights scales it by 0.3.
            if (candidate.light->GetType() == kLightDirectional)
                AddLightToSH(1.0f - pixelFade, node, candidate, block);
            else
                vertex.insert(vertex.begin(), &candidate);
        }
    }
    // The loop above stops at four, so only the light just put in front can make five; the last
    // one is then dropped.
    const bool cut = vertex.size() > kMaxVertexLights;
    if (cut)
        vertex.resize(kMaxVertexLights);
    // Counted before the vertex lights join the same vector below. With 2 pixel and 3 vertex
    // lights, GetVertexLight(0) reads pointer 2.
    block.additionalCount = static_cast<int32_t>(pixel.size());
    block.vertexCount = static_cast<int32_t>(vertex.size());

    if (!vertex.empty()) {
        block.vertexFade = 1.0f;
        const int32_t last = block.additionalCount + block.vertexCount - (cut ? 2 : 1);
        float vertexFade = 1.0f;
        if (FadeBetweenNeighbours(sorted, last, vertexFade))
            block.vertexFade = vertexFade;
    }
    if (probeLit != nullptr)
        AddInterpolatedLightProbes(*request.lightProbes, *probeLit, node.worldAABB.m_Center, block.sh);
    pixel.insert(pixel.end(), vertex.begin(), vertex.end());
    AppendBlock(buffer, block, pixel);
}

// The count takes 8 bytes so that the pointers behind it stay aligned; with 8-byte pointers three
// lights need 8 + 24 = 32 bytes. Without lights a count of 0 is still written.
void BuildVertexObjectLights(std::vector<uint8_t>& buffer, const int32_t* lightIndices, int32_t lightCount,
                             const ActiveLights& lights, const VisibleNode& node) {
    std::vector<LightImportance> sorted;
    SortLightsByImportance(sorted, lightIndices, lightCount, lights, node.worldAABB.m_Center);
    const int32_t count = std::min(
        {GetGfxDeviceCaps().maxLights, kMaxFixedFunctionLights, static_cast<int32_t>(sorted.size())});
    const size_t at = buffer.size();
    buffer.resize(at + sizeof(int64_t) + count * sizeof(void*));
    const int64_t stored = count;
    std::memcpy(buffer.data() + at, &stored, sizeof(stored));
    for (int32_t i = 0; i < count; ++i) {
        const ActiveLight* light = &lights.lights[sorted[i].index];
        std::memcpy(buffer.data() + at + sizeof(int64_t) + i * sizeof(void*), &light, sizeof(void*));
    }
}

void SetSHConstants(const float sh[27]) {
    static const int32_t first = VectorIndex("orvex_SHAr");
    // Each factor joins the basis constant of its band with the weight of a clamped cosine lobe,
    // 2/3 for band 1 and 1/4 for band 2, so evaluating the vectors with a normal gives irradiance.
    const float k1 = 1.7320508f / (3.0f * kSqrtPi);
    const float k2 = 2.236068f / (16.0f * kSqrtPi);
    const float k3 = 3.8729835f / (8.0f * kSqrtPi);
    for (int c = 0; c < 3; ++c) {
        const auto coefficient = [&](int k) { return sh[k * 3 + c]; };
        SetVector(first + c, -k1 * coefficient(3), -k1 * coefficient(1), k1 * coefficient(2),
                  coefficient(0) / (2.0f * kSqrtPi) - k2 * coefficient(6));
        SetVector(first + 3 + c, k3 * coefficient(4), -k3 * coefficient(5), 3.0f * k2 * coefficient(6),
                  -k3 * coefficient(7));
    }
    // The x² − y² term needs one number per channel, so the three channels share this vector. All
    // seven are addressed from the first, which requires consecutive indices.
    SetVector(first + 6, k3 * 0.5f * sh[24], k3 * 0.5f * sh[25], k3 * 0.5f * sh[26], 1.0f);
}

void SetupForwardBaseLights(const ForwardLightsBlock& block) {
    static const int32_t positionX = VectorIndex("orvex_4LightPosX0");
    static const int32_t firstColor = VectorIndex("orvex_LightColor0");
    static const int32_t lightColor = VectorIndex("_LightColor0");
    static const int32_t vertexLightKeyword = ShaderKeywords::Create("VERTEXLIGHT_ON");
    SetSHConstants(block.sh);

    float position[3][4] = {};
    float attenuation[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // All four slots are written for every object, used or not, so that no light of the object
    // before stays in the parameters.
    for (int32_t i = 0; i < kMaxVertexLights; ++i) {
        ShaderVector4 color;
        if (i < block.vertexCount && block.GetVertexLight(i)->light != nullptr) {
            const Light& light = *block.GetVertexLight(i)->light;
            const Vector3f& at = light.GetWorldPosition();
            position[0][i] = at.x;
            position[1][i] = at.y;
            position[2][i] = at.z;
            attenuation[i] = GetLightQuadAttenuation(light.GetRange());
            // The factor 2 is the one AddLightToSH applies, so vertex lights and harmonics share
            // one brightness scale.
            float scale = 2.0f * light.GetIntensity();
            if (i == 0 && block.pixelFade != 1.0f)
                scale *= 1.0f - block.pixelFade;
            else if (i == block.vertexCount - 1)
                scale *= block.vertexFade;
            const ColorRGBAf linear = LinearColor(light);
            color = {linear.r * scale, linear.g * scale, linear.b * scale, linear.a * scale};
        }
        GetGfxDevice().GetBuiltinParamValues().GetVector(firstColor + i) = color;
    }
    for (int axis = 0; axis < 3; ++axis)
        SetVector(positionX + axis, position[axis][0], position[axis][1], position[axis][2],
                  position[axis][3]);
    SetVector(positionX + 3, attenuation[0], attenuation[1], attenuation[2], attenuation[3]);
    if (block.vertexCount > 0)
        EnableGlobalKeyword(vertexLightKeyword);
    else
        DisableGlobalKeyword(vertexLightKeyword);

    // Without a main light only the colour is reset; the light position, matrix and light keyword
    // keep their previous values.
    if (block.mainLight == nullptr || block.mainLight->light == nullptr) {
        SetVector(lightColor, 0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    SetupLightPass(*block.mainLight->light);
    block.mainLight->light->SetLightColorAndTexture(1.0f);
}

// light.light must not be null: unlike the base pass, this does not check for a light destroyed in
// the meantime.
void SetupForwardAddLight(const ActiveLight& light, float fade) {
    SetupLightPass(*light.light);
    light.light->SetLightColorAndTexture(fade);
}

// A destroyed light leaves no gap: with the middle one of three gone, the others take slots 0 and
// 1 and DisableLights gets 2.
void SetupVertexLights(int32_t count, const ActiveLight* const* lights) {
    const int32_t limit = std::min(count, GetGfxDeviceCaps().maxLights);
    int32_t used = 0;
    for (int32_t i = 0; i < limit; ++i)
        if (lights[i]->light != nullptr)
            lights[i]->light->SetupVertexLight(used++, lights[i]->fade);
    GetGfxDevice().DisableLights(used);
}

} // namespace Orvex
