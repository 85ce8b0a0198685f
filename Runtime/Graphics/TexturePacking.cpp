#include "Runtime/Graphics/TexturePacking.h"

#include "Runtime/Core/Math/PowerOfTwo.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/AtlasNode.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageOperations.h"
#include "Runtime/Graphics/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace Orvex {

namespace {

constexpr int32_t kMinimumAtlasSize = 8;
constexpr int32_t kMaxShrinkAttempts = 100;
enum AtlasCompression { kAtlasUncompressed = 0, kAtlasDXT1 = 1, kAtlasDXT5 = 2 };

struct PackedTexture {
    Texture2D* texture;
    int32_t width;
    int32_t height;
    AtlasNode* node;
};

int32_t ChooseCompression(const std::vector<PackedTexture>& packed) {
    int32_t mode = kAtlasDXT1;
    bool anyMipmaps = false, allMipmaps = true;
    for (const PackedTexture& p : packed) {
        const int32_t format = p.texture->GetTextureFormat();
        const bool reduced = p.width != p.texture->GetDataWidth() || p.height != p.texture->GetDataHeight();
        if (reduced || (format != kTexFormatDXT1 && format != kTexFormatDXT5))
            mode = kAtlasUncompressed;
        else if (format == kTexFormatDXT5 && mode == kAtlasDXT1)
            mode = kAtlasDXT5;
        anyMipmaps = anyMipmaps || p.texture->HasMipMaps();
        allMipmaps = allMipmaps && p.texture->HasMipMaps();
    }
    return anyMipmaps && !allMipmaps ? kAtlasUncompressed : mode;
}

// Places every texture, growing the atlas up to the largest size and then shrinking the textures;
// false after too many shrinking attempts.
bool PlaceTextures(std::vector<PackedTexture>& packed, const std::vector<size_t>& order, int32_t maxSize,
                   int32_t padding, int32_t& compression, AtlasNode& root, int32_t& width, int32_t& height) {
    uint64_t area = 0;
    for (const PackedTexture& p : packed)
        area += uint64_t(p.width) * uint64_t(p.height);
    const auto limit = uint64_t(maxSize);
    width = static_cast<int32_t>(std::min(limit, NextPowerOfTwo(uint64_t(std::sqrt(double(area))))));
    height = static_cast<int32_t>(std::min(limit, NextPowerOfTwo(area / uint64_t(width))));
    for (int32_t attempts = 0;;) {
        root.Reset(0.0f, 0.0f, float(width), float(height));
        bool allFit = true;
        for (size_t index : order) {
            PackedTexture& p = packed[index];
            p.node = root.Insert(float(p.width), float(p.height), float(padding), compression != kAtlasUncompressed);
            if (p.node == nullptr) {
                allFit = false;
                break;
            }
        }
        if (allFit)
            return true;
        if (width == maxSize && height == maxSize) {
            for (PackedTexture& p : packed)
                if (p.width >= 5 && p.height >= 5) {
                    p.width = p.width * 3 / 4;
                    p.height = p.height * 3 / 4;
                }
            compression = kAtlasUncompressed;
            if (++attempts >= kMaxShrinkAttempts)
                return false;
        } else if (width == maxSize || (height != maxSize && height <= width)) {
            height = std::min(height * 2, maxSize);
        } else {
            width = std::min(width * 2, maxSize);
        }
    }
}

int32_t ChooseAtlasFormat(int32_t compression, const std::vector<PackedTexture>& packed) {
    if (compression == kAtlasDXT1)
        return kTexFormatDXT1;
    if (compression == kAtlasDXT5)
        return kTexFormatDXT5;
    const bool allFourBit = std::all_of(packed.begin(), packed.end(), [](const PackedTexture& p) {
        const int32_t format = p.texture->GetTextureFormat();
        return format == kTexFormatARGB4444 || format == kTexFormatRGBA4444;
    });
    // Every device here takes both 16-bit formats, converting where it must.
    return allFourBit ? kTexFormatARGB4444 : kTexFormatARGB32;
}

int32_t MipCount(const Texture2D& texture) {
    return texture.HasMipMaps() ? CalculateMipMapCount3D(texture.GetDataWidth(), texture.GetDataHeight(), 1) : 1;
}

void CopyBlocks(Texture2D& atlas, const PackedTexture& p) {
    const Texture2D& texture = *p.texture;
    if (texture.GetRawImageData() == nullptr) {
        ReportErrorFormat(0,
                          "Could not read texture data for texture '%s'. Make sure that Read/Write access is "
                          "enabled in the texture importer advanced settings\n",
                          texture.GetName());
        return;
    }
    const int32_t atlasFormat = atlas.GetTextureFormat();
    const int32_t blockBytes = atlasFormat == kTexFormatDXT1 ? 8 : 16;
    const uint8_t* source = texture.GetRawImageData();
    uint8_t* destination = atlas.GetRawImageData();
    int32_t x = static_cast<int32_t>(p.node->GetX()), y = static_cast<int32_t>(p.node->GetY());
    int32_t nodeWidth = static_cast<int32_t>(p.node->GetWidth()), nodeHeight = static_cast<int32_t>(p.node->GetHeight());
    int32_t textureWidth = texture.GetDataWidth(), textureHeight = texture.GetDataHeight();
    int32_t atlasWidth = atlas.GetDataWidth(), atlasHeight = atlas.GetDataHeight();
    const int32_t levels = std::min(MipCount(texture), MipCount(atlas));
    for (int32_t level = 0; level < levels; ++level) {
        uint8_t* start = destination + size_t((y / 4) * atlasWidth / 4 + x / 4) * size_t(blockBytes);
        if (texture.GetTextureFormat() == atlasFormat)
            CopyCompressedImageBlocks(atlasFormat, source, textureWidth, textureHeight, start, atlasWidth,
                                      atlasHeight - y, false);
        else
            ExpandDXT1ToDXT5Blocks(source, textureWidth, textureHeight, start, atlasWidth);
        if ((x / 2) % 4 != 0 || (y / 2) % 4 != 0 || nodeWidth < 8 || nodeHeight < 8)
            break;
        source += CalculateImageSize(textureWidth, textureHeight, texture.GetTextureFormat());
        destination += CalculateImageSize(atlasWidth, atlasHeight, atlasFormat);
        x /= 2;
        y /= 2;
        nodeWidth /= 2;
        nodeHeight /= 2;
        textureWidth = std::max(textureWidth / 2, 4);
        textureHeight = std::max(textureHeight / 2, 4);
        atlasWidth = std::max(atlasWidth / 2, 4);
        atlasHeight = std::max(atlasHeight / 2, 4);
    }
}

void CopyPixels(Texture2D& atlas, const PackedTexture& p, int32_t padding, ImageBuffer& scratch) {
    const Texture2D& texture = *p.texture;
    int32_t x = static_cast<int32_t>(p.node->GetX()), y = static_cast<int32_t>(p.node->GetY());
    int32_t regionWidth = std::min(std::max(1, static_cast<int32_t>(p.node->GetWidth()) - padding), p.width);
    int32_t regionHeight = std::min(std::max(1, static_cast<int32_t>(p.node->GetHeight()) - padding), p.height);
    if (regionWidth <= 0 || regionHeight <= 0)
        return;
    const int32_t levels = std::min(MipCount(texture), MipCount(atlas));
    for (int32_t level = 0; level < levels; ++level) {
        Images::ImageView atlasLevel;
        if (!atlas.GetMipImageView(atlasLevel, 0, level))
            return;
        const Images::ImageView target = atlasLevel.GetSubImage(x, y, regionWidth, regionHeight);
        Images::ImageView source;
        if (!texture.GetMipImageView(source, 0, level)) {
            // A compressed texture is decoded at the region's size.
            scratch.Reformat(regionWidth, regionHeight, kTexFormatRGBA32, false);
            if (!texture.ExtractImage(scratch, 0))
                return;
            source = scratch;
        }
        const bool sameSize = source.GetWidth() == target.GetWidth() && source.GetHeight() == target.GetHeight();
        target.BlitImage(source, sameSize ? 0 : 2);
        x /= 2;
        y /= 2;
        regionWidth = std::max(regionWidth / 2, 1);
        regionHeight = std::max(regionHeight / 2, 1);
    }
}

} // namespace

bool PackTexturesIntoAtlas(Texture2D& atlas, int32_t maxSize, int32_t count, Texture2D* const* textures,
                           Rectf* rects, int32_t padding, uint32_t resizeFlags) {
    maxSize = std::max(maxSize, kMinimumAtlasSize);
    std::vector<PackedTexture> packed;
    bool anyMipmaps = false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t width = textures[i]->GetDataWidth(), height = textures[i]->GetDataHeight();
        while (width > maxSize || height > maxSize) {
            width = width > maxSize ? width / 2 : width;
            height = height > maxSize ? height / 2 : height;
        }
        packed.push_back({textures[i], width, height, nullptr});
        anyMipmaps = anyMipmaps || textures[i]->HasMipMaps();
    }
    int32_t compression = ChooseCompression(packed);
    std::vector<size_t> order(packed.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return int64_t(packed[a].width) * packed[a].height > int64_t(packed[b].width) * packed[b].height;
    });
    AtlasNode root;
    int32_t width = 0, height = 0;
    if (!PlaceTextures(packed, order, maxSize, padding, compression, root, width, height))
        return false;
    const int32_t format = ChooseAtlasFormat(compression, packed);
    const uint32_t flags = (anyMipmaps ? uint32_t(Texture2D::kMipChainFlag) : 0u) |
                           (resizeFlags & Texture2D::kKeepStorageFlag);
    // A refused size leaves nothing to copy into: the previous pixels must not be written.
    if (!atlas.InitTexture(width, height, format, flags, 1) || atlas.GetRawImageData() == nullptr)
        return false;
    std::memset(atlas.GetRawImageData(), 0, size_t(atlas.GetCompleteImageSize()));
    ImageBuffer scratch;
    for (size_t index : order) {
        if (compression != kAtlasUncompressed)
            CopyBlocks(atlas, packed[index]);
        else
            CopyPixels(atlas, packed[index], padding, scratch);
    }
    const float w = float(width), h = float(height);
    for (size_t i = 0; i < packed.size(); ++i) {
        const float x = packed[i].node->GetX(), y = packed[i].node->GetY();
        rects[i] = Rectf{x / w, y / h, (float(packed[i].width) + x) / w - x / w,
                         (float(packed[i].height) + y) / h - y / h};
    }
    return true;
}

bool Texture2D::PackTextures(int32_t maxAtlasSize, int32_t count, Texture2D* const* textures, Rectf* rects,
                             int32_t padding, bool finish, bool makeNoLongerReadable) {
    const int32_t maxSize = std::min(maxAtlasSize, GetGfxDeviceCaps().maxTextureSize);
    std::vector<Texture2D*> unique;
    std::vector<int32_t> uniqueIndex(size_t(count), -1);
    for (int32_t i = 0; i < count; ++i) {
        if (textures[i] == nullptr) {
            rects[i] = Rectf{};
            continue;
        }
        const auto found = std::find(unique.begin(), unique.end(), textures[i]);
        uniqueIndex[size_t(i)] = static_cast<int32_t>(found - unique.begin());
        if (found == unique.end())
            unique.push_back(textures[i]);
    }
    if (!unique.empty()) {
        std::vector<Rectf> uniqueRects(unique.size());
        if (!PackTexturesIntoAtlas(*this, maxSize, static_cast<int32_t>(unique.size()), unique.data(),
                                   uniqueRects.data(), padding, finish ? 0u : uint32_t(kKeepStorageFlag)))
            return false;
        for (int32_t i = 0; i < count; ++i)
            if (uniqueIndex[size_t(i)] >= 0)
                rects[i] = uniqueRects[size_t(uniqueIndex[size_t(i)])];
    }
    if (finish)
        Apply(!IsCompressedTextureFormat(GetTextureFormat()), makeNoLongerReadable);
    return true;
}

} // namespace Orvex
