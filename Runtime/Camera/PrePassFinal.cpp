/*
 * Draws the pre-pass objects a second time, now into the camera's target, where their final passes
 * read the light buffer gathered in between. RenderPrePassFinal first sets what holds for the
 * whole pass, namely the target, the sRGB write, the light buffer and the HDR keyword. It then
 * follows the same order and the same PrePassRun rules as the base pass. For the objects that open
 * a pass or a run it also binds lightmaps and the SH constants from ComputePrePassSH. Objects
 * without a pre-pass sub-shader are passed over, as the base pass has put them on the forward
 * list.
 */
#include "Runtime/Camera/PrePassFinal.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/LightProbeLighting.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/PrePassBase.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassLightMode.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/SubShader.h"

#include <algorithm>

namespace Orvex {

namespace {

// The final pass splits static batches at any change of LOD fade.
constexpr float kFinalLODFadeTolerance = 0.000001f;

int32_t LightBufferPropertyID() {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, "_LightBuffer");
    return id;
}

void BindLightBuffer(RenderTexture* lightBuffer, bool usingHDR) {
    ShaderLang::PropertySheet* global = ShaderLang::GetGlobalPropertySheet();
    if (global == nullptr)
        return;
    Texture* texture = lightBuffer;
    // The fallbacks equal the colours an unlit light buffer is cleared to, so a missing buffer
    // reads as one that no light has touched.
    if (texture == nullptr)
        texture = usingHDR ? GetBuiltinTextures().black : GetBuiltinTextures().white;
    global->SetTexture(LightBufferPropertyID(), texture);
}

ColorRGBAf ScaledAmbient(bool linear) {
    // Only the colour is scaled: an ambient red of 0.2 becomes about 0.709, while alpha passes
    // through.
    const ColorRGBAf ambient = GetPrePassAmbient(linear);
    return ColorRGBAf(ambient.r * kPrePassAmbientSHScale, ambient.g * kPrePassAmbientSHScale,
                      ambient.b * kPrePassAmbientSHScale, ambient.a);
}

bool DrawsSRGB(RenderTexture* mainTarget, bool usingHDR, bool linear) {
    // Conversion on write is wanted only for linear rendering into an LDR target. A null target
    // counts as one that accepts it.
    return !usingHDR && linear && (mainTarget == nullptr || mainTarget->GetSRGBReadWrite());
}

} // namespace

void ComputePrePassSH(const PrePassContext& context, int32_t objectIndex, bool probeLighting,
                      const ColorRGBAf& ambient, float sh[27]) {
    // Probes and ambient are both added to the array, so it has to start at zero; an object
    // without probe light then ends with ambient alone.
    std::fill(sh, sh + 27, 0.0f);
    const RenderObject& object = context.objects[static_cast<size_t>(objectIndex)];
    const LightProbes* probes = probeLighting ? GetLightProbesInUse() : nullptr;
    if (probes != nullptr)
        if (Renderer* lit = GetLightProbeLitRenderer(*object.node->renderer))
            AddInterpolatedLightProbes(*probes, *lit, object.node->worldAABB.m_Center, sh);
    // The constant band takes the first three floats, one for each colour channel. The other 24
    // carry direction, which ambient light does not have.
    sh[0] += ambient.r;
    sh[1] += ambient.g;
    sh[2] += ambient.b;
}

void RenderPrePassFinal(PrePassContext& context, RenderTexture* mainTarget, RenderTexture* lightBuffer,
                        bool usingHDR, bool linear) {
    GfxDevice& device = GetGfxDevice();
    // The target becomes active before the sRGB write and the clear, so that the clear lands in it
    // under the same conversion as the objects.
    RenderTexture::SetActive(mainTarget, 0, -1, 0);
    device.SetSRGBWrite(DrawsSRGB(mainTarget, usingHDR, linear));
    context.loop.GetCamera().Clear(true);
    BindLightBuffer(lightBuffer, usingHDR);
    // The keyword is global and outlives this camera, so an LDR camera has to switch it off rather
    // than leave it alone.
    static const int32_t hdrKeyword = ShaderKeywords::Create("HDR_LIGHT_PREPASS_ON");
    if (usingHDR)
        EnableGlobalKeyword(hdrKeyword);
    else
        DisableGlobalKeyword(hdrKeyword);
    // Probe use and ambient are the same for all objects, so they are worked out once before the
    // loop.
    const bool probeLighting = GetLightProbesInUse() != nullptr;
    const ColorRGBAf ambient = ScaledAmbient(linear);
    const LightmapSettings* lightmaps = GetLightmapSettings();
    PrePassRun run;
    const VertexChannelBindings* channels = nullptr;
    for (const int32_t index : context.order) {
        const RenderObject& object = context.objects[static_cast<size_t>(index)];
        if (object.material == nullptr || object.node == nullptr || object.node->renderer == nullptr)
            continue;
        const int32_t sub = GetPrePassSubShader(object);
        if (sub == -1)
            continue;
        const VisibleNode& node = *object.node;
        BaseRenderer& renderer = *node.renderer;
        // Here lightmap index and placement have to match as well, because SetupLightmaps sets
        // them for a whole batch and not for one object.
        run.Advance(context.batch, object, sub, kFinalLODFadeTolerance, true);
        ApplyPrePassObjectProperties(device, object, sub);
        const ShaderLang::SubShader& subShader =
            *object.shader->GetRuntimeShader()->subShaders[static_cast<size_t>(sub)];
        for (int32_t pass = 0; pass < subShader.passCount; ++pass) {
            if (subShader.passes[static_cast<size_t>(pass)]->GetLightMode() != ShaderLang::kPassPrePassFinal)
                continue;
            // Within a run the state set for its first two objects serves the rest.
            if (pass != run.passIndex || run.length <= 1) {
                // A change of pass flushes before the lightmaps, SH constants and pass below are
                // replaced, since the waiting objects still need the old ones. The length returns
                // to 0 so that the next object of the run sets its state too.
                if (pass != run.passIndex) {
                    context.batch.Flush();
                    run.length = 0;
                }
                SetupLightmaps(lightmaps, object.lightmapIndex, PrePassRun::LightmapScaleOffset(object), false);
                float sh[27];
                ComputePrePassSH(context, index, probeLighting, ambient, sh);
                SetSHConstants(sh);
                channels = object.material->SetPassWithShader(pass, object.shader, sub);
            }
            // Null channels mean the pass could not be set up, and the object is left out of the
            // batch for it.
            if (channels != nullptr)
                context.batch.Add(renderer, object.subsetIndex, channels, node.worldMatrix, node.transformType);
            run.passIndex = pass;
        }
    }
    // The last batch must draw before the sRGB write is switched off, or its colours would go out
    // unconverted.
    context.batch.Flush();
    device.SetSRGBWrite(false);
}

} // namespace Orvex
