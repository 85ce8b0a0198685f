// Tools/ContentBuilder/RaceTrack/ImageEffectShaders.h
#pragma once
// The race cameras' effect shaders as the builder writes them: the motion blur's blend of a new
// frame over its accumulation, and the colour grading through the curves' lookup with its
// saturation, its depth variant and its selective replacement.
#include <string>

namespace Orvex {
class Shader;
}

namespace Game::RaceTrackShaders {

constexpr const char* kMotionBlurName = "Race/MotionBlur";
constexpr const char* kColorCorrectionName = "Race/ColorCorrectionCurvesSimple";
constexpr const char* kColorCorrectionDepthName = "Race/ColorCorrectionCurves";
constexpr const char* kColorCorrectionSelectiveName = "Race/ColorCorrectionSelective";

// The frame over the accumulation with the alpha "_AccumOrig", the accumulation's alpha kept.
const char* MotionBlurShaderText();
// Each channel through its row of "_RgbTex", then "_Saturation" between grey and the result.
std::string ColorCorrectionShaderText();
// Both sets of curves, "_RgbTex" near and "_RgbDepthTex" far, mixed by "_ZCurve" at the pixel's
// linear depth in the camera's depth texture; then "_Saturation".
std::string ColorCorrectionDepthShaderText();
// Colours near "selColor" become "targetColor".
std::string ColorCorrectionSelectiveShaderText();

// A shader parsed from the text; null, with a line on the console, when it does not parse.
Orvex::Shader* MakeShader(const std::string& text);

} // namespace Game::RaceTrackShaders
