/*
 * Builds a table of 60 rows at compile time and looks engine format codes up in it. Three small
 * helpers each fill one kind of row and leave the fields that kind does not use at zero, so a
 * reader has to check the kind before the rest.
 */
#include "Runtime/GfxDevice/GLES/TextureFormatGLES30.h"

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <array>
#include <cstddef>

namespace Orvex {

namespace {

constexpr int32_t kCodeCount = 60;

using Row = TextureFormatGLES30;

constexpr Row Direct(uint32_t internalFormat, uint32_t srgb, uint32_t format, uint32_t type) {
    return Row{Row::kDirect, internalFormat, srgb, format, type, 0};
}
// Names only the target code, whose own row must then be looked up. The targets used, 3 and 4, are
// direct rows, so one step is enough.
constexpr Row Converted(int32_t to) {
    return Row{Row::kConverted, 0, 0, 0, 0, to};
}
// Format and type stay 0, as GL's compressed upload calls take neither.
constexpr Row Compressed(uint32_t internalFormat, uint32_t srgb = 0) {
    return Row{Row::kCompressed, internalFormat, srgb, 0, 0, 0};
}

// Rows start zeroed, which makes their kind kNone, so codes not assigned below (0, 15 to 29 and 38
// to 40) have no GL form.
constexpr std::array<Row, kCodeCount> MakeTable() {
    std::array<Row, kCodeCount> rows{};
    // An unsized internal format, as in rows 9 and 37; GL then requires format to be the same
    // value.
    rows[1] = Direct(GL_ALPHA, 0, GL_ALPHA, GL_UNSIGNED_BYTE);
    rows[2] = Direct(GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    rows[3] = Direct(GL_RGB8, GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE);
    rows[4] = Direct(GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE);
    rows[5] = Converted(4);
    rows[6] = Direct(GL_RGBA16F, 0, GL_RGBA, GL_HALF_FLOAT);
    rows[7] = Direct(GL_RGB565, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    rows[8] = Converted(3);
    rows[9] = Direct(GL_LUMINANCE_ALPHA, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE);
    rows[10] = Compressed(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT);
    rows[11] = Compressed(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT);
    rows[12] = Compressed(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT);
    rows[13] = Direct(GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    // Left without a GL form, BGRA32 data would reach GL as zeros.
    rows[14] = Converted(4);
    rows[30] = Compressed(GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG);
    rows[31] = Compressed(GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG);
    rows[32] = Compressed(GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG);
    rows[33] = Compressed(GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG);
    // ETC1 data decodes as ETC2 RGB8.
    rows[34] = Compressed(GL_COMPRESSED_RGB8_ETC2);
    rows[35] = Compressed(GL_ATC_RGB_AMD);
    rows[36] = Compressed(GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD);
    rows[37] = Direct(GL_BGRA_EXT, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE);
    rows[41] = Compressed(GL_COMPRESSED_R11_EAC);
    rows[42] = Compressed(GL_COMPRESSED_SIGNED_R11_EAC);
    rows[43] = Compressed(GL_COMPRESSED_RG11_EAC);
    rows[44] = Compressed(GL_COMPRESSED_SIGNED_RG11_EAC);
    rows[45] = Compressed(GL_COMPRESSED_RGB8_ETC2);
    rows[46] = Compressed(GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2);
    rows[47] = Compressed(GL_COMPRESSED_RGBA8_ETC2_EAC);
    constexpr uint32_t kASTC[6] = {GL_COMPRESSED_RGBA_ASTC_4x4_KHR,   GL_COMPRESSED_RGBA_ASTC_5x5_KHR,
                                   GL_COMPRESSED_RGBA_ASTC_6x6_KHR,   GL_COMPRESSED_RGBA_ASTC_8x8_KHR,
                                   GL_COMPRESSED_RGBA_ASTC_10x10_KHR, GL_COMPRESSED_RGBA_ASTC_12x12_KHR};
    // Two runs of six codes share the same GL formats: block 2, for example, fills rows 50 and 56
    // with 6x6. The last, 54 + 5 = 59, is the end of the table.
    for (int32_t block = 0; block < 6; ++block) {
        rows[48 + block] = Compressed(kASTC[block]);
        rows[54 + block] = Compressed(kASTC[block]);
    }
    return rows;
}

constexpr std::array<Row, kCodeCount> kTable = MakeTable();
constexpr Row kNoFormat{};

} // namespace

// Codes such as -1 or 60 get kNoFormat instead of reading past the table. Both results are static,
// so the reference stays valid.
const TextureFormatGLES30& GetTextureFormatGLES30(int32_t code) {
    return code >= 0 && code < kCodeCount ? kTable[static_cast<size_t>(code)] : kNoFormat;
}

} // namespace Orvex
