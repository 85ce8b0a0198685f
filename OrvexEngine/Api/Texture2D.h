// OrvexEngine/Api/Texture2D.h
#pragma once
// OrvexEngine.Texture2D for compiled game code: textures the game makes and paints, and the
// engine's white texture.
#include "OrvexEngine/Api/Texture.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

// OrvexEngine.TextureFormat, the formats a game makes textures in.
enum class TextureFormat : int32_t { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, RGB565 = 7 };
template <>
inline constexpr const char* kManagedName<TextureFormat> = "OrvexEngine.TextureFormat";

class Texture2D : public Texture {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "Texture2D";
    static Texture2D FromManagedReference(Orvex::ManagedObject* object) {
        return Texture2D(static_cast<Layout*>(object));
    }

    using Texture::Texture;

    // "new Texture2D(width, height)": readable ARGB32 with mip maps; a refused size raises.
    static Texture2D New(int32_t width, int32_t height) {
        Texture2D texture = Allocate();
        EngineFrame<"Texture2D", ".ctor", 2> frame;
        texture.Members().Construct(width, height);
        return texture;
    }
    static Texture2D New(int32_t width, int32_t height, TextureFormat format, bool mipmap, bool linear) {
        Texture2D texture = Allocate();
        EngineFrame<"Texture2D", ".ctor", 5> frame;
        texture.Members().ConstructWithFormat(width, height, static_cast<int32_t>(format), mipmap, linear);
        return texture;
    }
    static Texture2D whiteTexture() {
        EngineFrame<"Texture2D", "get_whiteTexture", 0> frame;
        return Texture2D(Orvex::Texture2DLayout::GetWhiteTexture());
    }

    void SetPixel(int32_t x, int32_t y, Orvex::ColorLayout color) const {
        EngineFrame<"Texture2D", "SetPixel", 3> frame;
        Members().SetPixel(x, y, color);
    }
    Orvex::ColorLayout GetPixelBilinear(float u, float v) const {
        EngineFrame<"Texture2D", "GetPixelBilinear", 2> frame;
        return Members().GetPixelBilinear(u, v);
    }
    void Apply(bool updateMipmaps, bool makeNoLongerReadable) const {
        EngineFrame<"Texture2D", "Apply", 2> frame;
        Members().Apply(updateMipmaps, makeNoLongerReadable);
    }
    void Apply() const {
        EngineFrame<"Texture2D", "Apply", 0> frame;
        Members().Apply(true, false);
    }

    // Rectangles (a Rect array) of the textures in this atlas, in their order; null when packing failed.
    Orvex::ManagedArray* PackTextures(Orvex::ManagedArray* textures, int32_t padding, int32_t maximumAtlasSize,
                                      bool makeNoLongerReadable) const {
        EngineFrame<"Texture2D", "PackTextures", 4> frame;
        return Members().PackTextures(textures, padding, maximumAtlasSize, makeNoLongerReadable);
    }

private:
    static Texture2D Allocate() {
        return Texture2D(static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<Texture2D>())));
    }
    Orvex::Texture2DLayout& Members() const { return MembersAs<Orvex::Texture2DLayout>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(
    Texture2D, DeclaredInstance<".ctor", void(int32_t, int32_t) const, Texture2D>(),
    DeclaredInstance<".ctor", void(int32_t, int32_t, TextureFormat, bool, bool) const, Texture2D>(),
    Getter<"get_whiteTexture">(&Texture2D::whiteTexture), Method<"SetPixel">(&Texture2D::SetPixel),
    Method<"GetPixelBilinear">(&Texture2D::GetPixelBilinear),
    Method<"Apply">(Pick<void(bool, bool) const>(&Texture2D::Apply)),
    Method<"Apply">(Pick<void() const>(&Texture2D::Apply)), Method<"PackTextures">(&Texture2D::PackTextures))
