/*
 * Uploads textures through OpenGL ES 3.0 with the internal formats of a format table. The
 * constructor chooses one of three paths, and Prepare turns a level or rectangle into the bytes
 * that path sends, in the scratch buffer unless they go unchanged. Both upload methods then pick
 * the GL call by path first and by the kind of m_SendRow second. m_Row describes the data as
 * stored and m_SendRow what GL is told, and the two differ for converted formats.
 */
#include "Runtime/GfxDevice/GLES/TextureUploadGLES30.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/TextureFormatGLES30.h"
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxImageServices.h"
#include "Runtime/GfxDevice/TextureFormat.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

int32_t RoundUpToBlock(int32_t size) {
    // Adds 3 and clears the low two bits: 5 becomes 8, 4 stays 4.
    return (size + 3) & ~3;
}

int32_t LevelSize(int32_t size, int32_t level) {
    // Shifting a 32-bit value by 32 or more is undefined, hence the cap; an edge that reaches 0
    // counts as 1.
    return std::max(1, size >> std::min(level, 31));
}

// The decoder writes whole 4 x 4 blocks: GL reads each row at the decoded stride.
class UnpackRowLength {
public:
    explicit UnpackRowLength(int32_t length) { GL().pixelStorei(GL_UNPACK_ROW_LENGTH, length); }
    // A copy would reset the row length when destroyed, while the first object's upload might
    // still need it.
    UnpackRowLength(const UnpackRowLength&) = delete;
    UnpackRowLength& operator=(const UnpackRowLength&) = delete;
    // 0 is GL's default and means the rows are as wide as the upload. A length left behind would
    // make later uploads read their rows at the wrong stride.
    ~UnpackRowLength() { GL().pixelStorei(GL_UNPACK_ROW_LENGTH, 0); }
};

} // namespace

bool TextureUploadGLES30::IsSupportedByGPU(int32_t format) {
    const GLESCaps& caps = GetGLESCaps();
    switch (format) {
    case kTexFormatDXT1:
        return caps.hasDXT1;
    case kTexFormatDXT3:
        return caps.hasDXT3;
    case kTexFormatDXT5:
        return caps.hasDXT5;
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        // Relies on the four PVRTC codes being consecutive, starting with RGB2 at element 0.
        return GetGfxDeviceCaps().hasPVRTC[format - kTexFormatPVRTC_RGB2];
    case kTexFormatETC_RGB4:
        return caps.hasETC1;
    case kTexFormatATC_RGB4:
    case kTexFormatATC_RGBA8:
        return caps.hasATC[format - kTexFormatATC_RGB4];
    // The range test guards the array: a code outside EAC_R to ETC2_RGBA8 answers false before
    // hasEACETC2 is indexed.
    default:
        // Nothing here samples ASTC.
        return format >= kTexFormatEAC_R && format <= kTexFormatETC2_RGBA8 &&
               GetGfxDeviceCaps().hasEACETC2[format - kTexFormatEAC_R];
    }
}

const char* TextureUploadGLES30::GetCompressionFamilyName(int32_t format) {
    if (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4)
        return "PVRTC";
    if (format >= kTexFormatDXT1 && format <= kTexFormatDXT5)
        return "DXT";
    if (format == kTexFormatETC_RGB4)
        return "ETC1";
    if (format == kTexFormatATC_RGB4 || format == kTexFormatATC_RGBA8)
        return "ATC";
    if (format >= kTexFormatETC2_RGB && format <= kTexFormatETC2_RGBA8)
        return "ETC2";
    if (format >= kTexFormatEAC_R && format <= kTexFormatEAC_RG_SIGNED)
        return "EAC";
    return "UNKNOWN";
}

void TextureUploadGLES30::PrintConversionWarning(int32_t format, int32_t targetFormat) {
    PrintfLogFile("WARNING: no native support for texture format %d, converting to %d!\n", format,
                  targetFormat);
}

int64_t TextureUploadGLES30::GetLevelDataSize(int32_t format, int32_t width, int32_t height) {
    return TextureUploadGLES::GetSourceImageSize(format, width, height);
}

// Keeps the address of the table row, which must therefore outlive the object. m_SendRow starts
// from m_Row and so depends on m_Row being declared before it.
TextureUploadGLES30::TextureUploadGLES30(int32_t format, int32_t colorSpace)
    : m_Format(format), m_SRGB(colorSpace == 1 || colorSpace == 2), m_Row(&GetTextureFormatGLES30(format)),
      m_SendRow(m_Row) {
    // m_SendRow is left on the compressed row here although RGBA32 is sent, so the uploads must
    // test the path before they look at the row's kind.
    if (m_Row->kind == TextureFormatGLES30::kCompressed && !IsSupportedByGPU(format)) {
        m_Path = Path::kDecompressed;
        PrintfConsole("WARNING: %s compressed texture format not supported, decompressing!\n",
                      GetCompressionFamilyName(format));
    } else if (m_Row->kind == TextureFormatGLES30::kConverted) {
        m_Path = Path::kConverted;
        m_SendRow = &GetTextureFormatGLES30(m_Row->convertTo);
        PrintConversionWarning(format, m_Row->convertTo);
    }
}

uint32_t TextureUploadGLES30::InternalFormatOf(const TextureFormatGLES30& row) const {
    // A row without an sRGB form falls back to its linear one: the upload goes ahead, and sampling
    // does no sRGB decoding.
    return m_SRGB && row.srgbInternalFormat != 0 ? row.srgbInternalFormat : row.internalFormat;
}

int64_t TextureUploadGLES30::LevelReadBytes(int32_t width, int32_t height) const {
    const int64_t stored = GetLevelDataSize(m_Format, width, height);
    // The other paths read the data on the CPU at its stored size; GL's own block count matters
    // just when it receives the blocks.
    if (m_Path != Path::kUnchanged || m_Row->kind != TextureFormatGLES30::kCompressed)
        return stored;
    return std::max<int64_t>(stored, TextureUploadGLES::GetCompressedImageSize(m_Format, width, height));
}

const uint8_t* TextureUploadGLES30::Prepare(const uint8_t* source, int32_t width, int32_t height,
                                            const char* failure, int32_t level, int64_t& glBytes) {
    switch (m_Path) {
    case Path::kUnchanged:
        // Doubles as the size passed to compressedTexImage2D. For a 6 x 6 ETC level that is 2 x 2
        // blocks of 8 bytes, 32 in all.
        glBytes = LevelReadBytes(width, height);
        return source;
    case Path::kConverted: {
        const int32_t to = m_Row->convertTo;
        const GfxImageLayout from{m_Format, width, height, GetRowBytes(width, m_Format)};
        const GfxImageLayout into{to, width, height, GetRowBytes(width, to)};
        glBytes = int64_t{into.rowBytes} * height;
        // Sized by the base level, the largest, and reused for the smaller ones.
        if (m_Scratch.size() < static_cast<size_t>(glBytes))
            m_Scratch.resize(static_cast<size_t>(glBytes));
        if (!GetModuleInterface<GfxImageServices>().BlitImage(from, source, into, m_Scratch.data())) {
            // The caller is not told of the failure: it goes on to upload the zeros, so the level
            // exists in GL.
            std::memset(m_Scratch.data(), 0, static_cast<size_t>(glBytes));
            ReportErrorFormat(0, "Converting level %d failed!", level);
        }
        return m_Scratch.data();
    }
    case Path::kDecompressed: {
        // Both edges grow to whole blocks: a 6 x 6 level is decoded as 8 x 8, so glBytes is 8 * 8
        // * 4 = 256. The rows are not packed afterwards; the caller sets the unpack row length to
        // the same rounded width instead.
        const int32_t paddedWidth = RoundUpToBlock(width);
        const int32_t paddedHeight = RoundUpToBlock(height);
        glBytes = CalculateImageSize(paddedWidth, paddedHeight, kTexFormatRGBA32);
        if (m_Scratch.size() < static_cast<size_t>(glBytes))
            m_Scratch.resize(static_cast<size_t>(glBytes));
        if (!GetModuleInterface<GfxImageServices>().DecompressTextureBlocks(
                m_Format, width, height, source, paddedWidth, paddedHeight, m_Scratch.data())) {
            // Black rather than whatever the level before left in the buffer.
            std::memset(m_Scratch.data(), 0, static_cast<size_t>(glBytes));
            ReportErrorFormat(0, failure, level);
        }
        return m_Scratch.data();
    }
    }
    return source;
}

int32_t TextureUploadGLES30::UploadLevels(uint32_t imageTarget, const uint8_t* data, int64_t dataSize,
                                          int32_t width, int32_t height, int32_t levelCount, int64_t& bytes) {
    int64_t offset = 0;
    int32_t level = 0;
    for (; level < levelCount; ++level) {
        const int32_t w = LevelSize(width, level);
        const int32_t h = LevelSize(height, level);
        // Tested before Prepare, which reads the source without knowing where the data ends.
        if (data == nullptr || LevelReadBytes(w, h) > dataSize - offset) {
            ReportErrorFormat(0, "Texture data of %lld bytes ends before mip level %d",
                              static_cast<long long>(dataSize), level);
            break;
        }
        int64_t glBytes = 0;
        const uint8_t* pixels = Prepare(data + offset, w, h, "Decompressing level %d failed!", level, glBytes);
        if (m_Path == Path::kDecompressed) {
            // Lives to the end of this branch, so the row length holds during the upload and is
            // reset right after it. It must equal Prepare's padded width: for a 6 wide level GL
            // reads 6 pixels and steps 8.
            const UnpackRowLength rows(RoundUpToBlock(w));
            // The sized formats are named here because InternalFormatOf would answer with the
            // compressed row's.
            GL().texImage2D(imageTarget, level, static_cast<GLint>(m_SRGB ? GL_SRGB8_ALPHA8 : GL_RGBA8), w, h, 0,
                            GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        } else if (m_SendRow->kind == TextureFormatGLES30::kCompressed) {
            GL().compressedTexImage2D(imageTarget, level, InternalFormatOf(*m_SendRow), w, h, 0,
                                      static_cast<GLsizei>(glBytes), pixels);
        } else {
            GL().texImage2D(imageTarget, level, static_cast<GLint>(InternalFormatOf(*m_SendRow)), w, h, 0,
                            m_SendRow->format, m_SendRow->type, pixels);
        }
        // Advances by the stored size and not by glBytes, which measures what GL received: a
        // decompressed level occupies far less of the data than it sends.
        offset += GetLevelDataSize(m_Format, w, h);
        // Adds to the caller's total, so that several calls, such as one for each cube face, can
        // share one counter.
        bytes += glBytes;
    }
    m_Scratch = {};
    // After an early stop this is the index of the level that was missing, which equals the number
    // sent before it.
    return level;
}

void TextureUploadGLES30::UploadSubImage(const uint8_t* data, int64_t dataSize, int32_t mipLevel, int32_t x,
                                         int32_t y, int32_t width, int32_t height) {
    // Has to precede Prepare, which relies on positive edges for its buffer size and on the data
    // holding the whole rectangle.
    if (data == nullptr || width <= 0 || height <= 0 || LevelReadBytes(width, height) > dataSize) {
        ReportErrorFormat(0, "Texture data of %lld bytes does not hold a %dx%d rectangle",
                          static_cast<long long>(dataSize), width, height);
        return;
    }
    int64_t glBytes = 0;
    // Takes the rectangle's own size, so the scratch covers just the rectangle; mipLevel serves
    // the failure message.
    const uint8_t* pixels = Prepare(data, width, height, "Decompressing texture data failed!", mipLevel, glBytes);
    if (m_Path == Path::kDecompressed) {
        // A decoded rectangle has the same padded rows as a decoded level, so it needs the same
        // stride.
        const UnpackRowLength rows(RoundUpToBlock(width));
        GL().texSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else if (m_SendRow->kind == TextureFormatGLES30::kCompressed) {
        GL().compressedTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, m_SendRow->internalFormat,
                                     static_cast<GLsizei>(glBytes), pixels);
    } else {
        GL().texSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, m_SendRow->format, m_SendRow->type,
                           pixels);
    }
    m_Scratch = {};
}

} // namespace Orvex
