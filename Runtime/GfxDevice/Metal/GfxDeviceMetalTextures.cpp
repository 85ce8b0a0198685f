/*
 * Creates, fills and binds the device's textures, render surfaces and samplers. An upload picks a
 * Metal pixel format, describes the wanted storage as a TextureShape, lets PrepareUploadTexture
 * reuse or replace the texture behind the ID, and then sends each level, face or slice through
 * UploadTextureLevel. Render surfaces register their textures under the same IDs, so SetTexture
 * finds them just like uploaded ones. Each ID's entry also carries a sampler key, which
 * GetSamplerState turns into a cached sampler object at bind time. Binding needs an open render
 * encoder, so SetTexture records a texture as bound after the bind has succeeded.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/MetalSamplerState.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxImageServices.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalPixelFormats.h"
#include "Runtime/GfxDevice/Metal/MetalTextures.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "Runtime/GfxDevice/TextureFormat.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Orvex {

using Descriptor = MetalTextureDescriptor;

// The storage an upload needs, with sizes taken after any skipped levels. Two uploads with equal
// shapes can share one Metal texture.
struct GfxDeviceMetal::TextureShape {
    Descriptor::TextureType type;
    int32_t width, height, depth;
    uint32_t pixelFormat;
    int32_t levels;
    // What the memory tracker is told: the top image times the faces or slices, a third more
    // for a mip chain.
    size_t TrackedBytes(int32_t format, int32_t images, bool mipChain) const {
        // The 24-bit formats are counted at four bytes a pixel: 256 by 256 RGB24 is reported as
        // 262144 bytes, not 196608.
        const int32_t counted = format == kTexFormatRGB24 || format == kTexFormatBGR24 ? kTexFormatARGB32 : format;
        // The product is formed in double, so a large image times many slices cannot overflow a
        // 32-bit integer before the final cast.
        return static_cast<size_t>(static_cast<double>(CalculateImageSize(width, height, counted)) * images *
                                   (mipChain ? 1.33 : 1.0));
    }
};

namespace {

// Depends on the PVRTC enumerators lying next to each other, with RGB2 first and RGBA4 last.
bool IsPVRTCFormat(int32_t format) {
    return format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4;
}

// Compares the properties that PrepareUploadTexture sets on a descriptor. A field added there has
// to be added here too, or a texture that no longer fits would be reused.
bool HasShape(const MetalTexture& texture, Descriptor::TextureType type, int32_t width, int32_t height,
              int32_t depth, uint32_t pixelFormat, int32_t levels) {
    const Descriptor& d = texture.GetDescriptor();
    return d.textureType == type && d.width == static_cast<uint32_t>(width) &&
           d.height == static_cast<uint32_t>(height) && d.depth == static_cast<uint32_t>(depth) &&
           d.pixelFormat == pixelFormat && d.mipmapLevelCount == static_cast<uint32_t>(levels);
}

// Stops at 1, so a chain that is not square continues until both sides are 1: 8x2, 4x1, 2x1, 1x1.
void Halve(int32_t& size) {
    size = std::max(size / 2, 1);
}

// Length of a full chain down to one pixel, led by the longer side: 256 by 64 gives 9 levels, 5 by
// 5 gives 3 (5, 2, 1).
int32_t MipCountOf(int32_t width, int32_t height) {
    int32_t levels = 1;
    for (int32_t size = std::max(width, height); size > 1; size >>= 1)
        ++levels;
    return levels;
}

} // namespace

// Returns the texture to fill for an ID. If the existing one has the same shape it is kept, and
// its tracked bytes stay as they are; otherwise a new one takes its place. The returned pointer
// does not own the texture and relies on the ID's binding to keep it alive. Null means that
// creation failed, and callers stop there.
MetalTexture* GfxDeviceMetal::PrepareUploadTexture(TextureID id, const TextureShape& shape, size_t trackedBytes) {
    MetalTextureEntry* entry = FindMetalTextureEntry(id);
    if (entry != nullptr && entry->texture != nullptr &&
        HasShape(*entry->texture, shape.type, shape.width, shape.height, shape.depth, shape.pixelFormat, shape.levels))
        return entry->texture.get();
    Descriptor descriptor;
    descriptor.textureType = shape.type;
    descriptor.width = static_cast<uint32_t>(shape.width);
    descriptor.height = static_cast<uint32_t>(shape.height);
    descriptor.depth = static_cast<uint32_t>(shape.depth);
    descriptor.pixelFormat = static_cast<Descriptor::PixelFormat>(shape.pixelFormat);
    descriptor.mipmapLevelCount = static_cast<uint32_t>(shape.levels);
    std::shared_ptr<MetalTexture> texture = m_SystemDevice.NewTexture(descriptor);
    // The old byte count goes before the new texture is bound, and a new one is recorded just for
    // a texture that exists. This keeps the tracked memory from counting both or counting a failed
    // creation.
    ForgetTextureUpload(id);
    BindTextureToID(id, texture);
    if (texture != nullptr)
        RecordTextureUpload(id, static_cast<int64_t>(trackedBytes));
    return texture.get();
}

// Writes one image into one level, slice and depth position, converting it first if Metal is to
// store another format. The sizes are those of the level, not of the whole texture.
void GfxDeviceMetal::UploadTextureLevel(const uint8_t* data, int32_t format, int32_t width, int32_t height,
                                        MetalTexture& texture, int32_t uploadFormat, uint32_t level, uint32_t slice,
                                        uint32_t z) {
    size_t rowBytes = static_cast<size_t>(CalculateImageSize(width, 1, format));
    size_t imageBytes = static_cast<size_t>(CalculateImageSize(width, height, format));
    std::vector<uint8_t> converted;
    if (uploadFormat != format) {
        converted.resize(static_cast<size_t>(CalculateImageSize(width, height, uploadFormat)));
        const GfxImageLayout source{format, width, height, GetRowBytes(width, format)};
        const GfxImageLayout destination{uploadFormat, width, height, GetRowBytes(width, uploadFormat)};
        // On failure the level is left unwritten after an error message; the caller is not told
        // and carries on with the next level.
        if (!GetModuleInterface<GfxImageServices>().BlitImage(source, data, destination, converted.data())) {
            PrintfConsoleError("Metal: cannot convert texture format %i to %i\n", format, uploadFormat);
            return;
        }
        // From here data points into the local buffer, so row and image sizes have to follow the
        // upload format. The buffer lives until the copy at the end is done.
        data = converted.data();
        rowBytes = static_cast<size_t>(CalculateImageSize(width, 1, uploadFormat));
        imageBytes = converted.size();
    }
    // Metal expects zero for both sizes with PVRTC, whose blocks are not stored in linear rows.
    if (IsPVRTCFormat(format))
        rowBytes = imageBytes = 0;
    MetalTexture::Region region;
    region.z = z;
    region.width = static_cast<uint32_t>(width);
    region.height = static_cast<uint32_t>(height);
    texture.ReplaceRegion(region, level, slice, data, rowBytes, imageBytes);
}

// Uploads a mip chain that lies contiguously in data, largest level first. Levels can be dropped
// from the top, first on the caller's request and then to fit the device limit; what is left
// becomes the texture's own level 0 onward.
void GfxDeviceMetal::UploadTexture2D(TextureID texture, int32_t, const uint8_t* data, int32_t, int32_t width,
                                     int32_t height, int32_t format, int32_t mipCount, uint32_t, int32_t skipMipLevels,
                                     int32_t, int32_t colorSpace) {
    int32_t skip = std::min(skipMipLevels, mipCount - 1);
    // Lowers the requested skip until both sides of the new top level are at least 8. For 64 by 16
    // and a skip of 2 the height would be 4, so 1 level is skipped and the top becomes 32 by 8.
    while (skip >= 1 && ((width >> skip) < 8 || (height >> skip) < 8))
        --skip;
    int32_t skipped = 0;
    auto skipLevel = [&] {
        // The pointer has to advance by the size of the current level before width and height are
        // halved.
        data += CalculateImageSize(width, height, format);
        Halve(width);
        Halve(height);
        ++skipped;
    };
    while (skipped < skip)
        skipLevel();
    const int32_t maxSize = GetGfxDeviceCaps().maxTextureSize;
    // Drops further levels while the top is too large, but keeps at least one. With a limit of
    // 4096, an 8192 by 1024 image with 14 levels loses one and starts at 4096 by 512 with 13.
    while (skipped < mipCount - 1 && (width > maxSize || height > maxSize))
        skipLevel();
    // No remaining level fits, so a one-pixel texture stands in and the ID still has something to
    // bind. The nested call cannot recurse again, since one pixel is within the limit.
    if (width > maxSize || height > maxSize) {
        static const uint8_t kFallbackPixel[4] = {0xFF, 0x80, 0x80, 0xFF};
        UploadTexture2D(texture, 0, kFallbackPixel, 4, 1, 1, kTexFormatARGB32, 1, 0, 0, 0, 0);
        return;
    }
    int32_t uploadFormat = format;
    // Passed by reference, uploadFormat may come back different from format; that is the signal
    // for UploadTextureLevel to convert.
    const uint32_t pixelFormat = GetMetalPixelFormat(format, colorSpace, uploadFormat);
    const TextureShape shape{Descriptor::kType2D, width, height, 1, pixelFormat, mipCount - skipped};
    MetalTexture* target = PrepareUploadTexture(texture, shape, shape.TrackedBytes(format, 1, shape.levels > 1));
    if (target == nullptr)
        return;
    for (int32_t level = 0; level < shape.levels; ++level) {
        UploadTextureLevel(data, format, width, height, *target, uploadFormat, static_cast<uint32_t>(level), 0, 0);
        // Steps by the source format even when the upload converts, because the incoming data is
        // laid out in that format.
        data += CalculateImageSize(width, height, format);
        Halve(width);
        Halve(height);
    }
}

// Replaces a rectangle in one level of an existing texture. The pixels are passed on as they are,
// without the conversion step of the full uploads.
void GfxDeviceMetal::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int32_t, int32_t mipLevel,
                                            int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                                            int32_t) {
    MetalTextureEntry* entry = FindMetalTextureEntry(texture);
    if (entry == nullptr || entry->texture == nullptr || data == nullptr)
        return;
    MetalTexture& target = *entry->texture;
    // The level is clamped at 0 because a shift by a negative count is undefined; a negative level
    // is then rejected by the check below.
    const int32_t levelWidth = std::max(static_cast<int32_t>(target.GetWidth()) >> std::max(mipLevel, 0), 1);
    const int32_t levelHeight = std::max(static_cast<int32_t>(target.GetHeight()) >> std::max(mipLevel, 0), 1);
    if (mipLevel < 0 || mipLevel >= static_cast<int32_t>(target.GetMipmapLevelCount()) || x < 0 || y < 0 ||
        x >= levelWidth || y >= levelHeight || width <= 0 || height <= 0) {
        PrintfConsoleWarning("Metal: texture %i has no level %i rectangle at (%i, %i)\n", texture, mipLevel, x, y);
        return;
    }
    MetalTexture::Region region;
    region.x = static_cast<uint32_t>(x);
    region.y = static_cast<uint32_t>(y);
    // Clips the rectangle at the right and bottom edges: at x 60 in a level 64 wide, a width of 16
    // becomes 4.
    region.width = static_cast<uint32_t>(std::min(width, levelWidth - x));
    region.height = static_cast<uint32_t>(std::min(height, levelHeight - y));
    // The row stride comes from the requested width, not the clipped one, so each source row is
    // still found at its proper place.
    target.ReplaceRegion(region, static_cast<uint32_t>(mipLevel), 0, data,
                         static_cast<size_t>(GetRowBytes(width, format)), 0);
}

void GfxDeviceMetal::UploadTextureCube(TextureID texture, const uint8_t* data, int32_t, int32_t faceDataSize,
                                       int32_t size, int32_t format, int32_t mipCount, uint32_t, int32_t colorSpace) {
    // Smallest face side to be stored as its own level. Smaller levels at the end of the chain are
    // left out.
    const int32_t minimum =
        format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4 ? 16 : GetMinimumMipSize(format);
    const int32_t minimumLevels = MipCountOf(minimum, minimum);
    // A minimum of 16 has 5 levels of its own, so a 256 cube with 9 levels keeps 9 - 5 + 1 = 5:
    // 256, 128, 64, 32 and 16. A chain shorter than that minimum keeps just its top level.
    const int32_t levels = mipCount < minimumLevels ? 1 : mipCount - minimumLevels + 1;
    int32_t uploadFormat = format;
    const uint32_t pixelFormat = GetMetalPixelFormat(format, colorSpace, uploadFormat);
    const TextureShape shape{Descriptor::kTypeCube, size, size, 1, pixelFormat, levels};
    MetalTexture* target = PrepareUploadTexture(texture, shape, shape.TrackedBytes(format, 6, mipCount > 1));
    if (target == nullptr)
        return;
    for (uint32_t face = 0; face < 6; ++face) {
        // Each face starts at a multiple of faceDataSize. Running on from the previous face would
        // go wrong, because the levels left out above still take up room in the data.
        const uint8_t* source = data + static_cast<size_t>(face) * faceDataSize;
        int32_t levelSize = size;
        for (int32_t level = 0; level < levels; ++level) {
            UploadTextureLevel(source, format, levelSize, levelSize, *target, uploadFormat,
                               static_cast<uint32_t>(level), face, 0);
            source += CalculateImageSize(levelSize, levelSize, format);
            Halve(levelSize);
        }
    }
}

void GfxDeviceMetal::UploadTexture3D(TextureID texture, const uint8_t* data, int32_t, int32_t width, int32_t height,
                                     int32_t depth, int32_t format, int32_t mipCount, uint32_t) {
    int32_t uploadFormat = format;
    const uint32_t pixelFormat = GetMetalPixelFormat(format, 0, uploadFormat);
    const TextureShape shape{Descriptor::kType3D, width, height, depth, pixelFormat, mipCount};
    MetalTexture* target = PrepareUploadTexture(texture, shape, shape.TrackedBytes(format, depth, mipCount > 1));
    if (target == nullptr)
        return;
    for (int32_t level = 0; level < mipCount; ++level) {
        // Slices are sent one at a time with their depth position. Depth shrinks with the level as
        // well, so a volume 4 deep sends 4, 2 and then 1 slices, read without gaps from data.
        for (int32_t z = 0; z < depth; ++z) {
            UploadTextureLevel(data, format, width, height, *target, uploadFormat, static_cast<uint32_t>(level), 0,
                               static_cast<uint32_t>(z));
            data += CalculateImageSize(width, height, format);
        }
        Halve(width);
        Halve(height);
        Halve(depth);
    }
}

void GfxDeviceMetal::DeleteTexture(TextureID texture) {
    MetalTextureEntry* entry = FindMetalTextureEntry(texture);
    if (entry == nullptr)
        return;
    // An entry can exist without a texture, for instance after a failed creation; there is then no
    // upload to forget.
    if (entry->texture != nullptr)
        ForgetTextureUpload(texture);
    UnregisterMetalTexture(texture);
}

// The integer is a MetalTexture pointer. shared_from_this joins the existing ownership, so the
// object must already be held by a shared_ptr. Zero is passed on as a null texture.
intptr_t GfxDeviceMetal::WrapNativeTexture(intptr_t nativeTexture) {
    auto* texture = reinterpret_cast<MetalTexture*>(nativeTexture);
    return ResolveExternalTexture(texture != nullptr ? texture->shared_from_this() : nullptr);
}

void GfxDeviceMetal::RegisterNativeTexture(TextureID textureID, intptr_t nativeTexture) {
    RegisterNativeTextureThreadable(textureID, nativeTexture);
}

// Binds a texture created elsewhere to the ID. No upload is recorded, so its memory is not added
// to the tracked bytes.
int32_t GfxDeviceMetal::RegisterNativeTextureThreadable(TextureID textureID, intptr_t nativeTexture) {
    auto* texture = reinterpret_cast<MetalTexture*>(nativeTexture);
    BindTextureToID(textureID, texture != nullptr ? texture->shared_from_this() : nullptr);
    return 0;
}

void GfxDeviceMetal::UnregisterNativeTexture(TextureID textureID) {
    UnregisterMetalTexture(textureID);
}

// Gives back the same kind of integer that WrapNativeTexture and RegisterNativeTexture accept. It
// carries no ownership, and an unknown ID gives 0.
intptr_t GfxDeviceMetal::GetNativeTextureName(TextureID textureID) {
    const MetalTextureEntry* entry = FindMetalTextureEntry(textureID);
    return entry != nullptr ? reinterpret_cast<intptr_t>(entry->texture.get()) : 0;
}

void GfxDeviceMetal::CreateSurfaceTexture(RenderSurfaceMetal& surface, int32_t dimension, uint32_t pixelFormat) {
    constexpr int32_t kDimensionCube = 4;
    Descriptor descriptor;
    // Cube is tested first, so a cube surface stays a cube whatever its sample count.
    descriptor.textureType = dimension == kDimensionCube ? Descriptor::kTypeCube
                             : surface.samples > 1       ? Descriptor::kType2DMultisample
                                                         : Descriptor::kType2D;
    descriptor.width = static_cast<uint32_t>(surface.width);
    descriptor.height = static_cast<uint32_t>(surface.height);
    descriptor.pixelFormat = static_cast<Descriptor::PixelFormat>(pixelFormat);
    descriptor.mipmapLevelCount =
        (surface.flags & RenderSurfaceMetal::kFlagMipmapped) != 0 ? MipCountOf(surface.width, surface.height) : 1;
    // At most 4 samples are requested, so a surface asking for 8 gets 4 while its record still
    // says 8.
    descriptor.sampleCount = static_cast<uint32_t>(std::min(surface.samples, 4));
    surface.texture = m_SystemDevice.NewTexture(descriptor);
    // With an ID the surface can be sampled like any other texture; with ID 0 it is reachable
    // through its record alone.
    if (surface.textureID != 0)
        BindTextureToID(surface.textureID, surface.texture);
}

RenderSurfaceHandle GfxDeviceMetal::CreateRenderColorSurface(TextureID texture, int32_t width, int32_t height,
                                                             int32_t samples, int32_t, int32_t dimension,
                                                             int32_t colorFormat, uint32_t flags) {
    const uint32_t pixelFormat =
        GetRenderTextureMetalPixelFormat(colorFormat, (flags & RenderSurfaceMetal::kFlagSRGB) != 0);
    RenderSurfaceMetal* surface = InitRenderSurfaceMetal(nullptr, true, texture, flags, {width, height, samples, false});
    // A surface without storage still gets its record and handle, but no textures.
    if ((flags & RenderSurfaceMetal::kFlagNoStorage) == 0) {
        CreateSurfaceTexture(*surface, dimension, pixelFormat);
        if (surface->samples > 1 && surface->texture != nullptr) {
            // A multisampled surface needs a single-sample partner to resolve into. Copying the
            // descriptor keeps size and format equal, as a resolve requires. ResolveColorSurface
            // later hands this texture out.
            Descriptor resolve = surface->texture->GetDescriptor();
            resolve.sampleCount = 1;
            resolve.textureType = Descriptor::kType2D;
            surface->secondTexture = m_SystemDevice.NewTexture(resolve);
        }
    }
    return surface->ToHandle();
}

RenderSurfaceHandle GfxDeviceMetal::CreateRenderDepthSurface(TextureID texture, int32_t width, int32_t height,
                                                             int32_t samples, int32_t dimension, int32_t depthFormat,
                                                             uint32_t flags) {
    // Any non-zero depth format is stored as 32-bit float depth.
    const uint32_t pixelFormat = depthFormat != 0 ? Descriptor::kDepth32Float : Descriptor::kInvalid;
    RenderSurfaceMetal* surface =
        InitRenderSurfaceMetal(nullptr, false, texture, flags, {width, height, samples, false});
    if ((flags & RenderSurfaceMetal::kFlagNoStorage) == 0) {
        CreateSurfaceTexture(*surface, dimension, pixelFormat);
        // That depth format has no stencil bits, so format 2 gets a separate 8-bit stencil texture
        // with the same size and sample count.
        if (depthFormat == 2 && surface->texture != nullptr) {
            Descriptor stencil = surface->texture->GetDescriptor();
            stencil.pixelFormat = Descriptor::kStencil8;
            surface->secondTexture = m_SystemDevice.NewTexture(stencil);
        }
    }
    return surface->ToHandle();
}

void GfxDeviceMetal::DestroyRenderSurface(RenderSurfaceHandle& handle) {
    RenderSurfaceMetal* surface = RenderSurfaceMetal::FromHandle(handle);
    // Surfaces owned elsewhere are left alone, and their handle keeps its value.
    if (surface == nullptr || surface->externallyOwned != 0)
        return;
    if (surface->textureID != 0) {
        DeleteTexture(surface->textureID);
        UnregisterNativeTexture(surface->textureID);
    }
    // Frame state and device have to let go of the surface before its record is freed, or they
    // would hold a dangling pointer. Clearing the handle does the same for the caller.
    GetMetalFrameState().ForgetSurface(surface);
    ForgetSurface(handle);
    FreeRenderSurfaceMetal(surface);
    handle = nullptr;
}

void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) {
    RenderSurfaceMetal* from = RenderSurfaceMetal::FromHandle(source);
    RenderSurfaceMetal* to = RenderSurfaceMetal::FromHandle(destination);
    if (from == nullptr || to == nullptr)
        return;
    // No pixels are copied: the destination shares the source's second texture. Its ID must then
    // be bound again, since the entry would otherwise still refer to the old texture.
    to->texture = from->secondTexture;
    if (to->textureID != 0)
        BindTextureToID(to->textureID, to->texture);
}

// Changes just the sampler key of the entry; the sampler object is looked up from the key when the
// texture is bound.
void GfxDeviceMetal::SetTextureParams(TextureID texture, int32_t, int32_t filter, int32_t wrap, int32_t anisoLevel,
                                      bool hasMipMaps, int32_t) {
    MetalTextureEntry* entry = FindMetalTextureEntry(texture);
    if (entry == nullptr)
        return;
    entry->key.filter = static_cast<uint8_t>(filter);
    entry->key.wrap = static_cast<uint8_t>(wrap);
    // Clamped to fit the byte in the key, so 300 becomes 255 instead of wrapping to 44.
    // GetSamplerState applies the lower limit of 16.
    entry->key.anisotropy = static_cast<uint8_t>(std::clamp(anisoLevel, 0, 255));
    entry->key.flags = hasMipMaps ? MetalSamplerKey::kFlagMipmaps : 0;
}

void GfxDeviceMetal::SetTextureName(TextureID texture, const char* name) {
    MetalTextureEntry* entry = FindMetalTextureEntry(texture);
    if (entry != nullptr && entry->texture != nullptr)
        entry->texture->SetLabel(name != nullptr ? name : "");
}

std::shared_ptr<MetalSamplerState> GfxDeviceMetal::GetSamplerState(const MetalSamplerKey& key) {
    // A reference into the map, where a missing key inserts a null entry. The assignment at the
    // end therefore fills the cache, and if creation fails the null stays and the next call tries
    // again.
    std::shared_ptr<MetalSamplerState>& cached = m_SamplerStates[key];
    if (cached != nullptr)
        return cached;
    using Sampler = MetalSamplerDescriptor;
    Sampler descriptor;
    // Filter 0 is nearest throughout, 1 is linear within a level, and 2 also blends between
    // levels.
    descriptor.minFilter = key.filter == 0 ? Sampler::kFilterNearest : Sampler::kFilterLinear;
    descriptor.magFilter = descriptor.minFilter;
    descriptor.mipFilter = key.filter == 2 ? Sampler::kMipLinear : Sampler::kMipNearest;
    // A level of 0 leaves the descriptor's default in place; higher ones are capped at 16, the
    // most Metal accepts.
    if (key.anisotropy != 0)
        descriptor.maxAnisotropy = std::min<uint32_t>(key.anisotropy, 16);
    // One mode serves all three axes: wrap 0 repeats, any other value clamps to the edge.
    const Sampler::AddressMode address = key.wrap == 0 ? Sampler::kRepeat : Sampler::kClampToEdge;
    descriptor.rAddressMode = address;
    descriptor.tAddressMode = address;
    descriptor.sAddressMode = address;
    char label[64];
    std::snprintf(label, sizeof(label), "Sampler_flt%i_wrap%i", key.filter, key.wrap);
    descriptor.label = label;
    cached = m_SystemDevice.NewSamplerState(descriptor);
    return cached;
}

// Sends the texture and its sampler to the open encoder. The result tells SetTexture whether it
// may remember the binding.
bool GfxDeviceMetal::BindTextureAndSampler(int32_t kind, int32_t unit, int32_t samplerUnit, TextureID texture) {
    const MetalTextureEntry* entry = FindMetalTextureEntry(texture);
    MetalRenderCommandEncoder* encoder = GetMetalFrameState().encoder.get();
    // Without an open pass nothing is bound, so nothing may be remembered as bound.
    if (entry == nullptr || encoder == nullptr)
        return false;
    std::shared_ptr<MetalSamplerState> sampler = GetSamplerState(entry->key);
    const auto index = static_cast<uint32_t>(unit);
    const auto samplerIndex = static_cast<uint32_t>(samplerUnit);
    if (kind == kShaderStageFragment) {
        encoder->SetFragmentTexture(entry->texture, index);
        encoder->SetFragmentSamplerState(std::move(sampler), samplerIndex);
    } else if (kind == kShaderStageVertex) {
        encoder->SetVertexTexture(entry->texture, index);
        encoder->SetVertexSamplerState(std::move(sampler), samplerIndex);
    }
    return true;
}

void GfxDeviceMetal::SetTexture(int32_t shaderStage, int32_t unit, int32_t samplerUnit, TextureID texture, int32_t,
                                float) {
    if (shaderStage < 0 || shaderStage >= kProgramKindCount || unit < 0 || unit >= kTextureUnitCount)
        return;
    TextureID& bound = m_BoundTextures[shaderStage][unit];
    // Skips textures already bound to this slot. When binding fails the slot keeps its old value,
    // so the same request is tried again next time instead of being taken as done.
    if (bound != texture && BindTextureAndSampler(shaderStage, unit, samplerUnit, texture))
        bound = texture;
}

} // namespace Orvex
