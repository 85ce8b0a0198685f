// Assets/ui/UISpriteRect.h
#pragma once
// A sprite's rectangle in its atlas, in texels from the texture's top left corner.
#include "Assets/ui/UIRect.h"

namespace Game {

struct UISpriteRect {
    float x = 0, y = 0, width = 0, height = 0;
    // The frame's edge in texels, which a stretched sprite keeps at its size.
    float border = 0;

    // Texture coordinates have v up from the bottom row, the texels' rows go down from the top.
    UIRect UVIn(float textureWidth, float textureHeight) const {
        if (textureWidth <= 0 || textureHeight <= 0)
            return {};
        return {x / textureWidth, 1 - (y + height) / textureHeight, (x + width) / textureWidth,
                1 - y / textureHeight};
    }
};

} // namespace Game
