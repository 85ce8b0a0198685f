// Tools/ContentBuilder/GameContent/GachaBackgrounds.cpp
#include "Tools/ContentBuilder/GameContent/GachaBackgrounds.h"

#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/ImageEncoding.h"
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

#include <cmath>
#include <vector>

namespace Orvex {

namespace {

using namespace PictureStyle;

constexpr int32_t kFormatRGBA32 = 4;
// Coupon, clover, the lucky-point tab and the event tab: colours apart, so a test tells them apart.
constexpr uint32_t kTabColours[GachaBackgrounds::kCount] = {0xC03030FF, 0x30A040FF, 0x3050C0FF, 0xD0A020FF};
constexpr int32_t kRays = 12;
constexpr float kPi = 3.14159265f;

// The tab's banner: its colour inside a deeper edge, light rays from a draw's capsule in its middle,
// gold stars at its sides and a shine along its top.
void PaintBanner(VectorPicture& picture, Rgba tab) {
    const float width = static_cast<float>(GachaBackgrounds::kWidth), height = static_cast<float>(GachaBackgrounds::kHeight);
    const Point middle{width / 2, height / 2};
    picture.Box(middle, {width / 2, height / 2}, 0, Darker(tab, 0.6f));
    picture.Box(middle, {width / 2 - 3, height / 2 - 3}, 4, tab);
    for (int32_t ray = 0; ray < kRays; ray += 2) {
        const float from = 2 * kPi * static_cast<float>(ray) / kRays, to = 2 * kPi * static_cast<float>(ray + 1) / kRays;
        picture.Polygon({middle,
                         {middle.x + width * std::cos(from), middle.y + width * std::sin(from)},
                         {middle.x + width * std::cos(to), middle.y + width * std::sin(to)}},
                        Lighter(tab, 0.18f));
    }
    // The rays stop at the edge, which is laid again over them.
    for (const float y : {1.5f, height - 1.5f})
        picture.Box({middle.x, y}, {width / 2, 1.5f}, 0, Darker(tab, 0.6f));
    for (const float x : {1.5f, width - 1.5f})
        picture.Box({x, middle.y}, {1.5f, height / 2}, 0, Darker(tab, 0.6f));
    picture.Box({middle.x, height - 6}, {width / 2 - 10, 1.5f}, 1.5f, Lighter(tab, 0.35f));
    // A capsule of the draw standing in the middle, its white lid over a half of the tab's colour,
    // which holds the picture's middle.
    const Point seam{middle.x, middle.y + 4};
    picture.Box(seam, {15, 18}, 13, Darker(tab, 0.6f));
    picture.Box({seam.x, seam.y + 8}, {13, 8}, 8, kWhite);
    picture.Box({seam.x, seam.y + 3}, {13, 3}, 0, kWhite);
    picture.Box({seam.x, seam.y - 8}, {13, 8}, 8, tab);
    picture.Box({seam.x, seam.y - 3}, {13, 3}, 0, tab);
    picture.Box(seam, {13, 0.75f}, 0, Darker(tab, 0.6f));
    picture.Disc({seam.x + 6, seam.y - 7}, 2.5f, Lighter(tab, 0.5f));
    for (const Point star : {Point{22, 16}, {44, 32}, {width - 22, 16}, {width - 44, 32}}) {
        Star(picture, star, 8.5f, 3.7f, kWhite);
        Star(picture, star, 6.5f, 2.8f, kGold);
    }
}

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
        VectorPicture banner(kWidth, kHeight);
        PaintBanner(banner, {static_cast<uint8_t>(colour >> 24), static_cast<uint8_t>(colour >> 16),
                             static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)});
        // The picture's rows run up from its bottom, as the encoder takes them.
        std::vector<uint8_t> texels;
        texels.reserve(static_cast<size_t>(kWidth) * kHeight * 4);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                const VectorPicture::Rgba texel = banner.At(x, y);
                texels.insert(texels.end(), texel.begin(), texel.end());
            }
        const std::string path = AppendPathName(folder, FileName(tab));
        if (!EncodeImageToPNGFile(Images::ImageView(kWidth, kHeight, kWidth * 4, kFormatRGBA32, texels.data()), path)) {
            PrintfConsole("%s cannot be written\n", path.c_str());
            return false;
        }
    }
    return true;
}

} // namespace Orvex
