#include "Runtime/Graphics/TextureImageServices.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/BlitBitmap.h"

namespace Orvex {

PixelFormat TextureImageServices::GetBlitterFormat(int32_t textureFormat) {
    switch (textureFormat) {
    case kTexFormatAlpha8:
        return MakeGrayPixelFormat(0, 0xFF);
    case kTexFormatARGB4444:
        return MakePixelFormat(16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelInteger);
    case kTexFormatRGB24:
        return MakePixelFormat(24, 0x0000FF, 0x00FF00, 0xFF0000, 0, kPixelInteger);
    case kTexFormatRGBA32:
        return MakePixelFormat(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, kPixelInteger);
    case kTexFormatARGB32:
        return MakePixelFormat(32, 0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF, kPixelInteger);
    case kTexFormatRGBAFloat:
        return MakePixelFormat(128, 2, 4, 8, 1, kPixelFloat);
    case kTexFormatRGB565:
        return MakePixelFormat(16, 0xF800, 0x07E0, 0x001F, 0, kPixelInteger);
    case kTexFormatBGR24:
        return MakePixelFormat(24, 0xFF0000, 0x00FF00, 0x0000FF, 0, kPixelInteger);
    case kTexFormatRGBA4444:
        return MakePixelFormat(16, 0xF000, 0x0F00, 0x00F0, 0x000F, kPixelInteger);
    case kTexFormatBGRA32:
        return MakePixelFormat(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, kPixelInteger);
    case kTexFormatRGBAHalf:
        return MakePixelFormat(64, 1, 2, 4, 8, kPixelHalf);
    default:
        return PixelFormat();
    }
}

void TextureImageServices::Install() {
    static TextureImageServices services;
    InstallModuleInterface<GfxImageServices>(&services);
}

namespace {

Bitmap MakeBitmap(const GfxImageLayout& layout, const uint8_t* pixels) {
    return {layout.width, layout.height, layout.rowBytes, TextureImageServices::GetBlitterFormat(layout.format),
            const_cast<uint8_t*>(pixels)};
}

} // namespace

bool TextureImageServices::BlitImage(const GfxImageLayout& sourceLayout, const uint8_t* source,
                                     const GfxImageLayout& destinationLayout, uint8_t* destination) {
    const Bitmap from = MakeBitmap(sourceLayout, source);
    const Bitmap to = MakeBitmap(destinationLayout, destination);
    if (from.format.format == 0 || to.format.format == 0)
        return false;
    BlitBitmap(to, from, kBlitCopy);
    return true;
}

} // namespace Orvex
