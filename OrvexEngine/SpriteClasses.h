// OrvexEngine/SpriteClasses.h
// OrvexEngine.Sprite in the engine assembly, a sprite asset's rectangles, texture, border and pixels
// per unit, and the static OrvexEngine.Sprites.DataUtility, which maps a sprite onto texture
// coordinates for the canvas image code.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

class ManagedImage;

struct SpriteLayout : EngineObjectLayout {
    RectLayout GetRect();
    float GetPixelsPerUnit();
    // Null when the sprite has no texture.
    EngineObjectLayout* GetTexture();
    // Raises OrvexEngine.OrvexException for a sprite packed tightly into an atlas.
    RectLayout GetTextureRect();
    Vector4Layout GetBorder();
};

// A null or destroyed sprite raises System.NullReferenceException.
struct SpriteDataUtilityMembers {
    static Vector4Layout GetInnerUV(EngineObjectLayout* sprite);
    static Vector4Layout GetOuterUV(EngineObjectLayout* sprite);
    static Vector4Layout GetPadding(EngineObjectLayout* sprite);
    static void Internal_GetMinSize(EngineObjectLayout* sprite, Vector2Layout* output);
    // Starts from (0, 0), which Internal_GetMinSize fills.
    static Vector2Layout GetMinSize(EngineObjectLayout* sprite);
};

// After the texture classes.
void DefineSpriteClasses(ManagedImage& image);

} // namespace Orvex
