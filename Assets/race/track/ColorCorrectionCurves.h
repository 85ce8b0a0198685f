// Assets/race/track/ColorCorrectionCurves.h
#pragma once
// The designers' colour grading of a scene camera: red, green and blue mapped through three curves
// baked into a 256 x 4 lookup, the saturation after them, and optionally a selective replacement
// of one colour; the depth-dependent variant adds a second set of curves weighed by a depth curve.
#include "Assets/race/track/PostEffectsBase.h"
#include "OrvexEngine/Api/AnimationCurve.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/Texture2D.h"

namespace Game {

enum class ColorCorrectionMode : int32_t { Simple = 0, Advanced = 1 };

struct ColorCorrectionCurves : PostEffectsBase {
    OrvexEngine::AnimationCurve redChannel;
    OrvexEngine::AnimationCurve greenChannel;
    OrvexEngine::AnimationCurve blueChannel;
    bool useDepthCorrection;
    OrvexEngine::AnimationCurve zCurve;
    OrvexEngine::AnimationCurve depthRedChannel;
    OrvexEngine::AnimationCurve depthGreenChannel;
    OrvexEngine::AnimationCurve depthBlueChannel;
    OrvexEngine::Material ccMaterial;
    OrvexEngine::Material ccDepthMaterial;
    OrvexEngine::Material selectiveCcMaterial;
    OrvexEngine::Texture2D rgbChannelTex;
    OrvexEngine::Texture2D rgbDepthChannelTex;
    OrvexEngine::Texture2D zCurveTex;
    float saturation;
    bool selectiveCc;
    Orvex::ColorLayout selectiveFromColor;
    Orvex::ColorLayout selectiveToColor;
    // A ColorCorrectionMode.
    int32_t mode;
    bool updateTextures;
    OrvexEngine::Shader colorCorrectionCurvesShader;
    OrvexEngine::Shader simpleColorCorrectionCurvesShader;
    OrvexEngine::Shader colorCorrectionSelectiveShader;
    bool updateTexturesOnStartup;

    void Construct();
    void Awake() {}
    void Start();
    bool CheckResources();
    void UpdateParameters();
    void UpdateTextures() { UpdateParameters(); }
    void OnRenderImage(OrvexEngine::RenderTexture source, OrvexEngine::RenderTexture destination);

private:
    bool NeedsDepth() const;
    OrvexEngine::Material DrawingMaterial() const;
};

} // namespace Game
