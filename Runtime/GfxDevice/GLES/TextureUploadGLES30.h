// Runtime/GfxDevice/GLES/TextureUploadGLES30.h
#pragma once
// The OpenGL ES 3.0 device's 2D, cube and sub-image uploads over its table of texture formats: each
// level goes to GL unchanged in its sized form, converted on the CPU into the engine format the
// table names, or decompressed into RGBA32 when the GPU cannot sample the compressed format.
#include <cstdint>
#include <vector>

namespace Orvex {

struct TextureFormatGLES30;

class TextureUploadGLES30 {
public:
    // Chooses the format's path; conversion and decompression print their console warning.
    TextureUploadGLES30(int32_t format, int32_t colorSpace);

    // Whether the GPU samples the compressed format as it is.
    static bool IsSupportedByGPU(int32_t format);
    // The compression family named in the decompression warning; "UNKNOWN" when it has none.
    static const char* GetCompressionFamilyName(int32_t format);
    static void PrintConversionWarning(int32_t format, int32_t targetFormat);
    // Bytes one level takes in the texture's data.
    static int64_t GetLevelDataSize(int32_t format, int32_t width, int32_t height);

    // Sends levelCount levels of the data, which follow each other, to the bound texture's image
    // target from level 0; stops at the first level the data does not hold, logged. Answers the
    // levels sent and adds the bytes GL received to bytes.
    int32_t UploadLevels(uint32_t imageTarget, const uint8_t* data, int64_t dataSize, int32_t width,
                         int32_t height, int32_t levelCount, int64_t& bytes);
    // One rectangle of a level of the bound 2D texture.
    void UploadSubImage(const uint8_t* data, int64_t dataSize, int32_t mipLevel, int32_t x, int32_t y,
                        int32_t width, int32_t height);

private:
    enum class Path { kUnchanged, kConverted, kDecompressed };

    // The level's pixels in the form GL takes, in the scratch buffer unless unchanged; the bytes
    // GL reads from them.
    const uint8_t* Prepare(const uint8_t* source, int32_t width, int32_t height, const char* failure,
                           int32_t level, int64_t& glBytes);
    uint32_t InternalFormatOf(const TextureFormatGLES30& row) const;
    // Bytes a level reads from the data: a compressed level sent as it is may read more than its
    // stored size when its edges are not whole blocks.
    int64_t LevelReadBytes(int32_t width, int32_t height) const;

    int32_t m_Format;
    bool m_SRGB;
    Path m_Path = Path::kUnchanged;
    const TextureFormatGLES30* m_Row;
    // The table's row the levels are sent in: the target's for a converted format.
    const TextureFormatGLES30* m_SendRow;
    std::vector<uint8_t> m_Scratch;
};

} // namespace Orvex
