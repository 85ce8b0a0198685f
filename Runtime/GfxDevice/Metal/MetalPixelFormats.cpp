/*
 * Translates the engine's format numbers into Metal pixel formats through two constant tables.
 * Texture formats are searched by number, because their numbers have gaps and each row also names
 * the format to upload; render-texture formats index their table directly. Both look-ups choose
 * between a linear and an sRGB column and answer kInvalid for a format they cannot map.
 */
#include "Runtime/GfxDevice/Metal/MetalPixelFormats.h"

#include "Platform/Metal/MetalTextureDescriptor.h"

namespace Orvex {
namespace {

using Descriptor = MetalTextureDescriptor;

// Where uploadFormat differs from format, the pixels have to be converted to uploadFormat before
// they are sent, because the Metal format in the row describes the converted bytes.
struct FormatRow {
    int32_t format;
    int32_t uploadFormat;
    uint32_t linear;
    uint32_t sRGB;
};

// Rows are matched by their first number, so their order is free, but a number should appear once
// since the first match wins. Formats 3, 5 and 8 all upload as 4, and 2 uploads as 13. Where Metal
// has no sRGB form the linear one is repeated, so a look-up needs no special case.
constexpr FormatRow kTextureFormats[] = {
    {1, 1, Descriptor::kA8Unorm, Descriptor::kA8Unorm},
    {2, 13, Descriptor::kABGR4Unorm, Descriptor::kABGR4Unorm},
    {13, 13, Descriptor::kABGR4Unorm, Descriptor::kABGR4Unorm},
    {3, 4, Descriptor::kRGBA8Unorm, Descriptor::kRGBA8Unorm_sRGB},
    {4, 4, Descriptor::kRGBA8Unorm, Descriptor::kRGBA8Unorm_sRGB},
    {5, 4, Descriptor::kRGBA8Unorm, Descriptor::kRGBA8Unorm_sRGB},
    {8, 4, Descriptor::kRGBA8Unorm, Descriptor::kRGBA8Unorm_sRGB},
    {6, 6, Descriptor::kRGBA32Float, Descriptor::kRGBA32Float},
    {7, 7, Descriptor::kB5G6R5Unorm, Descriptor::kB5G6R5Unorm},
    {9, 9, Descriptor::kR16Unorm, Descriptor::kR16Unorm},
    {14, 14, Descriptor::kBGRA8Unorm, Descriptor::kBGRA8Unorm_sRGB},
    {17, 17, Descriptor::kRGBA16Float, Descriptor::kRGBA16Float},
    {30, 30, Descriptor::kPVRTC_RGB_2BPP, Descriptor::kPVRTC_RGB_2BPP_sRGB},
    {31, 31, Descriptor::kPVRTC_RGBA_2BPP, Descriptor::kPVRTC_RGBA_2BPP_sRGB},
    {32, 32, Descriptor::kPVRTC_RGB_4BPP, Descriptor::kPVRTC_RGB_4BPP_sRGB},
    {33, 33, Descriptor::kPVRTC_RGBA_4BPP, Descriptor::kPVRTC_RGBA_4BPP_sRGB},
    {41, 41, Descriptor::kEAC_R11Unorm, Descriptor::kEAC_R11Unorm},
    {42, 42, Descriptor::kEAC_R11Snorm, Descriptor::kEAC_R11Snorm},
    {43, 43, Descriptor::kEAC_RG11Unorm, Descriptor::kEAC_RG11Unorm},
    {44, 44, Descriptor::kEAC_RG11Snorm, Descriptor::kEAC_RG11Snorm},
    {45, 45, Descriptor::kETC2_RGB8, Descriptor::kETC2_RGB8_sRGB},
    {46, 46, Descriptor::kETC2_RGB8A1, Descriptor::kETC2_RGB8A1_sRGB},
    {47, 47, Descriptor::kEAC_RGBA8, Descriptor::kEAC_RGBA8_sRGB},
};

// By render-texture format 0..20: linear, sRGB.
constexpr uint32_t kRenderTextureFormats[][2] = {
    {Descriptor::kBGRA8Unorm, Descriptor::kBGRA8Unorm_sRGB},
    {Descriptor::kInvalid, Descriptor::kInvalid},
    {Descriptor::kRGBA16Float, Descriptor::kRGBA16Float},
    {Descriptor::kInvalid, Descriptor::kInvalid},
    {Descriptor::kB5G6R5Unorm, Descriptor::kB5G6R5Unorm},
    {Descriptor::kABGR4Unorm, Descriptor::kABGR4Unorm},
    {Descriptor::kA1BGR5Unorm, Descriptor::kA1BGR5Unorm},
    {Descriptor::kRGBA8Unorm, Descriptor::kRGBA8Unorm_sRGB},
    {Descriptor::kRGB10A2Unorm, Descriptor::kRGB10A2Unorm},
    {Descriptor::kRG11B10Float, Descriptor::kRG11B10Float},
    {Descriptor::kInvalid, Descriptor::kInvalid},
    {Descriptor::kRGBA32Float, Descriptor::kRGBA32Float},
    {Descriptor::kRG32Float, Descriptor::kRG32Float},
    {Descriptor::kRG16Float, Descriptor::kRG16Float},
    {Descriptor::kR32Float, Descriptor::kR32Float},
    {Descriptor::kR16Float, Descriptor::kR16Float},
    {Descriptor::kR8Unorm, Descriptor::kR8Unorm_sRGB},
    {Descriptor::kRGBA32Uint, Descriptor::kRGBA32Uint},
    {Descriptor::kRG32Uint, Descriptor::kRG32Uint},
    {Descriptor::kR32Uint, Descriptor::kR32Uint},
    {Descriptor::kBGRA8Unorm, Descriptor::kBGRA8Unorm_sRGB},
};

} // namespace

// Sets uploadFormat on every path. Format 3 in colour space 1 gives kRGBA8Unorm_sRGB with
// uploadFormat 4; an unlisted format gives kInvalid and comes back unchanged in uploadFormat.
uint32_t GetMetalPixelFormat(int32_t format, int32_t colorSpace, int32_t& uploadFormat) {
    for (const FormatRow& row : kTextureFormats) {
        if (row.format != format)
            continue;
        uploadFormat = row.uploadFormat;
        // Any colour space but 1 counts as linear.
        return colorSpace == 1 ? row.sRGB : row.linear;
    }
    uploadFormat = format;
    return Descriptor::kInvalid;
}

uint32_t GetRenderTextureMetalPixelFormat(int32_t renderTextureFormat, bool sRGB) {
    constexpr int32_t kCount = static_cast<int32_t>(sizeof(kRenderTextureFormats) / sizeof(kRenderTextureFormats[0]));
    // The table has 21 rows, so -1 and 21 are both turned away before they can index it.
    if (renderTextureFormat < 0 || renderTextureFormat >= kCount)
        return Descriptor::kInvalid;
    // The row's position is the format number, so unsupported formats need their kInvalid rows to
    // keep later ones in place. Format 0 with sRGB gives kBGRA8Unorm_sRGB; format 2 gives
    // kRGBA16Float either way.
    return kRenderTextureFormats[renderTextureFormat][sRGB ? 1 : 0];
}

} // namespace Orvex
