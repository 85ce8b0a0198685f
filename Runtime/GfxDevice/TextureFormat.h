// Runtime/GfxDevice/TextureFormat.h
#pragma once
// The texture format codes, as asset files store them and the device receives them, with what
// every user derives from a code: bytes per pixel, compression, block and smallest mip edges, and
// the byte sizes of one image and of a mip chain. Both the texture area and the device back ends
// read this one table.
#include <cstdint>

namespace Orvex {

enum TextureFormat : int32_t {
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatRGBAFloat = 6,
    kTexFormatRGB565 = 7,
    kTexFormatBGR24 = 8,
    kTexFormatAlphaLum16 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatRGBA4444 = 13,
    kTexFormatBGRA32 = 14,
    kTexFormatRGBAHalf = 17,
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC_RGB4 = 34,
    kTexFormatATC_RGB4 = 35,
    kTexFormatATC_RGBA8 = 36,
    kTexFormatATF_RGB_DXT1 = 38,
    kTexFormatATF_RGBA_JPG = 39,
    kTexFormatATF_RGB_JPG = 40,
    kTexFormatEAC_R = 41,
    kTexFormatEAC_R_SIGNED = 42,
    kTexFormatEAC_RG = 43,
    kTexFormatEAC_RG_SIGNED = 44,
    kTexFormatETC2_RGB = 45,
    kTexFormatETC2_RGBA1 = 46,
    kTexFormatETC2_RGBA8 = 47,
    kTexFormatASTC_RGB_4x4 = 48,
    kTexFormatASTC_RGB_12x12 = 53,
    kTexFormatASTC_RGBA_4x4 = 54,
    kTexFormatASTC_RGBA_12x12 = 59,
    kTexFormatCount = 60,
};

// 0 for compressed and unlisted codes.
int32_t GetBytesPerPixel(int32_t format);
int32_t GetRowBytes(int32_t width, int32_t format);
// Spare bytes owning image buffers keep behind their pixels: the widest pixel.
constexpr int32_t GetImagePaddingBytes() { return 16; }
bool IsCompressedTextureFormat(int32_t format);
bool IsValidTextureFormat(int32_t format);
// The edge sizes are raised to a multiple of before upload: 4 for 4 x 4 block formats, else 1.
int32_t GetTextureFormatBlockSize(int32_t format);
// The smallest edge a mip level of the format is given when sized or decoded on the CPU.
int32_t GetMinimumMipSize(int32_t format);
bool IsDepthRenderTextureFormat(int32_t format);
// Render textures of these lose filtering where the device cannot filter half floats.
bool IsHalfOrDepthRenderTextureFormat(int32_t format);

// Bytes of one image (one face of one level).
int64_t CalculateImageSize(int32_t width, int32_t height, int32_t format);
// As above, with 24-bit formats held in four bytes a pixel.
int64_t CalculateImageSizeAs32Bit(int32_t width, int32_t height, int32_t format);
// Levels of a full chain: 0 when every edge is 0.
int32_t CalculateMipMapCount3D(int32_t width, int32_t height, int32_t depth);
// Bytes of the first mipCount levels of a 2D chain.
int64_t CalculateMipMapsSize(int32_t width, int32_t height, int32_t format, int32_t mipCount);
int64_t CalculateImageMipMapSize(int32_t width, int32_t height, int32_t format);

} // namespace Orvex
