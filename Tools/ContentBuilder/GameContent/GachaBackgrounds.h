// Tools/ContentBuilder/GameContent/GachaBackgrounds.h
#pragma once
#include <cstdint>
#include <string>

namespace Orvex {

// The gacha tabs' backgrounds the asset host serves, "gacha_bg_1.png" to "gacha_bg_4.png": each a
// banner drawn in its tab's own colour, the colour whole at its middle, which the game's gacha table
// names by address. False, with a line, when one cannot be written.
class GachaBackgrounds {
public:
    static constexpr int32_t kCount = 4;
    static constexpr int32_t kWidth = 180;
    static constexpr int32_t kHeight = 48;

    static bool Write(const std::string& folder);
    static std::string FileName(int32_t tab);
    // The tab's colour, red, green, blue and alpha.
    static uint32_t Colour(int32_t tab);
};

} // namespace Orvex
