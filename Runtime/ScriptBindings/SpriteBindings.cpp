// Runtime/ScriptBindings/SpriteBindings.cpp
#include "Runtime/ScriptBindings/SpriteBindings.h"

#include "OrvexEngine/Interop/SpriteCalls.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

namespace Orvex {
namespace {

// A null or destroyed sprite raises the empty-message System.NullReferenceException.
const Sprite& RequireSprite(EngineObjectLayout* sprite) {
    // The class check comes before the cast, which by itself would accept an object of another
    // class. The getters below all reach their sprite through here, so none of them tests for null
    // again.
    return *static_cast<const Sprite*>(
        SelfCheck<Sprite::kClassID, SelfCheckFailure::kRaise>(AsScripting(sprite)));
}

// Copies by field into the struct the script side receives, so the native rectangle's memory
// layout does not matter to scripts.
RectLayout ToRect(const Rectf& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

Vector4Layout ToVector4(const Vector4f& v) {
    return {v.x, v.y, v.z, v.w};
}

RectLayout Sprite_get_rect(EngineObjectLayout* self) {
    return ToRect(RequireSprite(self).GetRect());
}

// Scripts say pixels per unit where the native getter says pixels to units; the number is passed
// on as it is, with no inversion.
float Sprite_get_pixelsPerUnit(EngineObjectLayout* self) {
    return RequireSprite(self).GetPixelsToUnits();
}

EngineObjectLayout* Sprite_get_texture(EngineObjectLayout* self) {
    return ScriptBindingConversions::WrapperOf(RequireSprite(self).ResolveTexture());
}

// Only a rectangle-packed (or unpacked) sprite's used rectangle is a rectangle of its texture.
RectLayout Sprite_get_textureRect(EngineObjectLayout* self) {
    // A reference into the sprite's own render data, so nothing is copied except the rectangle
    // returned at the end.
    const SpriteRenderData& data = RequireSprite(self).GetRenderData();
    // Keeps just the two packing bits, so other settings cannot disturb the comparison below.
    const uint32_t packing =
        data.settingsRaw & (SpriteRenderData::kPacked | SpriteRenderData::kRectanglePacked);
    // Equal to kPacked means packed without the rectangle bit, and this raises. Both bits set, or
    // neither, gives another value and goes on to the rectangle.
    if (packing == SpriteRenderData::kPacked)
        RaiseOrvexException("Sprite is not rectangle-packed. TextureRect is invalid.");
    return ToRect(data.textureRect);
}

Vector4Layout Sprite_get_border(EngineObjectLayout* self) {
    return ToVector4(RequireSprite(self).GetBorder());
}

// The DataUtility calls take the sprite as an ordinary argument, yet a null or destroyed one
// raises just as a bad self does for the Sprite getters.
Vector4Layout DataUtility_GetInnerUV(EngineObjectLayout* sprite) {
    return ToVector4(RequireSprite(sprite).GetInnerUV());
}

Vector4Layout DataUtility_GetOuterUV(EngineObjectLayout* sprite) {
    return ToVector4(RequireSprite(sprite).GetOuterUV());
}

Vector4Layout DataUtility_GetPadding(EngineObjectLayout* sprite) {
    return ToVector4(RequireSprite(sprite).GetPadding());
}

// The result goes out through the pointer instead of the return value. The sprite is checked
// first, so a call that raises leaves the output untouched.
void DataUtility_Internal_GetMinSize(EngineObjectLayout* sprite, Vector2Layout* output) {
    const Vector2f size = RequireSprite(sprite).GetMinSize();
    *output = {size.x, size.y};
}

void RegisterSpriteInternalCalls() {
    using C = SpriteCalls;
    RegisterInternalCall<C::get_rect>("OrvexEngine.Sprite::get_rect", &Sprite_get_rect);
    RegisterInternalCall<C::get_pixelsPerUnit>("OrvexEngine.Sprite::get_pixelsPerUnit",
                                               &Sprite_get_pixelsPerUnit);
    RegisterInternalCall<C::get_texture>("OrvexEngine.Sprite::get_texture", &Sprite_get_texture);
    RegisterInternalCall<C::get_textureRect>("OrvexEngine.Sprite::get_textureRect", &Sprite_get_textureRect);
    RegisterInternalCall<C::get_border>("OrvexEngine.Sprite::get_border", &Sprite_get_border);
}

// These calls belong to a script class of their own, so they are registered apart from Sprite's.
void RegisterDataUtilityInternalCalls() {
    using C = SpriteDataUtilityCalls;
    RegisterInternalCall<C::GetInnerUV>("OrvexEngine.Sprites.DataUtility::GetInnerUV",
                                        &DataUtility_GetInnerUV);
    RegisterInternalCall<C::GetOuterUV>("OrvexEngine.Sprites.DataUtility::GetOuterUV",
                                        &DataUtility_GetOuterUV);
    RegisterInternalCall<C::GetPadding>("OrvexEngine.Sprites.DataUtility::GetPadding",
                                        &DataUtility_GetPadding);
    RegisterInternalCall<C::Internal_GetMinSize>("OrvexEngine.Sprites.DataUtility::Internal_GetMinSize",
                                                 &DataUtility_Internal_GetMinSize);
}

} // namespace

// The keys leave out the leading OrvexEngine but keep any inner namespace: calls named
// OrvexEngine.Sprites.DataUtility::... belong to the key Sprites.DataUtility.
void InstallSpriteInternalCalls() {
    SetInternalCallClassRegistration("Sprite", &RegisterSpriteInternalCalls);
    SetInternalCallClassRegistration("Sprites.DataUtility", &RegisterDataUtilityInternalCalls);
}

} // namespace Orvex
