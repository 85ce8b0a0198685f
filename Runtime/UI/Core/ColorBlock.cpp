// Runtime/UI/Core/ColorBlock.cpp
#include "Runtime/UI/Core/ColorBlock.h"

namespace OrvexEngine::UI {
namespace {

// Builds the default block of state colours and compares two blocks. The defaults are written as
// byte values and divided by 255 into stored floats, so 200 becomes about 0.784 and 128 about
// 0.502. Equality is exact on the floats.
Orvex::ColorLayout FromBytes(float red, float green, float blue, float alpha) {
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
}

// There is no tolerance: colours that differ only by rounding are unequal, and a NaN component
// makes a colour unequal even to itself.
bool SameColor(Orvex::ColorLayout lhs, Orvex::ColorLayout rhs) {
    return lhs.r == rhs.r && lhs.g == rhs.g && lhs.b == rhs.b && lhs.a == rhs.a;
}

} // namespace

bool ColorBlock::operator==(const ColorBlock& other) const {
    return SameColor(m_NormalColor, other.m_NormalColor) && SameColor(m_HighlightedColor, other.m_HighlightedColor) &&
           SameColor(m_PressedColor, other.m_PressedColor) && SameColor(m_DisabledColor, other.m_DisabledColor) &&
           m_ColorMultiplier == other.m_ColorMultiplier && m_FadeDuration == other.m_FadeDuration;
}

ColorBlock ColorBlock::defaultColorBlock() {
    // Every member starts at zero here, so each one has to be assigned below to become visible and
    // fade.
    ColorBlock block;
    block.m_NormalColor = FromBytes(255, 255, 255, 255);
    block.m_HighlightedColor = FromBytes(245, 245, 245, 255);
    block.m_PressedColor = FromBytes(200, 200, 200, 255);
    block.m_DisabledColor = FromBytes(200, 200, 200, 128);
    block.m_ColorMultiplier = 1.0f;
    block.m_FadeDuration = 0.1f;
    return block;
}

} // namespace OrvexEngine::UI
