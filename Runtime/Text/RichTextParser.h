// Runtime/Text/RichTextParser.h
#pragma once
// Finds the markup tags of a UTF-16 text (b, i, color, size, material, quad) as format changes.
// A text whose tags do not nest properly keeps none: every tag then shows as plain text.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Text/TextFormatChange.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class RichTextParser {
public:
    // A size or material tag's value is capped here, so player text cannot overflow or grow the
    // atlas without bound.
    static constexpr int32_t kLargestTagValue = 1000;

    static std::vector<TextFormatChange> Parse(const uint16_t* text, int32_t count);
    // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or one of the listed names; anything else is white.
    static ColorRGBA32 ParseColor(const std::string& value);
    // The leading decimal digits, saturating at kLargestTagValue; 0 without digits.
    static int32_t ParseTagInteger(const std::string& value);
};

} // namespace Orvex
