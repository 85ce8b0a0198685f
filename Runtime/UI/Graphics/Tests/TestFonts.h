// Runtime/UI/Graphics/Tests/TestFonts.h
#pragma once
// Fonts for the canvas texts' tests: DejaVu Sans rendered on demand through the font library, and
// glyphs made at one size. The font library and the atlases' largest size are set for the fonts'
// life; every font made is destroyed with the set.
#include "Runtime/Text/Font.h"
#include "OrvexEngine/Api/Font.h"

#include <cstdint>
#include <vector>

namespace OrvexEngine::UI {

class TestFonts {
public:
    TestFonts();
    ~TestFonts();
    TestFonts(const TestFonts&) = delete;
    TestFonts& operator=(const TestFonts&) = delete;

    Orvex::Font& MakeDynamicFont();
    // A to Z advance 10 with an 8-pixel-wide quad.
    Orvex::Font& MakeFixedFont(int32_t size);
    static Font FacadeOf(Orvex::Font& font);

private:
    Orvex::Font& NewFont(int32_t size);

    int32_t m_SavedMaxTextureSize;
    std::vector<Orvex::Object*> m_Made;
};

} // namespace OrvexEngine::UI
