#include "Runtime/Graphics/TextureImageServices.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/BlitBitmap.h"
#include "Runtime/Graphics/DxtDecoding.h"
#include "Runtime/Graphics/Etc2Decoder.h"
#include "Runtime/Graphics/PvrtcDecoder.h"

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

using BlockDecodeFunction = bool (*)(int32_t format, int32_t width, int32_t height, const uint8_t* source,
                                     int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination);

struct BlockDecoder {
    int32_t format;
    BlockDecodeFunction decode;
};

// The interface passes no source length: a level holds what its size says.
bool DecodePvrtcLevel(int32_t format, int32_t width, int32_t height, const uint8_t* source, int32_t destinationWidth,
                      int32_t destinationHeight, uint8_t* destination) {
    const size_t bytes = static_cast<size_t>(CalculateImageSize(width, height, format));
    return DecodePvrtcImage(format, width, height, source, bytes, destinationWidth, destinationHeight, destination);
}

// A level's size counts bits a pixel, which for an edge that is no multiple of 4 is less than its
// whole blocks: such a level is refused rather than read past its end.
bool DecodeEtc2Level(int32_t format, int32_t width, int32_t height, const uint8_t* source, int32_t destinationWidth,
                     int32_t destinationHeight, uint8_t* destination) {
    const size_t bytes = static_cast<size_t>(CalculateImageSize(width, height, format));
    return DecodeEtc2Image(format, width, height, source, bytes, destinationWidth, destinationHeight, destination);
}

// The formats the software decoder takes, each with its decoder; a new decoder is one more entry.
// DXT1 is not among them: asked for it, the decoder answers false as for any format it lacks.
const BlockDecoder kBlockDecoders[] = {
    {kTexFormatDXT3, DecompressDXTBlocks},
    {kTexFormatDXT5, DecompressDXTBlocks},
    {kTexFormatPVRTC_RGB2, DecodePvrtcLevel},
    {kTexFormatPVRTC_RGBA2, DecodePvrtcLevel},
    {kTexFormatPVRTC_RGB4, DecodePvrtcLevel},
    {kTexFormatPVRTC_RGBA4, DecodePvrtcLevel},
    {kTexFormatETC2_RGB, DecodeEtc2Level},
    {kTexFormatETC2_RGBA1, DecodeEtc2Level},
    {kTexFormatETC2_RGBA8, DecodeEtc2Level},
};

} // namespace

bool TextureImageServices::DecompressTextureBlocks(int32_t format, int32_t width, int32_t height, const uint8_t* source,
                                                   int32_t destinationWidth, int32_t destinationHeight,
                                                   uint8_t* destination) {
    for (const BlockDecoder& decoder : kBlockDecoders)
        if (decoder.format == format)
            return decoder.decode(format, width, height, source, destinationWidth, destinationHeight, destination);
    return false;
}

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
