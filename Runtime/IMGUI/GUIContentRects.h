// Runtime/IMGUI/GUIContentRects.h
#pragma once
// Where a style places its image and text inside the padded content rectangle.
#include "Runtime/Core/Math/Rectf.h"

#include <cstdint>

namespace Orvex {

enum ImagePosition : int32_t { kImageLeft = 0, kImageAbove = 1, kImageOnly = 2, kTextOnly = 3 };

struct GUIContentRects {
    Rectf image;
    Rectf text;
    float contentWidth = 0.0f;
    float contentHeight = 0.0f;
};

// A TextAnchor's horizontal and vertical factors; out of range gives 0 and 0.
float GetAnchorHorizontalFactor(int32_t anchor);
float GetAnchorVerticalFactor(int32_t anchor);

// The image (iw x ih) shrinks to fit beside or above the text (tw x th); an image without both edges
// above 0 is no image.
GUIContentRects CalcContentRects(const Rectf& content, float imageWidth, float imageHeight, float textWidth,
                                 float textHeight, int32_t imagePosition, int32_t anchor, float offsetX,
                                 float offsetY);

} // namespace Orvex
