/*
 * Grades the camera's image by blitting it through a material that looks its colours up in
 * textures baked from the curves. OnRenderImage drives it all: it checks the resources, bakes the
 * curves on the first supported frame after Start, sets up the material and blits, with a second
 * blit for the selective replacement. CheckResources has to come before baking or drawing because
 * it creates the textures and materials both use. The baked textures are kept between frames, so a
 * changed curve shows only once UpdateParameters runs again.
 */
#include "Assets/race/track/ColorCorrectionCurves.h"

#include "OrvexEngine/Api/Graphics.h"
#include "OrvexEngine/Api/Mathf.h"
#include "OrvexEngine/Api/Object.h"

namespace Game {
namespace {

constexpr int32_t kLookupWidth = 256;

OrvexEngine::Texture2D MakeLookup(int32_t rows) {
    const OrvexEngine::Texture2D lookup =
        OrvexEngine::Texture2D::New(kLookupWidth, rows, OrvexEngine::TextureFormat::ARGB32, false, true);
    lookup.hideFlags(OrvexEngine::HideFlags::DontSave);
    // Clamping keeps a lookup at either end of the curve from blending with the opposite end.
    lookup.wrapMode(OrvexEngine::TextureWrapMode::Clamp);
    return lookup;
}

bool IsSet(OrvexEngine::AnimationCurve curve) {
    return static_cast<Orvex::ManagedObject*>(curve) != nullptr;
}

// The curve at the level, kept in 0..1; a missing curve leaves its row black.
float LevelOf(OrvexEngine::AnimationCurve curve, float level) {
    return IsSet(curve) ? OrvexEngine::Mathf::Clamp(curve.Evaluate(level), 0.0f, 1.0f) : 0.0f;
}

void SetGrey(OrvexEngine::Texture2D lookup, int32_t x, int32_t row, float value) {
    lookup.SetPixel(x, row, {value, value, value, 1.0f});
}

} // namespace

void ColorCorrectionCurves::Construct() {
    PostEffectsBase::Construct();
    saturation = 1.0f;
    selectiveFromColor = {1.0f, 1.0f, 1.0f, 1.0f};
    selectiveToColor = {1.0f, 1.0f, 1.0f, 1.0f};
    updateTextures = true;
    updateTexturesOnStartup = true;
}

void ColorCorrectionCurves::Start() {
    CheckResources();
    updateTexturesOnStartup = true;
}

// The depth variant reads the camera's depth texture.
bool ColorCorrectionCurves::NeedsDepth() const {
    return mode == int32_t(ColorCorrectionMode::Advanced) || useDepthCorrection;
}

bool ColorCorrectionCurves::CheckResources() {
    // This comes first because it sets isSupported back to true, which the shader checks below may
    // clear again. Only the Advanced mode asks for depth here; useDepthCorrection asks in
    // OnRenderImage.
    CheckSupport(mode == int32_t(ColorCorrectionMode::Advanced));
    ccMaterial = CheckShaderAndCreateMaterial(simpleColorCorrectionCurvesShader, ccMaterial);
    // Only the variant that reads depth needs its shader: a camera without depth does without it.
    if (NeedsDepth())
        ccDepthMaterial = CheckShaderAndCreateMaterial(colorCorrectionCurvesShader, ccDepthMaterial);
    selectiveCcMaterial = CheckShaderAndCreateMaterial(colorCorrectionSelectiveShader, selectiveCcMaterial);
    if (!rgbChannelTex)
        rgbChannelTex = MakeLookup(4);
    if (!rgbDepthChannelTex)
        rgbDepthChannelTex = MakeLookup(4);
    if (!zCurveTex)
        zCurveTex = MakeLookup(1);
    if (!isSupported)
        ReportAutoDisable();
    return isSupported;
}

void ColorCorrectionCurves::UpdateParameters() {
    CheckResources();
    // The three colour curves are required, and without one of them the textures keep their
    // contents. The depth curves may be missing and then bake as black.
    if (!IsSet(redChannel) || !IsSet(greenChannel) || !IsSet(blueChannel))
        return;
    // The 256 levels 0/255 to 255/255, one a column.
    for (int32_t x = 0; x < kLookupWidth; ++x) {
        const float i = float(x) / 255.0f;
        // Rows 0, 1 and 2 hold red, green and blue, and the fourth row is not written. Column 51,
        // for example, holds the curves at 51/255 = 0.2.
        SetGrey(rgbChannelTex, x, 0, LevelOf(redChannel, i));
        SetGrey(rgbChannelTex, x, 1, LevelOf(greenChannel, i));
        SetGrey(rgbChannelTex, x, 2, LevelOf(blueChannel, i));
        SetGrey(zCurveTex, x, 0, LevelOf(zCurve, i));
        SetGrey(rgbDepthChannelTex, x, 0, LevelOf(depthRedChannel, i));
        SetGrey(rgbDepthChannelTex, x, 1, LevelOf(depthGreenChannel, i));
        SetGrey(rgbDepthChannelTex, x, 2, LevelOf(depthBlueChannel, i));
    }
    // SetPixel changes only the copy in main memory; Apply uploads it for the shaders to read.
    rgbChannelTex.Apply();
    rgbDepthChannelTex.Apply();
    zCurveTex.Apply();
}

OrvexEngine::Material ColorCorrectionCurves::DrawingMaterial() const {
    // useDepthCorrection alone picks the material, whatever the mode; NeedsDepth covers that flag
    // too, so CheckResources has tried to create the depth material by now.
    if (!useDepthCorrection) {
        ccMaterial.SetTexture("_RgbTex", rgbChannelTex);
        return ccMaterial;
    }
    ccDepthMaterial.SetTexture("_RgbTex", rgbChannelTex);
    ccDepthMaterial.SetTexture("_ZCurve", zCurveTex);
    ccDepthMaterial.SetTexture("_RgbDepthTex", rgbDepthChannelTex);
    return ccDepthMaterial;
}

void ColorCorrectionCurves::OnRenderImage(OrvexEngine::RenderTexture source, OrvexEngine::RenderTexture destination) {
    if (!CheckResources()) {
        // The image still has to reach the destination, so an unsupported effect copies it
        // unchanged.
        OrvexEngine::Graphics::Blit(source, destination);
        return;
    }
    if (updateTexturesOnStartup) {
        UpdateParameters();
        updateTexturesOnStartup = false;
    }
    if (useDepthCorrection)
        AskForDepthTexture();
    // The selective pass reads the graded image, so grading then goes to a temporary texture
    // instead of the destination.
    const OrvexEngine::RenderTexture target =
        selectiveCc ? OrvexEngine::RenderTexture::GetTemporary(source.width(), source.height()) : destination;
    const OrvexEngine::Material grading = DrawingMaterial();
    grading.SetFloat("_Saturation", saturation);
    OrvexEngine::Graphics::Blit(source, target, grading);
    if (selectiveCc) {
        selectiveCcMaterial.SetColor("selColor", selectiveFromColor);
        selectiveCcMaterial.SetColor("targetColor", selectiveToColor);
        OrvexEngine::Graphics::Blit(target, destination, selectiveCcMaterial);
        // Released only after the blit that reads it.
        OrvexEngine::RenderTexture::ReleaseTemporary(target);
    }
}

} // namespace Game
