// OrvexEngine/SpriteClasses.cpp
#include "OrvexEngine/SpriteClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/SpriteCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Lets scripts read a sprite's geometry, texture and atlas data through the engine's internal
// calls. Apart from GetMinSize, the accessors each keep a static binding, built from the call's
// full managed name on first use and reused afterwards. The type given to Get supplies the native
// signature, so it must agree with the name in the string. DefineSpriteClasses publishes the
// accessors as Sprite properties and static DataUtility methods, and needs the engine's object,
// rectangle, vector and texture classes in the image beforehand.
RectLayout SpriteLayout::GetRect() {
    static ManagedInternalCallBinding binding("OrvexEngine.Sprite::get_rect()");
    return binding.Get<SpriteCalls::get_rect>()(this);
}

float SpriteLayout::GetPixelsPerUnit() {
    static ManagedInternalCallBinding binding("OrvexEngine.Sprite::get_pixelsPerUnit()");
    return binding.Get<SpriteCalls::get_pixelsPerUnit>()(this);
}

EngineObjectLayout* SpriteLayout::GetTexture() {
    static ManagedInternalCallBinding binding("OrvexEngine.Sprite::get_texture()");
    return binding.Get<SpriteCalls::get_texture>()(this);
}

RectLayout SpriteLayout::GetTextureRect() {
    static ManagedInternalCallBinding binding("OrvexEngine.Sprite::get_textureRect()");
    return binding.Get<SpriteCalls::get_textureRect>()(this);
}

Vector4Layout SpriteLayout::GetBorder() {
    static ManagedInternalCallBinding binding("OrvexEngine.Sprite::get_border()");
    return binding.Get<SpriteCalls::get_border>()(this);
}

// Static in managed code, so the sprite is an explicit argument and the binding name lists its
// type, unlike the Sprite getters, whose names end in empty parentheses.
Vector4Layout SpriteDataUtilityMembers::GetInnerUV(EngineObjectLayout* sprite) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Sprites.DataUtility::GetInnerUV(OrvexEngine.Sprite)");
    return binding.Get<SpriteDataUtilityCalls::GetInnerUV>()(sprite);
}

Vector4Layout SpriteDataUtilityMembers::GetOuterUV(EngineObjectLayout* sprite) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Sprites.DataUtility::GetOuterUV(OrvexEngine.Sprite)");
    return binding.Get<SpriteDataUtilityCalls::GetOuterUV>()(sprite);
}

Vector4Layout SpriteDataUtilityMembers::GetPadding(EngineObjectLayout* sprite) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Sprites.DataUtility::GetPadding(OrvexEngine.Sprite)");
    return binding.Get<SpriteDataUtilityCalls::GetPadding>()(sprite);
}

// The result comes back through output, marked by the & in the binding name, so the caller must
// supply valid storage.
void SpriteDataUtilityMembers::Internal_GetMinSize(EngineObjectLayout* sprite, Vector2Layout* output) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Sprites.DataUtility::Internal_GetMinSize(OrvexEngine.Sprite,OrvexEngine.Vector2&)");
    binding.Get<SpriteDataUtilityCalls::Internal_GetMinSize>()(sprite, output);
}

Vector2Layout SpriteDataUtilityMembers::GetMinSize(EngineObjectLayout* sprite) {
    // Starts at zero, so the returned size is defined even if the call leaves it unwritten.
    Vector2Layout size{0.0f, 0.0f};
    Internal_GetMinSize(sprite, &size);
    return size;
}

void DefineSpriteClasses(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using S = SpriteLayout;
    // Looked up without a null check, so a missing class fails here and not at a script's first
    // use.
    const ManagedType* rect = image.FindClass(kNamespace, "Rect")->GetType();
    const ManagedType* vector4 = image.FindClass(kNamespace, "Vector4")->GetType();
    // Sprite is defined on the base object layout. SpriteLayout therefore cannot gain instance
    // fields unless this definition changes too, as their space would not be declared.
    ManagedClass& sprite = *DefineClass<EngineObjectLayout>(
        image, "Sprite", image.FindClass(kNamespace, "Object"), kPublicClass | kManagedTypeSealed);
    DefineManagedMethod<&S::GetRect>(sprite, "get_rect", kProperty, rect, {});
    DefineManagedMethod<&S::GetPixelsPerUnit>(sprite, "get_pixelsPerUnit", kProperty,
                                              GetCoreType(kCoreSingle), {});
    DefineManagedMethod<&S::GetTexture>(sprite, "get_texture", kProperty,
                                        image.FindClass(kNamespace, "Texture2D")->GetType(), {});
    DefineManagedMethod<&S::GetTextureRect>(sprite, "get_textureRect", kProperty, rect, {});
    DefineManagedMethod<&S::GetBorder>(sprite, "get_border", kProperty, vector4, {});

    // The private Internal_GetMinSize takes its result by reference, which the runtime's method
    // records do not describe: GetMinSize is defined, and calls it through its binding.
    using D = SpriteDataUtilityMembers;
    ManagedClass& utility = *image.DefineClass<ManagedObject>(
        "OrvexEngine.Sprites", "DataUtility", GetCoreClass(kCoreObject), kPublicClass | kManagedTypeSealed);
    // The sprite's managed type is the single parameter of all four utility methods, so Sprite has
    // to be defined before them.
    const ManagedType* self = sprite.GetType();
    DefineManagedMethod<&D::GetInnerUV>(utility, "GetInnerUV", kStaticMethod, vector4, {self});
    DefineManagedMethod<&D::GetOuterUV>(utility, "GetOuterUV", kStaticMethod, vector4, {self});
    DefineManagedMethod<&D::GetPadding>(utility, "GetPadding", kStaticMethod, vector4, {self});
    DefineManagedMethod<&D::GetMinSize>(utility, "GetMinSize", kStaticMethod,
                                        image.FindClass(kNamespace, "Vector2")->GetType(), {self});
}

} // namespace Orvex
