/*
 * Picks the form in which OpenGL ES receives each engine format code, then sends mip levels or
 * single rectangles in that form. The constructor validates the code and settles the choice once
 * in m_Upload; the uploads read it to pass the caller's data straight on, or to run it through
 * Convert or, for whole levels, Decompress. Those two write into one scratch buffer, so each level
 * has to reach GL before the next is prepared. The once-per-frame finish is independent of any
 * instance: its flag belongs to the file, FinishBeforeUpload sets it and EndFrame has to clear it.
 */
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxImageServices.h"
#include "Runtime/GfxDevice/TextureFormat.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

// GL enumerants of the extensions, by value, as the ES headers do not all name them.
constexpr uint32_t kGLBGRA = 0x80E1;
constexpr uint32_t kGLHalfFloatOES = 0x8D61;
constexpr uint32_t kGLSRGB = 0x8C40;
constexpr uint32_t kGLSRGBAlpha = 0x8C42;
constexpr uint32_t kGLCompressedDXT1 = 0x83F0;
constexpr uint32_t kGLCompressedDXT3 = 0x83F2;
constexpr uint32_t kGLCompressedDXT5 = 0x83F3;
constexpr uint32_t kGLCompressedSRGBDXT1 = 0x8C4C;
constexpr uint32_t kGLCompressedSRGBDXT3 = 0x8C4E;
constexpr uint32_t kGLCompressedSRGBDXT5 = 0x8C4F;
constexpr uint32_t kGLCompressedPVRTC4RGB = 0x8C00;
constexpr uint32_t kGLCompressedPVRTC2RGB = 0x8C01;
constexpr uint32_t kGLCompressedPVRTC4RGBA = 0x8C02;
constexpr uint32_t kGLCompressedPVRTC2RGBA = 0x8C03;
constexpr uint32_t kGLCompressedETC1 = 0x8D64;
constexpr uint32_t kGLCompressedATCRGB = 0x8C92;
constexpr uint32_t kGLCompressedATCRGBA = 0x87EE;
// Fills the type column of compressed rows; compressedTexImage2D takes no type argument, so
// UploadLevel does not pass this value on.
constexpr uint32_t kGLCompressedType = 1;

// Linear and sRGB GL format, GL type, and the format used where the GPU takes none (0 is RGBA32).
struct UploadTableEntry {
    // 0 means the format has no direct form, and GetUploadFormat then takes the fallback without
    // asking the GPU's caps.
    uint32_t linear;
    // 0 where the row has no sRGB form, which makes UploadLevel report and stop. Rows that repeat
    // the linear value, such as GL_ALPHA, are sampled without sRGB decoding.
    uint32_t srgb;
    uint32_t type;
    int32_t fallback;
};

UploadTableEntry GetUploadTableEntry(int32_t format) {
    switch (format) {
    case 1:
        return {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 0};
    // Both codes have a GL form, but IsSupportedByGPU accepts 13 and not 2, so data of code 2 is
    // converted to RGBA32.
    case 2:
    case 13:
        return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
    case 3:
        return {GL_RGB, kGLSRGB, GL_UNSIGNED_BYTE, 0};
    case 4:
        return {GL_RGBA, kGLSRGBAlpha, GL_UNSIGNED_BYTE, 0};
    case 6:
        return {GL_RGBA, kGLSRGBAlpha, kGLHalfFloatOES, 0};
    case 7:
        return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0};
    // The zero linear column is what sends code 8 through Convert, here into RGB24 rather than the
    // default RGBA32.
    case 8:
        return {0, 0, 0, TextureUploadGLES::kFormatRGB24};
    case 9:
        return {0, 0, 0, TextureUploadGLES::kFormatAlpha8};
    case 10:
        return {kGLCompressedDXT1, kGLCompressedSRGBDXT1, kGLCompressedType, 0};
    case 11:
        return {kGLCompressedDXT3, kGLCompressedSRGBDXT3, kGLCompressedType, 0};
    case 12:
        return {kGLCompressedDXT5, kGLCompressedSRGBDXT5, kGLCompressedType, 0};
    case 14:
        return {kGLBGRA, kGLBGRA, GL_UNSIGNED_BYTE, 0};
    case 30:
        return {kGLCompressedPVRTC2RGB, 0, kGLCompressedType, 0};
    case 31:
        return {kGLCompressedPVRTC2RGBA, 0, kGLCompressedType, 0};
    case 32:
        return {kGLCompressedPVRTC4RGB, 0, kGLCompressedType, 0};
    case 33:
        return {kGLCompressedPVRTC4RGBA, 0, kGLCompressedType, 0};
    case 34:
        return {kGLCompressedETC1, 0, kGLCompressedType, 0};
    case 35:
        return {kGLCompressedATCRGB, 0, kGLCompressedType, 0};
    case 36:
        return {kGLCompressedATCRGBA, 0, kGLCompressedType, 0};
    // A code without a row yields zeros, so it ends as RGBA32 in GetUploadFormat and as 0 in
    // GetGLFormat and GetGLType.
    default:
        return {0, 0, 0, 0};
    }
}

bool IsSupportedByGPU(int32_t format) {
    const GLESCaps& caps = GetGLESCaps();
    switch (format) {
    case 1:
    case 3:
    case 4:
    case 6:
    case 7:
    case 13:
        return true;
    case 10:
        return caps.hasDXT1;
    case 11:
        return caps.hasDXT3;
    case 12:
        return caps.hasDXT5;
    case 14:
        return caps.hasBGRATextures;
    case 30:
    case 31:
    case 32:
    case 33:
        // The four PVRTC codes are consecutive and index the caps array directly: 30 reads element
        // 0 and 33 element 3.
        return GetGfxDeviceCaps().hasPVRTC[format - 30];
    case 34:
        return caps.hasETC1;
    case 35:
    case 36:
        return caps.hasATC[format - 35];
    default:
        return false;
    }
}

// Code 6 is sent as 16-bit halves, so its data holds four of them per pixel.
int32_t GetUploadBytesPerPixel(int32_t format) {
    return format == kTexFormatRGBAFloat ? 8 : GetBytesPerPixel(format);
}

void PrintDecompressionWarning(int32_t format) {
    if (format >= 30 && format <= 33)
        PrintfConsole("WARNING: PVRTC texture format is not supported, decompressing texture\n");
    else if (format >= 10 && format <= 12)
        PrintfConsole("WARNING: DXT texture format is not supported, decompressing texture\n");
    else if (format == 34)
        PrintfConsole("WARNING: ETC texture format is not supported, decompressing texture\n");
    else if (format == 35 || format == 36)
        PrintfConsole("WARNING: ATC texture format is not supported, decompressing texture\n");
}

// Shared by the uploads of every texture, so one finish covers the whole frame.
bool g_FinishedThisFrame = false;

} // namespace

TextureUploadGLES::UploadFormat TextureUploadGLES::GetUploadFormat(int32_t format) {
    const UploadTableEntry entry = GetUploadTableEntry(format);
    // Both tests are needed: the table knows GL forms that a given GPU may lack, and the caps
    // alone give no form to send. The colour space plays no part here, so a supported format
    // without an sRGB form is still chosen.
    if (entry.linear != 0 && IsSupportedByGPU(format))
        return {format, IsCompressedTextureFormat(format), false};
    UploadFormat fallback{entry.fallback != 0 ? entry.fallback : kFormatRGBA32, false, false};
    // Each compressed row leaves its fallback at 0, so format is RGBA32 whenever decompress is
    // set. Decompress relies on that by writing four bytes per pixel.
    if (IsCompressedTextureFormat(format)) {
        fallback.decompress = true;
        PrintDecompressionWarning(format);
    }
    return fallback;
}

uint32_t TextureUploadGLES::GetGLFormat(int32_t format, int32_t colorSpace) {
    const UploadTableEntry entry = GetUploadTableEntry(format);
    // Callers pass the format that is sent, not the one stored: a PVRTC texture decoded to RGBA32
    // gets kGLSRGBAlpha for colour space 1, while one sent as it is gets 0.
    return colorSpace == 1 || colorSpace == 2 ? entry.srgb : entry.linear;
}

uint32_t TextureUploadGLES::GetGLType(int32_t format) {
    return GetUploadTableEntry(format).type;
}

uint32_t TextureUploadGLES::GetCompressedImageSize(int32_t format, int32_t width, int32_t height) {
    switch (format) {
    case kTexFormatETC_RGB4:
        // GL counts whole blocks where the stored size counts bits over at least one block.
        return static_cast<uint32_t>(8 * ((int64_t{width} + 3) / 4) * ((int64_t{height} + 3) / 4));
    case kTexFormatDXT1:
    case kTexFormatDXT3:
    case kTexFormatDXT5:
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
    case kTexFormatATC_RGB4:
    case kTexFormatATC_RGBA8:
        return static_cast<uint32_t>(CalculateImageSize(width, height, format));
    default:
        return 0;
    }
}

int64_t TextureUploadGLES::GetSourceImageSize(int32_t format, int32_t width, int32_t height) {
    // Four halves make 8 bytes per pixel, so a 64 x 64 level takes 32768 bytes. The widening comes
    // first so that the product is formed in 64 bits.
    if (format == kTexFormatRGBAFloat)
        return int64_t{GetUploadBytesPerPixel(format)} * width * height;
    return CalculateImageSize(width, height, format);
}

void TextureUploadGLES::FinishBeforeUpload(bool textureExists) {
    // A new texture passes without setting the flag, so the frame's finish stays available for the
    // first one that already exists.
    if (!GetGLESCaps().finishBeforeTextureReupload || g_FinishedThisFrame || !textureExists)
        return;
    GL().finish();
    g_FinishedThisFrame = true;
}

void TextureUploadGLES::EndFrame() {
    g_FinishedThisFrame = false;
}

TextureUploadGLES::TextureUploadGLES(int32_t format, int32_t colorSpace)
    : m_Format(format), m_ColorSpace(colorSpace) {
    // With an invalid code m_Upload keeps its defaults, so both upload methods test m_Valid before
    // they look at it.
    m_Valid = IsValidTextureFormat(format);
    if (!m_Valid) {
        ReportErrorFormat(0, "Format not supported: %u!", static_cast<uint32_t>(format));
        return;
    }
    m_Upload = GetUploadFormat(format);
}

TextureUploadGLES::Result TextureUploadGLES::UploadLevels(uint32_t imageTarget, const uint8_t* data,
                                                          int64_t dataSize, int32_t width, int32_t height,
                                                          int32_t mipCount, int32_t skipLevels,
                                                          int32_t maxSize, bool swapDXTChannels) {
    Result result;
    if (!m_Valid)
        return result;
    if (width <= 0 || height <= 0) {
        ReportErrorFormat(0, "Texture size %dx%d cannot be uploaded", width, height);
        return result;
    }
    // At least the last level survives the skip: skipLevels 5 with 3 mips gives 2. The inner max
    // keeps the upper bound at 0 when mipCount is 0, as std::clamp requires a range that is not
    // reversed.
    const int32_t skip = std::clamp(skipLevels, 0, std::max(mipCount - 1, 0));
    int32_t dropped = 0;
    for (int32_t level = 0; level < mipCount; ++level) {
        // The shift is capped at 31 because shifting a 32-bit value by 32 or more is undefined. An
        // edge stops at 1 while the other goes on shrinking: 256 x 4 at level 3 is 32 x 1.
        const int32_t levelWidth = std::max(width >> std::min(level, 31), 1);
        const int32_t levelHeight = std::max(height >> std::min(level, 31), 1);
        // Tested before the skip, so the data must hold the levels that are passed over as well.
        // The limit is what is read from the level, which can exceed the stored size by which the
        // walk advances.
        if (data == nullptr || LevelReadBytes(levelWidth, levelHeight) > dataSize - result.sourceBytes) {
            ReportErrorFormat(0, "Texture data of %lld bytes ends before mip level %d",
                              static_cast<long long>(dataSize), level);
            break;
        }
        const uint8_t* source = data + result.sourceBytes;
        // Advances for levels that are not sent too, since the next level is found by this offset;
        // source has to be taken first.
        result.sourceBytes += GetSourceImageSize(m_Format, levelWidth, levelHeight);
        if (level < skip)
            continue;
        if (levelWidth > maxSize || levelHeight > maxSize) {
            ++dropped;
            continue;
        }
        const uint8_t* pixels = source;
        // Decompression is tested first because its target also differs from m_Format; the other
        // order would hand block data to the blitter.
        if (m_Upload.decompress)
            pixels = Decompress(level, levelWidth, levelHeight, source, swapDXTChannels);
        else if (m_Upload.format != m_Format)
            pixels = Convert(level, levelWidth, levelHeight, source);
        // GL levels must run from 0 without gaps. With a 4096 base, one level skipped and maxSize
        // 1024, level 0 is skipped, level 1 (2048) is dropped, and level 2 goes out as 2 - 1 - 1 =
        // 0.
        if (!UploadLevel(imageTarget, level - skip - dropped, levelWidth, levelHeight, pixels))
            break;
        ++result.glLevels;
    }
    // Comes after the last GL call, as pixels may point into this buffer.
    m_Scratch = {};
    return result;
}

int64_t TextureUploadGLES::LevelReadBytes(int32_t width, int32_t height) const {
    const int64_t stored = GetSourceImageSize(m_Format, width, height);
    // Converted and decompressed levels are read by the image services at their stored size; the
    // larger GL size matters just for blocks handed to GL directly.
    if (!m_Upload.compressed)
        return stored;
    return std::max<int64_t>(stored, GetCompressedImageSize(m_Format, width, height));
}

// Hands out the same memory on each call, still holding the previous level's bytes, and a call
// that grows it invalidates earlier pointers.
uint8_t* TextureUploadGLES::Scratch(size_t bytes) {
    // Sized by the first level that needs it, the largest, and reused for the smaller ones.
    if (m_Scratch.size() < bytes)
        m_Scratch.resize(bytes);
    return m_Scratch.data();
}

void TextureUploadGLES::ReportConversionFailure(const char* format, int32_t level) {
    // One message per object: further levels that fail are still sent as zeros, without another
    // report. The format string must take the level as its one argument.
    if (!m_ReportedConversionFailure)
        ReportErrorFormat(0, format, level);
    m_ReportedConversionFailure = true;
}

const uint8_t* TextureUploadGLES::Decompress(int32_t level, int32_t width, int32_t height,
                                             const uint8_t* source, bool swapDXTChannels) {
    // The small levels are decoded into a full block: 2 x 2 is written as 4 x 4, which is 64
    // bytes.
    const int32_t paddedWidth = std::max(width, 4);
    const int32_t paddedHeight = std::max(height, 4);
    const size_t paddedBytes =
        size_t{4} * static_cast<size_t>(paddedWidth) * static_cast<size_t>(paddedHeight);
    uint8_t* pixels = Scratch(paddedBytes);
    if (!GetModuleInterface<GfxImageServices>().DecompressTextureBlocks(m_Format, width, height, source,
                                                                        paddedWidth, paddedHeight, pixels)) {
        // The decoder writes nothing for formats it does not know: send black rather than
        // whatever the scratch held.
        std::memset(pixels, 0, paddedBytes);
        ReportConversionFailure("Decompressing level %d failed!", level);
        return pixels;
    }
    // The decoder lays out whole 4 x 4 blocks; the level is sent as width x height.
    const size_t rowBytes = size_t{4} * static_cast<size_t>(width);
    // Closes the gaps between rows in place. At width 2, row 1 moves from byte 16 to byte 8. Row 0
    // already lies right, and going upwards never overwrites a row still to be moved. At width 3
    // source and target overlap, hence memmove.
    if (width < paddedWidth)
        for (int32_t row = 1; row < height; ++row)
            std::memmove(pixels + row * rowBytes, pixels + size_t{4} * paddedWidth * row, rowBytes);
    // Runs after the rows are packed, because the loop treats the buffer as width * height
    // adjacent pixels. Each RGBA pixel becomes ABGR.
    if (swapDXTChannels && (m_Format == kFormatDXT3 || m_Format == kFormatDXT5)) {
        PrintfConsole("swapping DXT channels\n");
        for (size_t pixel = 0; pixel < static_cast<size_t>(width) * static_cast<size_t>(height); ++pixel)
            std::reverse(pixels + pixel * 4, pixels + pixel * 4 + 4);
    }
    return pixels;
}

const uint8_t* TextureUploadGLES::Convert(int32_t level, int32_t width, int32_t height,
                                          const uint8_t* source) {
    // Both layouts are tightly packed, with no padding after a row, and they share one size, so
    // the blit changes the pixel format and nothing else.
    const GfxImageLayout from{m_Format, width, height, width * GetUploadBytesPerPixel(m_Format)};
    const GfxImageLayout to{m_Upload.format, width, height, width * GetUploadBytesPerPixel(m_Upload.format)};
    const size_t bytes = static_cast<size_t>(to.rowBytes) * static_cast<size_t>(height);
    uint8_t* pixels = Scratch(bytes);
    if (!GetModuleInterface<GfxImageServices>().BlitImage(from, source, to, pixels)) {
        // The level is still sent, as zeros, so that the texture's mip chain has no hole.
        std::memset(pixels, 0, bytes);
        ReportConversionFailure("Converting level %d failed!", level);
    }
    return pixels;
}

void TextureUploadGLES::ReportNotSupported() const {
    ReportErrorFormat(0, "Format not supported: %u!", static_cast<uint32_t>(m_Upload.format));
}

bool TextureUploadGLES::UploadLevel(uint32_t imageTarget, int32_t glLevel, int32_t width, int32_t height,
                                    const uint8_t* pixels) {
    // Looked up for the format being sent, as the fallback may have an sRGB form where the stored
    // format has none.
    const uint32_t glFormat = GetGLFormat(m_Upload.format, m_ColorSpace);
    // Returning false ends the walk in UploadLevels, since later levels would meet the same
    // missing form.
    if (glFormat == 0) {
        ReportNotSupported();
        return false;
    }
    if (m_Upload.compressed) {
        GL().compressedTexImage2D(
            imageTarget, glLevel, glFormat, width, height, 0,
            static_cast<GLsizei>(GetCompressedImageSize(m_Upload.format, width, height)), pixels);
        return true;
    }
    // Drivers differ in how they take BGRA data: with the flag the internal format is GL_RGBA
    // while the data format stays kGLBGRA, without it both are kGLBGRA. Other formats pass one
    // value for both, so a single table column serves.
    const bool bgraAsRGBA = m_Upload.format == kFormatBGRA32 && GetGLESCaps().bgraUploadsAsRGBA;
    const auto internalFormat = static_cast<GLint>(bgraAsRGBA ? GL_RGBA : glFormat);
    GL().texImage2D(imageTarget, glLevel, internalFormat, width, height, 0, glFormat,
                    GetGLType(m_Upload.format), pixels);
    return true;
}

void TextureUploadGLES::UploadSubImage(const uint8_t* data, int64_t dataSize, int32_t mipLevel, int32_t x,
                                       int32_t y, int32_t width, int32_t height) {
    if (!m_Valid)
        return;
    // Tested on the chosen path as well as the compressed one, so a block format is refused
    // whether or not the GPU could sample it.
    if (m_Upload.compressed || m_Upload.decompress) {
        ReportErrorFormat(0, "Format not supported: %u!", static_cast<uint32_t>(m_Format));
        return;
    }
    // The rectangle is expected tightly packed in the stored format, so its size is that of a
    // level with the same edges.
    if (data == nullptr || width <= 0 || height <= 0 ||
        GetSourceImageSize(m_Format, width, height) > dataSize) {
        ReportErrorFormat(0, "Texture data of %lld bytes does not hold a %dx%d rectangle",
                          static_cast<long long>(dataSize), width, height);
        return;
    }
    // The level number is passed for the failure message; the conversion itself does not depend on
    // it.
    const uint8_t* pixels = m_Upload.format != m_Format ? Convert(mipLevel, width, height, data) : data;
    const uint32_t glFormat = GetGLFormat(m_Upload.format, m_ColorSpace);
    if (glFormat == 0) {
        ReportNotSupported();
        return;
    }
    GL().texSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, glFormat, GetGLType(m_Upload.format),
                       pixels);
    m_Scratch = {};
}

} // namespace Orvex
