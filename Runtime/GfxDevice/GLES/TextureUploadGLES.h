// Runtime/GfxDevice/GLES/TextureUploadGLES.h
#pragma once
// How texture data in the engine's formats reaches OpenGL ES: for each format whether the GPU
// takes it as it is, after conversion by the pixel blitter, or after software decompression; then
// one upload's walk over the mip levels of the data, dropping the levels the quality setting or
// the GPU's size limit excludes. The conversions go through the texture area's image services.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

class TextureUploadGLES {
public:
    static constexpr int32_t kFormatAlpha8 = 1;
    static constexpr int32_t kFormatRGB24 = 3;
    static constexpr int32_t kFormatRGBA32 = 4;
    static constexpr int32_t kFormatRGB565 = 7;
    static constexpr int32_t kFormatDXT3 = 11;
    static constexpr int32_t kFormatDXT5 = 12;
    static constexpr int32_t kFormatBGRA32 = 14;

    struct UploadFormat {
        int32_t format = kFormatRGBA32;
        // Sent with glCompressedTexImage2D.
        bool compressed = false;
        // Decoded into RGBA32 pixels first.
        bool decompress = false;
    };
    // What the levels of the format are sent as; a compressed format the GPU cannot take prints
    // a warning for its family.
    static UploadFormat GetUploadFormat(int32_t format);
    // The GL format of the colour space's column (1 and 2 are sRGB), 0 when there is none.
    static uint32_t GetGLFormat(int32_t format, int32_t colorSpace);
    static uint32_t GetGLType(int32_t format);
    // glCompressedTexImage2D's size of one level; 0 for formats that are not sent compressed.
    static uint32_t GetCompressedImageSize(int32_t format, int32_t width, int32_t height);
    // Bytes one level of the format takes in the texture's data: the format table's image size,
    // but for code 6, whose data is sent as halves.
    static int64_t GetSourceImageSize(int32_t format, int32_t width, int32_t height);

    // The finish rule: a driver that needs it finishes rendering before the first re-upload of an
    // existing texture in a frame. EndFrame starts the next frame's count.
    static void FinishBeforeUpload(bool textureExists);
    static void EndFrame();

    // The format is checked: an invalid one is reported and IsValid answers false.
    TextureUploadGLES(int32_t format, int32_t colorSpace);
    bool IsValid() const { return m_Valid; }

    struct Result {
        int64_t sourceBytes = 0;
        int32_t glLevels = 0;
    };
    // Uploads the mip levels of the data, which follow each other, to the bound texture's image
    // target: levels below skipLevels, and those with an edge above maxSize, are not sent, each
    // level too large lowering the GL level of those after it. The walk stops at the first level
    // the data does not hold, and at a level with no GL format for the colour space, both reported.
    // swapDXTChannels reverses the bytes of each decoded DXT3 and DXT5 pixel.
    Result UploadLevels(uint32_t imageTarget, const uint8_t* data, int64_t dataSize, int32_t width,
                        int32_t height, int32_t mipCount, int32_t skipLevels, int32_t maxSize,
                        bool swapDXTChannels);
    // One rectangle of an uncompressed level of the bound 2D texture; compressed formats are refused.
    void UploadSubImage(const uint8_t* data, int64_t dataSize, int32_t mipLevel, int32_t x, int32_t y,
                        int32_t width, int32_t height);

private:
    const uint8_t* Decompress(int32_t level, int32_t width, int32_t height, const uint8_t* source,
                              bool swapDXTChannels);
    const uint8_t* Convert(int32_t level, int32_t width, int32_t height, const uint8_t* source);
    uint8_t* Scratch(size_t bytes);
    void ReportConversionFailure(const char* format, int32_t level);
    bool UploadLevel(uint32_t imageTarget, int32_t glLevel, int32_t width, int32_t height,
                     const uint8_t* pixels);
    // Bytes the level reads from the data: a compressed level sent as it is may read more than its
    // stored size when its edges are not whole blocks.
    int64_t LevelReadBytes(int32_t width, int32_t height) const;
    void ReportNotSupported() const;

    int32_t m_Format;
    int32_t m_ColorSpace;
    UploadFormat m_Upload;
    bool m_Valid = true;
    bool m_ReportedConversionFailure = false;
    std::vector<uint8_t> m_Scratch;
};

} // namespace Orvex
