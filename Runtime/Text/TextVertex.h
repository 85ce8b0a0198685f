// Runtime/Text/TextVertex.h
#pragma once
// One vertex of laid-out text, in the layout scripts read it as UIVertex: the layout writes the
// position, colour and first texture coordinate; the rest keep what the caller filled in.
#include "Runtime/Core/Math/ColorRGBA32.h"

namespace Orvex {

struct TextVertex {
    float position[3] = {0.0f, 0.0f, 0.0f};
    float normal[3] = {0.0f, 0.0f, -1.0f};
    ColorRGBA32 color{0xFFFFFFFFu};
    float uv0[2] = {0.0f, 0.0f};
    float uv1[2] = {0.0f, 0.0f};
    float tangent[4] = {1.0f, 0.0f, 0.0f, -1.0f};
};
static_assert(sizeof(TextVertex) == 60, "scripts read text vertices as 60-byte records");

} // namespace Orvex
