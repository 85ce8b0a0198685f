// Tools/ContentBuilder/Pictures/PictureStyle.h
#pragma once
// What the sprites' pictures share: the palette and the strokes every family draws with, so that
// an icon of the shop and one of the lobby are of one hand.
#include "Tools/ContentBuilder/VectorPicture.h"

#include <cstdint>
#include <span>

namespace Orvex::PictureStyle {

using Rgba = VectorPicture::Rgba;
using Point = VectorPicture::Point;

constexpr Rgba kInk{34, 40, 58, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kGold{246, 196, 48, 255};
constexpr Rgba kGoldDark{196, 132, 24, 255};
constexpr Rgba kGoldLight{255, 232, 140, 255};
constexpr Rgba kGreen{60, 190, 90, 255};
constexpr Rgba kRed{220, 50, 50, 255};
constexpr Rgba kBlue{60, 120, 220, 255};

// The colour darker or lighter by the factor (below 1 darker), its alpha kept.
Rgba Darker(Rgba colour, float factor);
Rgba Lighter(Rgba colour, float amount);

// A round badge: a dark rim, the fill and a light spot at its upper left.
void Badge(VectorPicture& picture, Point centre, float radius, Rgba fill);
// A rounded tile edged darker, the ground of a square icon.
void Tile(VectorPicture& picture, Point centre, Point halfSize, float corner, Rgba fill);
// A tile of square corners on whole texels, edged darker with a light band along its top: as flat as
// a tile can be drawn, for the icons whose texels the start-up downloads.
void SquareTile(VectorPicture& picture, Point centre, Point halfSize, Rgba fill);
// A five-pointed star.
void Star(VectorPicture& picture, Point centre, float outer, float inner, Rgba colour);
// A toy car from the side, facing right, as long as given, its wheels on the line at.y.
void ToyCar(VectorPicture& picture, Point at, float length, Rgba body);
// A gear of the teeth given round a hole.
void Gear(VectorPicture& picture, Point centre, float radius, int32_t teeth, Rgba colour, Rgba hole);

} // namespace Orvex::PictureStyle

namespace Orvex {
// The families of pictures, each in its own source.
std::span<const PictureCell> FramePictures();
std::span<const PictureCell> CurrencyPictures();
std::span<const PictureCell> MarkPictures();
std::span<const PictureCell> GradePictures();
std::span<const PictureCell> TrackTypePictures();
std::span<const PictureCell> CardPictures();
std::span<const PictureCell> RewardPictures();
std::span<const PictureCell> MissionPictures();
std::span<const PictureCell> RankPictures();
std::span<const PictureCell> GaragePictures();
std::span<const PictureCell> ResultPictures();
std::span<const PictureCell> ClanPictures();
std::span<const PictureCell> OptionPictures();
} // namespace Orvex
