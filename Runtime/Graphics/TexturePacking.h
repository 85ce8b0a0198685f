// Runtime/Graphics/TexturePacking.h
#pragma once
// Packing textures into one atlas texture: a rectangle tree places the largest first, shrinking
// every texture by a quarter when they do not fit the largest atlas allowed; DXT1 and DXT5 inputs
// of one mip setting go in as blocks, without decoding.
#include "Runtime/Core/Math/Rectf.h"

#include <cstdint>

namespace Orvex {

class Texture2D;

// The unique textures into the atlas, resized to fit them (resize flags as Texture2D's creation
// flags); each texture's rectangle in the atlas's 0 to 1 units. False, with the atlas untouched,
// when no size fits after 100 shrinking attempts or the atlas refuses the size.
bool PackTexturesIntoAtlas(Texture2D& atlas, int32_t maxSize, int32_t count, Texture2D* const* textures,
                           Rectf* rects, int32_t padding, uint32_t resizeFlags);

} // namespace Orvex
