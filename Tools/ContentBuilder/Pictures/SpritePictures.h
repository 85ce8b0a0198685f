// Tools/ContentBuilder/Pictures/SpritePictures.h
#pragma once
// The pictures the builder draws for the sprites the screens name, by name: one flat style for
// every atlas (a dark edge, a flat fill, a lighter top and a shade below), so that a sprite that
// several atlases hold looks the same in each. A sprite with no picture here stays a flat cell.
#include "Tools/ContentBuilder/VectorPicture.h"

#include <span>
#include <string_view>

namespace Orvex {

// Null when the sprite is drawn as a flat cell of its atlas's colour.
const PictureCell* FindSpritePicture(std::string_view sprite);
// Every drawn sprite, each name once.
std::span<const PictureCell> AllSpritePictures();

// The pictures of their own textures: the title's artwork and logos and the track's thumbnails,
// by the texture's name; null for a name not drawn.
const PictureCell* FindTitlePicture(std::string_view name);
std::span<const PictureCell> TitlePictures();

} // namespace Orvex
