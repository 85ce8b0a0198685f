// OrvexEngine/Api/Sprite.h
#pragma once
// OrvexEngine.Sprite for compiled game code: a sprite asset's rectangle, texture, used rectangle,
// border and pixels per unit; and OrvexEngine.Sprites.DataUtility, which maps a sprite onto texture
// coordinates.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/SpriteClasses.h"

namespace OrvexEngine {

class Sprite : public Object {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "Sprite";
    static Sprite FromManagedReference(Orvex::ManagedObject* object) {
        return Sprite(static_cast<Layout*>(object));
    }

    using Object::Object;

    Orvex::RectLayout rect() const {
        EngineFrame<"Sprite", "get_rect", 0> frame;
        return Members().GetRect();
    }
    float pixelsPerUnit() const {
        EngineFrame<"Sprite", "get_pixelsPerUnit", 0> frame;
        return Members().GetPixelsPerUnit();
    }
    Texture2D texture() const {
        EngineFrame<"Sprite", "get_texture", 0> frame;
        return Texture2D(Members().GetTexture());
    }
    // Raises OrvexException for a sprite packed tightly into an atlas.
    Orvex::RectLayout textureRect() const {
        EngineFrame<"Sprite", "get_textureRect", 0> frame;
        return Members().GetTextureRect();
    }
    // Left, bottom, right and top insets in pixels.
    Orvex::Vector4Layout border() const {
        EngineFrame<"Sprite", "get_border", 0> frame;
        return Members().GetBorder();
    }

private:
    Orvex::SpriteLayout& Members() const { return MembersAs<Orvex::SpriteLayout>(); }
};

// OrvexEngine.Sprites.DataUtility, as Sprites::DataUtility.
class SpritesDataUtility {
public:
    static constexpr const char* kClassName = "Sprites.DataUtility";
    using M = Orvex::SpriteDataUtilityMembers;

    // The whole sprite rectangle in its texture, inset by the border.
    static Orvex::Vector4Layout GetInnerUV(Sprite sprite) {
        EngineFrame<"Sprites.DataUtility", "GetInnerUV", 1> frame;
        return M::GetInnerUV(sprite.GetLayout());
    }
    // The used rectangle in its texture.
    static Orvex::Vector4Layout GetOuterUV(Sprite sprite) {
        EngineFrame<"Sprites.DataUtility", "GetOuterUV", 1> frame;
        return M::GetOuterUV(sprite.GetLayout());
    }
    // The trimmed margins left, below, right and above the used rectangle.
    static Orvex::Vector4Layout GetPadding(Sprite sprite) {
        EngineFrame<"Sprites.DataUtility", "GetPadding", 1> frame;
        return M::GetPadding(sprite.GetLayout());
    }
    static Orvex::Vector2Layout GetMinSize(Sprite sprite) {
        EngineFrame<"Sprites.DataUtility", "GetMinSize", 1> frame;
        return M::GetMinSize(sprite.GetLayout());
    }
};

namespace Sprites {
using DataUtility = SpritesDataUtility;
}

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Sprite, Getter<"get_rect">(&Sprite::rect),
                  Getter<"get_pixelsPerUnit">(&Sprite::pixelsPerUnit),
                  Getter<"get_texture">(&Sprite::texture), Getter<"get_textureRect">(&Sprite::textureRect),
                  Getter<"get_border">(&Sprite::border))
ORVEX_API_MEMBERS(SpritesDataUtility, Method<"GetInnerUV">(&SpritesDataUtility::GetInnerUV),
                  Method<"GetOuterUV">(&SpritesDataUtility::GetOuterUV),
                  Method<"GetPadding">(&SpritesDataUtility::GetPadding),
                  Method<"GetMinSize">(&SpritesDataUtility::GetMinSize))
