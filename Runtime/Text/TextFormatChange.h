// Runtime/Text/TextFormatChange.h
#pragma once
// One rich-text tag found in a text: where it starts, how many characters it takes and what it
// changes. The tag's characters stay in the text; layout and the atlas skip them.
#include "Runtime/Core/Math/ColorRGBA32.h"

#include <cstdint>

namespace Orvex {

enum TextFormatFlags : int32_t {
    kFormatBold = 1,
    kFormatItalic = 2,
    kFormatColor = 4,
    kFormatSize = 8,
    kFormatMaterial = 16,
    kFormatQuad = 32,
    kFormatClosing = 0x8000,
};

struct TextFormatChange {
    int32_t start = 0;
    int32_t length = 0;
    ColorRGBA32 color{0xFFFFFFFFu};
    int32_t size = 0;
    int32_t material = 0;
    float quadX = 0.0f;
    float quadY = 0.0f;
    float quadWidth = 1.0f;
    float quadHeight = 1.0f;
    int32_t flags = 0;

    bool IsClosing() const { return (flags & kFormatClosing) != 0; }
};

} // namespace Orvex
