// Runtime/IMGUI/GUIContent.h
#pragma once
// What a control shows: a text, an image and a tooltip, which plays no part in drawing.
#include <cstdint>
#include <vector>

namespace Orvex {

struct GUIContent {
    // UTF-16.
    std::vector<uint16_t> text;
    std::vector<uint16_t> tooltip;
    // A texture's instance ID, 0 for none.
    int32_t image = 0;
};

} // namespace Orvex
