// Assets/ui/UIRect.h
#pragma once
// An axis-aligned rectangle by its corners, the kit's unit of layout, clipping and atlas space.

namespace Game {

struct UIRect {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    // From a centre and a size, as panels give their clip region.
    static UIRect FromCenter(float x, float y, float width, float height) {
        return {x - width * 0.5f, y - height * 0.5f, x + width * 0.5f, y + height * 0.5f};
    }
    float Width() const { return maxX - minX; }
    float Height() const { return maxY - minY; }
    bool IsEmpty() const { return maxX <= minX || maxY <= minY; }
    UIRect Intersect(const UIRect& other) const {
        return {minX > other.minX ? minX : other.minX, minY > other.minY ? minY : other.minY,
                maxX < other.maxX ? maxX : other.maxX, maxY < other.maxY ? maxY : other.maxY};
    }
};

} // namespace Game
