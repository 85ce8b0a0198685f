// Tools/ContentBuilder/GameContent/GachaBackgrounds.cpp
#include "Tools/ContentBuilder/GameContent/GachaBackgrounds.h"

#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/ImageEncoding.h"

#include <vector>

namespace Orvex {

namespace {

constexpr int32_t kFormatRGBA32 = 4;
// Coupon, clover, the lucky-point tab and the event tab: colours apart, so a test tells them apart.
constexpr uint32_t kTabColours[GachaBackgrounds::kCount] = {0xC03030FF, 0x30A040FF, 0x3050C0FF, 0xD0A020FF};

} // namespace

std::string GachaBackgrounds::FileName(int32_t tab) {
    return "gacha_bg_" + std::to_string(tab) + ".png";
}

uint32_t GachaBackgrounds::Colour(int32_t tab) {
    return kTabColours[tab - 1];
}

bool GachaBackgrounds::Write(const std::string& folder) {
    for (int32_t tab = 1; tab <= kCount; ++tab) {
        const uint32_t colour = Colour(tab);
        std::vector<uint8_t> texels(static_cast<size_t>(kWidth) * kHeight * 4);
        for (size_t at = 0; at < texels.size(); at += 4)
            for (int32_t channel = 0; channel < 4; ++channel)
                texels[at + channel] = static_cast<uint8_t>(colour >> (24 - 8 * channel));
        const std::string path = AppendPathName(folder, FileName(tab));
        if (!EncodeImageToPNGFile(Images::ImageView(kWidth, kHeight, kWidth * 4, kFormatRGBA32, texels.data()), path)) {
            PrintfConsole("%s cannot be written\n", path.c_str());
            return false;
        }
    }
    return true;
}

} // namespace Orvex
