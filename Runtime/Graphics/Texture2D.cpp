/*
 * Holds the pixels of a 2D texture in memory and sends them to the device, scaled, padded or
 * decoded where the device can't take them as they are. InitTexture checks and allocates,
 * SetImageStorage takes over the buffer, and UploadTexture has PrepareUploadImages build what is
 * sent, then frees the pixels unless the texture is readable. A texture can own two device
 * textures: the main one, and an unscaled one for data whose size differs from the device size.
 * Textures finished on the loading thread wait in a locked queue until UploadPendingTextures sends
 * them. Pixel access, extraction and mipmap building find their bytes through LevelData, which
 * relies on images lying one after another, each with its full mip chain.
 */
#include "Runtime/Graphics/Texture2D.h"

#include "Runtime/Core/Math/PowerOfTwo.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxImageServices.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageOperations.h"
#include "Runtime/Graphics/ImagePixelAccess.h"
#include "Runtime/Graphics/ImageView.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(Texture2D, Texture2D::kClassID, Texture::kClassID)

namespace {

constexpr int32_t kWrapClamp = 1;
constexpr int32_t kPaddedUsageMode = 6;
constexpr int32_t kDeviceCreateStorage = 1;
constexpr int32_t kDeviceUploadFlag2 = 2;
// A bit in the awake mode: with it set, a texture already on the device isn't sent again.
constexpr int32_t kAwakeKeepsUpload = 2;
// Uploads of a batch up to this many bytes run after the queue's lock is released.
constexpr int64_t kUnlockedUploadBatchBytes = 524288;
constexpr uint8_t kInitFill = 0xCD;

// Zero needs the first test, as it would pass the bit test.
bool IsPowerOfTwoEdge(int32_t value) {
    return value > 0 && (value & (value - 1)) == 0;
}

// At most 2^30, the largest power of two an int32 edge holds.
int32_t NextPowerOfTwoEdge(int32_t value) {
    // Worked in 64 bits, because the power of two above 2^30 no longer fits an int32. Negative
    // edges count as 0.
    const uint64_t next = NextPowerOfTwo(static_cast<uint64_t>(std::max(value, 0)));
    return static_cast<int32_t>(std::min(next, uint64_t{1} << 30));
}

// 100 gives 6; zero and negative values give 0.
int32_t FloorLog2(int32_t value) {
    int32_t result = 0;
    while (value > 1) {
        value >>= 1;
        ++result;
    }
    return result;
}

int32_t RoundUpToMultiple(int32_t value, int32_t multiple) {
    return multiple <= 1 ? value : (value + multiple - 1) / multiple * multiple;
}

Images::ImageView RGBA32View(int32_t width, int32_t height, uint8_t* data) {
    return Images::ImageView(width, height, width * 4, kTexFormatRGBA32, data);
}

int64_t ImageBytes(int32_t width, int32_t height, int32_t format, bool mipChain) {
    return mipChain ? CalculateImageMipMapSize(width, height, format) : CalculateImageSize(width, height, format);
}

// The loading thread appends; the main thread drains. A texture destroyed first removes itself.
struct UploadQueue {
    Mutex lock;
    std::vector<Texture2D*> textures;
};

// Built on first use; C++ makes that first call run once even if two threads arrive together.
UploadQueue& GetUploadQueue() {
    static UploadQueue queue;
    return queue;
}

} // namespace

int32_t GetGLTextureSize(int32_t edge, bool hasMipMap, int32_t format) {
    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    // Whole blocks come first, then the power of two if the device needs one. An edge of 50 in a
    // format with 4-texel blocks becomes 52, and 64 where other sizes aren't allowed.
    edge = RoundUpToMultiple(edge, GetTextureFormatBlockSize(format));
    if (caps.npotExcludesCompressed && IsCompressedTextureFormat(format) && caps.npotTextures < 2)
        edge = NextPowerOfTwoEdge(edge);
    if (IsNPOTTextureAllowed(hasMipMap))
        return edge;
    return NextPowerOfTwoEdge(edge);
}

// Level 2 takes any size, level 1 only textures without mipmaps, level 0 none.
bool IsNPOTTextureAllowed(bool hasMipMap) {
    const int32_t level = GetGfxDeviceCaps().npotTextures;
    return level == 2 || (!hasMipMap && level > 0);
}

Texture2D* NewTexture2DObject(int32_t awakeMode, MemLabelId label) {
    return ProduceTextureObject<Texture2D>(awakeMode, label);
}

// Both device names are reserved at once, but nothing is created under them until an upload. The
// second stays idle unless the data size and the device size differ.
Texture2D::Texture2D(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {
    SetTextureID(static_cast<uint32_t>(GfxDevice::CreateTextureID()));
    m_UnscaledTextureID = static_cast<uint32_t>(GfxDevice::CreateTextureID());
}

Texture2D::~Texture2D() {
    {
        // Leaving the queue comes first, so a later drain can't reach a destroyed texture. The
        // inner scope gives the lock back before the device work starts.
        UploadQueue& queue = GetUploadQueue();
        MutexLock hold(queue.lock);
        std::erase(queue.textures, this);
    }
    Texture2D::MainThreadCleanup();
    FreeImageData();
}

bool Texture2D::MainThreadCleanup() {
    // The device textures are deleted while their names are still valid. The unscaled name is then
    // set to 0, so the destructor's call after an earlier cleanup doesn't free it twice.
    DeleteGfxTextures();
    if (m_UnscaledTextureID != 0) {
        GfxDevice::FreeTextureID(static_cast<TextureID>(m_UnscaledTextureID));
        m_UnscaledTextureID = 0;
    }
    return Texture::MainThreadCleanup();
}

void Texture2D::Reset() {
    Texture::Reset();
    GetSettings() = GLTextureSettings();
}

void Texture2D::OnLoaded(int32_t awakeMode) {
    Texture::OnLoaded(awakeMode);
    // A texture just made by code has no pixels yet, which is normal in these two modes. In the
    // others a missing buffer goes on to UploadTexture and is reported there.
    if ((awakeMode == 0 || awakeMode == kAwakeFromCode) && m_ImageData == nullptr)
        return;
    if ((awakeMode & kAwakeKeepsUpload) != 0 && m_Uploaded)
        return;
    UploadTexture(false);
}

void Texture2D::OnLoadedThreaded() {
    UploadQueue& queue = GetUploadQueue();
    MutexLock hold(queue.lock);
    queue.textures.push_back(this);
}

// Takes the whole queue in one swap, so textures added later wait for the next call. A small batch
// gives up the lock before uploading and the loading thread can go on adding; a larger one keeps
// it to the end, and OnLoadedThreaded waits. Two 256x256 RGBA32 textures without mipmaps are
// exactly 524288 bytes and still run unlocked; a third makes the batch hold the lock.
void Texture2D::UploadPendingTextures() {
    UploadQueue& queue = GetUploadQueue();
    queue.lock.Lock();
    std::vector<Texture2D*> batch;
    batch.swap(queue.textures);
    int64_t bytes = 0;
    for (const Texture2D* texture : batch)
        bytes += texture->m_CompleteImageSize;
    bool held = true;
    if (bytes <= kUnlockedUploadBatchBytes) {
        queue.lock.Unlock();
        held = false;
    }
    // Pixels may have been freed since the texture was queued. Such a texture is passed over, as
    // UploadTexture would report an error for it.
    for (Texture2D* texture : batch)
        if (texture->m_ImageData != nullptr)
            texture->UploadTexture(false);
    if (held)
        queue.lock.Unlock();
}

size_t Texture2D::GetPendingUploadCount() {
    UploadQueue& queue = GetUploadQueue();
    MutexLock hold(queue.lock);
    return queue.textures.size();
}

// The buffer's label is worked out from the object's label each time. Allocation and release both
// ask here, so they agree as long as the object keeps its label.
MemLabelId Texture2D::GetTextureDataLabel() const {
    return GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
}

// Uncompressed data gets room for one more pixel, as in InitTexture. The size of that pixel comes
// from m_TextureFormat, so the format has to be set before the call.
uint8_t* Texture2D::AllocateImageData(size_t bytes) const {
    const size_t spare = IsCompressedTextureFormat(m_TextureFormat) ? 0 : size_t(GetBytesPerPixel(m_TextureFormat));
    return static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(GetTextureDataLabel(), bytes + spare, 32));
}

void Texture2D::FreeImageData() {
    if (m_ImageData != nullptr)
        ORVEX_FREE(GetTextureDataLabel(), m_ImageData);
    m_ImageData = nullptr;
}

// Every check runs before the old storage is touched, so a false return leaves the texture with
// its former size and pixels. Range and format errors are reported; a total that is too large only
// returns false.
bool Texture2D::InitTexture(int32_t width, int32_t height, int32_t format, uint32_t flags, int32_t imageCount,
                            intptr_t nativeTexture) {
    // The unsigned cast turns a negative width into a huge one, so a single comparison rejects
    // both ends. Zero is allowed.
    if (static_cast<uint32_t>(width) > uint32_t(kMaxEdge) || height < 0 || height > kMaxEdge) {
        ReportError(0, "Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format)) {
        ReportError(0, "TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    const bool mipChain = (flags & kMipChainFlag) != 0;
    // The sizes are 64-bit so that the limit check sees the true total. Eight images of 8192x8192
    // RGBA32 come to 2^31 bytes, one more than INT32_MAX, and are refused; seven pass.
    const int64_t imageSize = ImageBytes(width, height, format, mipChain);
    const int64_t total = imageSize * imageCount;
    const int64_t spare = IsCompressedTextureFormat(format) ? 0 : GetBytesPerPixel(format);
    if (imageCount < 0 || total > INT32_MAX || total + spare > INT32_MAX)
        return false;

    uint8_t* buffer = nullptr;
    // A wrapped native texture leaves the buffer null, so there are no pixels in memory for
    // SetPixel, ExtractImage or an upload to work on.
    if (nativeTexture != 0) {
        GfxDevice& device = GetGfxDevice();
        device.RegisterNativeTexture(static_cast<TextureID>(GetTextureID()), device.WrapNativeTexture(nativeTexture));
    } else {
        const size_t bytes = static_cast<size_t>(total);
        buffer = static_cast<uint8_t*>(
            ORVEX_MALLOC_ALIGNED(GetTextureDataLabel(), bytes + static_cast<size_t>(spare), 32));
        std::memset(buffer, kInitFill, bytes + static_cast<size_t>(spare));
    }
    SetImageStorage(width, height, format, static_cast<int32_t>(imageSize), buffer, flags, imageCount);
    return true;
}

// Takes ownership of the buffer, which must come from GetTextureDataLabel because FreeImageData
// releases it under that label. The image size is that of one image with its mip chain, not of all
// images together.
void Texture2D::SetImageStorage(int32_t width, int32_t height, int32_t format, int32_t imageSize, uint8_t* buffer,
                                uint32_t flags, int32_t imageCount) {
    // With the keep flag set, the previous buffer isn't freed here, although its pointer is
    // replaced below.
    if ((flags & kKeepStorageFlag) == 0) {
        FreeImageData();
        DeleteGfxTextures();
    }
    m_TextureDimension = kDimension2D;
    m_TextureFormat = format;
    m_CompleteImageSize = imageSize;
    m_ImageData = buffer;
    m_Width = width;
    m_Height = height;
    m_MipMap = (flags & kMipChainFlag) != 0;
    m_CreationFlags = flags;
    m_ImageCount = imageCount;
    UpdateDerivedSizes();
}

void Texture2D::UpdateGLSize() {
    m_GLWidth = GetGLTextureSize(m_Width, m_MipMap, m_TextureFormat);
    m_GLHeight = GetGLTextureSize(m_Height, m_MipMap, m_TextureFormat);
    // An edge of 0 gets a texel size of 1 instead of a division by zero.
    SetTexelSize(m_GLWidth > 0 ? 1.0f / float(m_GLWidth) : 1.0f, m_GLHeight > 0 ? 1.0f / float(m_GLHeight) : 1.0f);
}

void Texture2D::UpdatePOTStatus() {
    m_IsPowerOfTwo = IsPowerOfTwoEdge(m_Width) && IsPowerOfTwoEdge(m_Height);
    // At level 1 a texture without mipmaps whose edges aren't powers of two is switched to
    // clamping, whatever wrap mode it had. Only the field changes here; the device learns of it
    // with the next upload or ApplySettings.
    if (!m_IsPowerOfTwo && !m_MipMap && GetGfxDeviceCaps().npotTextures == 1)
        GetSettings().m_WrapMode = kWrapClamp;
}

// Unlike IsNPOTTextureAllowed, this also looks at the format: at level 1 a device may leave
// compressed textures out.
bool Texture2D::IsNPOTSupported() const {
    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    if (caps.npotTextures == 0)
        return false;
    if (caps.npotTextures == 1 && caps.npotExcludesCompressed && IsCompressedTextureFormat(m_TextureFormat))
        return false;
    return m_MipMap ? caps.npotTextures == 2 : caps.npotTextures > 0;
}

int32_t Texture2D::CountMipmaps() const {
    // Counted from the device size, which can differ from the number of levels in memory. A
    // 100x100 texture held as 128x128 has 8 levels on the device but 7 in its data.
    return m_MipMap ? CalculateMipMapCount3D(m_GLWidth, m_GLHeight, 1) : 1;
}

uint32_t Texture2D::GetUnscaledTextureID() const {
    return m_UnscaledUploaded ? m_UnscaledTextureID : GetTextureID();
}

// The base call covers the main texture and the users. The unscaled copy needs the same sampler
// settings, or the two would sample differently.
void Texture2D::ApplySettings() {
    Texture::ApplySettings();
    if (m_UnscaledUploaded)
        GetSettings().Apply(static_cast<int32_t>(m_UnscaledTextureID), GetDimension(), HasMipMaps(),
                            GetActiveTextureColorSpace());
}

void Texture2D::DeleteGfxTextures() {
    // Without a device there is nothing to delete, but the flags are still cleared, so the next
    // upload creates storage anew.
    if (!IsGfxDevicePresent()) {
        m_Uploaded = m_UnscaledUploaded = false;
        return;
    }
    if (m_Uploaded) {
        GetGfxDevice().DeleteTexture(static_cast<TextureID>(GetTextureID()));
        m_Uploaded = false;
    }
    if (m_UnscaledUploaded) {
        GetGfxDevice().DeleteTexture(static_cast<TextureID>(m_UnscaledTextureID));
        m_UnscaledUploaded = false;
    }
}

void Texture2D::UnloadFromGfxDevice(bool forceUnloadAll) {
    // Apply locks a texture when it gives up its pixels. The device copy is then the one to keep,
    // so only a forced unload removes it.
    if (m_Locked && !forceUnloadAll)
        return;
    DeleteGfxTextures();
}

// A locked texture keeps its device copy untouched. One with pixels in memory is sent again with
// new storage; one whose pixels were dropped is read back from disk.
void Texture2D::UploadToGfxDevice() {
    if (m_Locked)
        return;
    if (m_ImageData != nullptr || m_IsReadable) {
        UploadTexture(true);
        return;
    }
    // Reading from disk overwrites the sampler settings, so values changed at run time are saved
    // first, then put back and applied.
    const GLTextureSettings kept = GetSettings();
    if (PersistentManager* persistent = GetPersistentManagerPtr())
        persistent->ReloadFromDisk(*this);
    GetSettings() = kept;
    ApplySettings();
}

// Skips the earlier images, then the larger levels of this one. For 64x64 RGBA32 with mipmaps,
// level 2 starts at 16384 + 4096 = 20480; in image 1 the 21844 bytes of image 0 are added, giving
// 42324.
uint8_t* Texture2D::LevelData(int32_t imageIndex, int32_t level) const {
    return m_ImageData + int64_t(imageIndex) * m_CompleteImageSize +
           CalculateMipMapsSize(m_Width, m_Height, m_TextureFormat, level);
}

// The size is cleared along with the pixels, so it doesn't describe a buffer that is gone.
void Texture2D::DropPixelsUnlessReadable() {
    if (m_IsReadable)
        return;
    FreeImageData();
    m_CompleteImageSize = 0;
}

// Sends the main image and, when data and device sizes differ, a second unscaled one. forceCreate
// makes new device storage even where some exists. Unless the texture is readable its pixels are
// gone afterwards, so a second direct call would report missing memory.
void Texture2D::UploadTexture(bool forceCreate) {
    if (m_ImageData == nullptr) {
        ReportError(0, "No Texture memory available to upload", GetInstanceID());
        return;
    }
    // An empty texture has nothing to send, and the texel sizes further on divide by these edges.
    if (m_Width == 0 || m_Height == 0)
        return;
    UploadImage main, unscaled;
    PrepareUploadImages(main, unscaled);
    // In padded mode the device size follows the image just prepared. This has to come before
    // CountMipmaps, which reads m_GLWidth and m_GLHeight.
    if (GetUsageMode() == kPaddedUsageMode) {
        m_GLWidth = main.width;
        m_GLHeight = main.height;
        SetTexelSize(1.0f / float(m_GLWidth), 1.0f / float(m_GLHeight));
    }
    const int32_t mipCount = CountMipmaps();
    // At least one level is left to upload: a limit of 3 on a texture with 2 levels skips 1, and a
    // texture without mipmaps skips none.
    const int32_t skip = std::max(0, std::min(GetGlobalMipLimit(), mipCount - 1));
    const uint32_t passedFlag = (m_CreationFlags & kDeviceUploadFlag) != 0 ? kDeviceUploadFlag2 : 0;
    GfxDevice& device = GetGfxDevice();
    const int32_t colorSpace = GetUploadColorSpace();
    // Storage is created on the first upload or on request; otherwise the new pixels go into the
    // storage already there.
    uint32_t flags = (forceCreate || !m_Uploaded ? kDeviceCreateStorage : 0) | passedFlag;
    device.UploadTexture2D(static_cast<TextureID>(GetTextureID()), GetDimension(), main.data, main.imageSize,
                           main.width, main.height, main.format, mipCount, flags, skip, GetUsageMode(), colorSpace);
    GetSettings().Apply(static_cast<int32_t>(GetTextureID()), GetDimension(), m_MipMap, colorSpace);
    m_Uploaded = true;

    if ((m_Width != m_GLWidth || m_Height != m_GLHeight) && GetUsageMode() != kPaddedUsageMode) {
        // The flags are worked out before m_UnscaledUploaded is set, as they depend on its old
        // value. It has to be set before the upload, because GetUnscaledTextureID returns the main
        // name until then.
        flags = (forceCreate || !m_UnscaledUploaded ? kDeviceCreateStorage : 0) | passedFlag;
        m_UnscaledUploaded = true;
        device.UploadTexture2D(static_cast<TextureID>(GetUnscaledTextureID()), GetDimension(), unscaled.data,
                               unscaled.imageSize, unscaled.width, unscaled.height, unscaled.format, mipCount, flags,
                               skip, GetUsageMode(), colorSpace);
        GetSettings().Apply(static_cast<int32_t>(m_UnscaledTextureID), GetDimension(), m_MipMap, colorSpace);
    }
    // An image that doesn't point at m_ImageData is a temporary made by PrepareUploadImages. This
    // loop must run before the pixels are dropped: once m_ImageData is null, the texture's own
    // buffer would look like a temporary and be freed twice.
    for (const UploadImage* image : {&main, &unscaled})
        if (image->data != m_ImageData)
            ORVEX_FREE(kMemTexture, image->data);
    DropPixelsUnlessReadable();
}

// Chooses what to upload. If the device takes the data as it is, both results point at the
// texture's own pixels. Otherwise main is a scaled copy at device size and unscaled keeps the
// texture's format without scaling; in padded mode main is the unscaled copy. The caller frees
// every buffer that isn't the texture's own.
void Texture2D::PrepareUploadImages(UploadImage& main, UploadImage& unscaled) {
    if (m_TextureDimension == 1)
        m_TextureDimension = kDimension2D;
    const int32_t block = GetTextureFormatBlockSize(m_TextureFormat);
    const UploadImage own{m_ImageData, m_Width, m_Height, m_TextureFormat, m_CompleteImageSize * m_ImageCount};
    // No copy is made when both edges are whole blocks and the device accepts the size.
    if (m_Width % block == 0 && m_Height % block == 0 && (m_IsPowerOfTwo || IsNPOTSupported())) {
        main = unscaled = own;
        SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
        return;
    }
    const bool padded = GetUsageMode() == kPaddedUsageMode;
    const bool compressed = IsCompressedTextureFormat(m_TextureFormat);
    auto makeImage = [this](int32_t format) {
        const int64_t size = ImageBytes(m_GLWidth, m_GLHeight, format, m_MipMap);
        const size_t bytes = static_cast<size_t>(size * m_ImageCount);
        // Zeroed, so a level a decoder refuses uploads black rather than stale memory.
        auto* data = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemTexture, bytes + 16, 32));
        std::memset(data, 0, bytes + 16);
        return UploadImage{data, m_GLWidth, m_GLHeight, format, static_cast<int32_t>(size * m_ImageCount)};
    };
    // Compressed texels can't be scaled in place, so the main image is decoded to RGBA32 while the
    // unscaled one keeps its blocks. A 100x50 DXT1 texture on a device that needs powers of two
    // becomes 128x64 in both, one scaled and one not.
    if (!padded)
        main = makeImage(compressed ? int32_t(kTexFormatRGBA32) : m_TextureFormat);
    unscaled = makeImage(m_TextureFormat);
    const int32_t levels = CountMipmaps();
    for (int32_t image = 0; image < m_ImageCount; ++image) {
        for (int32_t level = 0; level < levels; ++level) {
            const int32_t w = std::max(1, m_GLWidth >> level);
            const int32_t h = std::max(1, m_GLHeight >> level);
            if (!padded) {
                // The image offset is taken in the format of main, which needs more bytes than the
                // texture's own format when the data was compressed.
                const int64_t mainImageSize = ImageBytes(m_GLWidth, m_GLHeight, main.format, m_MipMap);
                uint8_t* levelData = main.data + image * mainImageSize +
                                     CalculateMipMapsSize(m_GLWidth, m_GLHeight, main.format, level);
                const Images::ImageView view(w, h, GetRowBytes(w, main.format), main.format, levelData);
                ExtractImageInternal(view, true, image);
            }
            FillUnscaledLevel(unscaled, image, level);
        }
    }
    // Only the padded copy was built, so it becomes the main image. The texture's own pixels fill
    // the other slot; UploadTexture makes no second upload in this mode and won't free them.
    if (padded) {
        main = unscaled;
        unscaled = own;
    }
}

// Writes one level of the unscaled image at device size from the level of the data picked by
// SourceLevelFor. Offsets in the destination follow the device size and those in the source the
// data size, so the two layouts must not be mixed.
void Texture2D::FillUnscaledLevel(const UploadImage& unscaled, int32_t image, int32_t level) const {
    const int32_t w = std::max(1, m_GLWidth >> level);
    const int32_t h = std::max(1, m_GLHeight >> level);
    const int64_t imageSize = ImageBytes(m_GLWidth, m_GLHeight, m_TextureFormat, m_MipMap);
    uint8_t* destination =
        unscaled.data + image * imageSize + CalculateMipMapsSize(m_GLWidth, m_GLHeight, m_TextureFormat, level);
    const int32_t sourceLevel = SourceLevelFor(w, h);
    const int32_t sourceWidth = std::max(1, m_Width >> sourceLevel);
    const int32_t sourceHeight = std::max(1, m_Height >> sourceLevel);
    if (m_ImageData == nullptr) {
        ReportError(0, "Texture data can not be accessed", GetInstanceID());
        return;
    }
    // Blocks are moved over without decoding, so the level keeps its compressed format.
    if (IsCompressedTextureFormat(m_TextureFormat)) {
        CopyCompressedImageBlocks(m_TextureFormat, LevelData(image, sourceLevel), sourceWidth, sourceHeight,
                                  destination, w, h, true);
        return;
    }
    const Images::ImageView target(w, h, GetRowBytes(w, m_TextureFormat), m_TextureFormat, destination);
    const Images::ImageView source(sourceWidth, sourceHeight, GetRowBytes(sourceWidth, m_TextureFormat),
                                   m_TextureFormat, LevelData(image, sourceLevel));
    target.BlitImage(source, 0);
    // The smaller edges mark how far source texels can reach in the target, so padding starts
    // after them.
    PadImageEdges(target, std::min(w, sourceWidth), std::min(h, sourceHeight));
}

int32_t Texture2D::SourceLevelFor(int32_t width, int32_t height) const {
    // The axis that needs more halvings decides. For a 256x256 texture a 64x64 request gives 8 - 6
    // = 2, so level 2; a 512x512 request gives -1, which is raised to level 0. Without mipmaps the
    // answer is 0.
    int32_t level = std::max(FloorLog2(m_Width) - FloorLog2(width), FloorLog2(m_Height) - FloorLog2(height));
    const int32_t top = m_MipMap ? CalculateMipMapCount3D(m_Width, m_Height, 1) - 1 : 0;
    return std::clamp(level, 0, std::max(0, top));
}

bool Texture2D::ExtractImage(const Images::ImageView& image, int32_t imageIndex) const {
    return ExtractImageInternal(image, true, imageIndex);
}

// Copies the best matching level into the caller's image, scaled to it or, with scale off,
// unscaled and padded at the edges. A bad image index or a refusal by the decoder returns false
// without a report and leaves the target as it was.
bool Texture2D::ExtractImageInternal(const Images::ImageView& image, bool scale, int32_t imageIndex) const {
    if (m_ImageData == nullptr) {
        ReportError(0, "Texture is not accessible.", GetInstanceID());
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
        return false;
    const int32_t level = SourceLevelFor(image.GetWidth(), image.GetHeight());
    const int32_t w = std::max(1, m_Width >> level);
    const int32_t h = std::max(1, m_Height >> level);
    auto blit = [&image, scale](const Images::ImageView& source) {
        image.BlitImage(source, scale ? 2 : 0);
        if (!scale)
            PadImageEdges(image, std::min(image.GetWidth(), source.GetWidth()),
                          std::min(image.GetHeight(), source.GetHeight()));
    };
    if (!IsCompressedTextureFormat(m_TextureFormat)) {
        blit(Images::ImageView(w, h, GetRowBytes(w, m_TextureFormat), m_TextureFormat, LevelData(imageIndex, level)));
        return true;
    }
    // The decoder works on whole 4x4 blocks, so a 2x2 level is decoded into 4x4 texels and the 2x2
    // part is cut out for the copy.
    const int32_t decodedWidth = RoundUpToMultiple(w, 4);
    const int32_t decodedHeight = RoundUpToMultiple(h, 4);
    std::vector<uint8_t> decoded(size_t(decodedWidth) * size_t(decodedHeight) * 4, 0);
    if (!GetModuleInterface<GfxImageServices>().DecompressTextureBlocks(
            m_TextureFormat, w, h, LevelData(imageIndex, level), decodedWidth, decodedHeight, decoded.data()))
        return false;
    const Images::ImageView whole = RGBA32View(decodedWidth, decodedHeight, decoded.data());
    blit(whole.GetSubImage(0, 0, w, h));
    return true;
}

// Builds the smaller levels of each image from its own level 0 and overwrites what they held.
// Nothing reaches the device until an upload.
void Texture2D::RebuildMipMap() {
    if (m_ImageData == nullptr || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat)) {
        ReportError(0, "Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    for (int32_t image = 0; image < m_ImageCount; ++image)
        CreateMipMap(LevelData(image, 0), m_Width, m_Height, 1, m_TextureFormat);
}

// Replaces the storage with a single image; the old pixels aren't carried over, and the new ones
// hold the fill byte until they are written.
bool Texture2D::Resize(int32_t width, int32_t height, int32_t format, bool hasMipMap) {
    if (!m_IsReadable) {
        ReportError(0, "Texture is not readable.", GetInstanceID());
        return false;
    }
    if (IsCompressedTextureFormat(format)) {
        ReportError(0, "Can't resize to a compressed texture format", GetInstanceID());
        return false;
    }
    return InitTexture(width, height, format, hasMipMap ? uint32_t(kMipChainFlag) : 0u, 1, 0);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    // Both flags are set before the upload, because UploadTexture ends by freeing the pixels of a
    // texture that isn't readable. The lock then keeps later reloads away from a device copy that
    // memory can no longer restore.
    if (makeNoLongerReadable) {
        m_IsReadable = false;
        m_Locked = true;
    }
    // The mipmaps have to be rebuilt before the upload to be part of it. Compressed textures are
    // passed over here, as RebuildMipMap would report an error for them.
    if (!IsCompressedTextureFormat(m_TextureFormat) && updateMipmaps)
        RebuildMipMap();
    UploadTexture(false);
}

// The view points into the texture's own buffer, so writes through it change the texture, and it
// is valid only until the storage is freed or replaced. The level range comes from the data size,
// not the device size.
bool Texture2D::GetMipImageView(Images::ImageView& view, int32_t imageIndex, int32_t mipLevel) const {
    if (m_ImageData == nullptr || IsCompressedTextureFormat(m_TextureFormat) || imageIndex < 0 ||
        imageIndex >= m_ImageCount || mipLevel < 0 || mipLevel >= (m_MipMap ? CalculateMipMapCount3D(m_Width, m_Height, 1) : 1))
        return false;
    const int32_t w = std::max(1, m_Width >> mipLevel);
    const int32_t h = std::max(1, m_Height >> mipLevel);
    view = Images::ImageView(w, h, GetRowBytes(w, m_TextureFormat), m_TextureFormat, LevelData(imageIndex, mipLevel));
    return view.GetData() != nullptr;
}

namespace {

constexpr const char* kNotReadableFormat =
    "Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can make the texture "
    "readable in the Texture Import Settings.";

} // namespace

// Changes level 0 in memory only; Apply rebuilds the smaller levels and sends the result to the
// device. The wrap mode tells SetImagePixel whether coordinates are to be clamped.
void Texture2D::SetPixel(int32_t imageIndex, int32_t x, int32_t y, const ColorRGBAf& colour) {
    if (m_ImageData == nullptr) {
        ReportErrorFormat(0, m_IsReadable ? "Texture '%s' has no data" : kNotReadableFormat, GetName());
        return;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount) {
        ReportErrorFormat(0, "SetPixel called on an undefined image (valid values are 0 - %d", m_ImageCount - 1);
        return;
    }
    Images::ImageView view;
    if (!GetMipImageView(view, imageIndex, 0)) {
        ReportError(0,
                    IsCompressedTextureFormat(m_TextureFormat)
                        ? "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"
                        : "Unable to retrieve image reference",
                    GetInstanceID());
        return;
    }
    const GfxImageLayout layout{view.GetFormat(), view.GetWidth(), view.GetHeight(), view.GetRowBytes()};
    SetImagePixel(layout, view.GetData(), x, y, GetWrapMode() == kWrapClamp, colour);
}

ColorRGBAf Texture2D::GetPixelBilinear(int32_t imageIndex, float u, float v) const {
    const ColorRGBAf white(1.0f, 1.0f, 1.0f, 1.0f);
    if (m_ImageData == nullptr) {
        ReportErrorFormat(0, m_IsReadable ? "Texture '%s' has no data" : kNotReadableFormat, GetName());
        return white;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount) {
        ReportErrorFormat(0, "GetPixelBilinear called on an undefined image (valid values are 0 - %d",
                          m_ImageCount - 1);
        return white;
    }
    // White is also the answer for every failure above, so a caller can't tell it from a white
    // texel.
    ColorRGBAf result = white;
    GetImagePixelBilinear(result, LevelData(imageIndex, 0), m_Width, m_Height, m_TextureFormat,
                          GetWrapMode() == kWrapClamp, u, v);
    return result;
}

void Texture2D::GetPixels32Size(int32_t mipLevel, int32_t& width, int32_t& height) const {
    const int32_t minimum = IsCompressedTextureFormat(m_TextureFormat) ? GetMinimumMipSize(m_TextureFormat) : 1;
    // Shifting an int32 by a negative count or by 32 and more is undefined, so the level is held
    // to 0 to 31. Where a compressed format has a minimum of 4, level 5 of a 64-wide texture
    // reports 4 rather than 2.
    const int32_t shift = std::clamp(mipLevel, 0, 31);
    width = std::max(m_Width >> shift, minimum);
    height = std::max(m_Height >> shift, minimum);
}

// Writes one level of image 0 as RGBA32. The capacity is in bytes and must cover the size given by
// GetPixels32Size: level 1 of a 64x64 texture needs 32 * 32 * 4 = 4096. Every false return comes
// without a report.
bool Texture2D::GetPixels32(int32_t mipLevel, uint8_t* destination, size_t capacity) const {
    if (m_ImageData == nullptr || destination == nullptr || mipLevel < 0 ||
        mipLevel >= (m_MipMap ? CalculateMipMapCount3D(m_Width, m_Height, 1) : 1))
        return false;
    int32_t width = 0, height = 0;
    GetPixels32Size(mipLevel, width, height);
    if (capacity < size_t(width) * size_t(height) * 4)
        return false;
    const Images::ImageView target = RGBA32View(width, height, destination);
    if (!IsCompressedTextureFormat(m_TextureFormat)) {
        Images::ImageView level;
        if (!GetMipImageView(level, 0, mipLevel))
            return false;
        target.BlitImage(level, 0);
        return true;
    }
    // Decoders write whole blocks, so the level goes through a buffer of whole blocks first.
    const int32_t minimum = GetMinimumMipSize(m_TextureFormat);
    const int32_t scratchWidth = RoundUpToMultiple(width, minimum);
    const int32_t scratchHeight = RoundUpToMultiple(height, minimum);
    std::vector<uint8_t> scratch(size_t(scratchWidth) * size_t(scratchHeight) * 4, 0);
    if (!GetModuleInterface<GfxImageServices>().DecompressTextureBlocks(
            m_TextureFormat, width, height, LevelData(0, mipLevel), scratchWidth, scratchHeight, scratch.data()))
        return false;
    // Only the part that belongs to the level is copied, so the rows in the destination stay
    // tightly packed.
    target.BlitImage(RGBA32View(scratchWidth, scratchHeight, scratch.data()).GetSubImage(0, 0, width, height), 0);
    return true;
}

} // namespace Orvex
