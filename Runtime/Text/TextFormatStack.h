// Runtime/Text/TextFormatStack.h
#pragma once
// The formats in force while a text is walked: an opening tag pushes a changed copy of the top,
// a closing tag pops it. The base entry is never popped.
#include "Runtime/Camera/Rectf.h"
#include "Runtime/Core/Math/ColorRGBA32.h"

#include <cstdint>
#include <vector>

namespace Orvex {

struct TextFormatChange;

class TextFormatStack {
public:
    struct Format {
        int32_t style = 0;
        ColorRGBA32 color{0xFFFFFFFFu};
        int32_t size = 0;
        int32_t material = 0;
        Rectf imageRect{0.0f, 0.0f, 1.0f, 1.0f};
    };

    TextFormatStack(ColorRGBA32 color, int32_t size, int32_t style);

    void Apply(const TextFormatChange& change);
    const Format& Top() const { return m_Formats.back(); }

private:
    std::vector<Format> m_Formats;
};

} // namespace Orvex
