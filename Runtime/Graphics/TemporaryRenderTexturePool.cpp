/*
 * Lends out render textures and takes them back for reuse. GetTemporary settles the request into
 * concrete parameters, takes a matching texture from the free list or makes one, and records its
 * instance ID as taken. ReleaseTemporary moves the ID from that set to the tail of the free list,
 * stamped with the frame counter that GarbageCollect advances and measures age by. Instance IDs
 * are stored instead of pointers, so each later use resolves the ID again and checks the result.
 */
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/BlockPool.h"
#include "Runtime/Core/Math/PowerOfTwo.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/RenderTextureCameraServices.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"

#include <cstdio>

namespace Orvex {

namespace {

constexpr size_t kEntryBubbleSize = 32768;
constexpr int32_t kPoolFormatDefault = 7;
constexpr int32_t kPoolFormatDefaultHDR = 9;
constexpr int32_t kReadWriteDefault = 0;
constexpr int32_t kReadWriteSRGB = 2;
constexpr uint32_t kHideAndDontSave = 4;
constexpr int32_t kPoolWrapClamp = 1;

TemporaryRenderTexturePool* g_Pool = nullptr;

// -n divides the camera's edge by n; negated in 64 bits, so the most negative edge cannot overflow.
int32_t CameraRelativeEdge(int32_t requested, int32_t cameraEdge) {
    // Zero or more gives the whole camera edge; with an edge of 1920, -2 gives 960 and -4 gives
    // 480.
    if (requested >= 0)
        return cameraEdge;
    return static_cast<int32_t>(int64_t(cameraEdge) / -int64_t(requested));
}

// The ID may no longer lead to an object, or not to a render texture, so the class is checked
// before the cast.
RenderTexture* ResolvePooledTexture(int32_t instanceID) {
    Object* object = ResolvePPtr(instanceID);
    return object != nullptr && object->GetClassID() == RenderTexture::kClassID ? static_cast<RenderTexture*>(object)
                                                                               : nullptr;
}

} // namespace

// Made on first use and shared by all pools of the process, since the list entries have one fixed
// size.
BlockPool& TemporaryRenderTexturePool::GetEntryPool() {
    // Entered into the global list of pools, which owns it from then on.
    static BlockPool* const pool = [] {
        BlockPool* made = ORVEX_NEW(BlockPool, kMemPoolAlloc, false, "mempoolalloc", sizeof(FreeEntry),
                                    kEntryBubbleSize, kMemPoolAlloc);
        made->Register();
        return made;
    }();
    return *pool;
}

// Gives back only the list entries. The textures are destroyed by ReleaseAll, which has to run
// earlier if they are to go with the pool.
TemporaryRenderTexturePool::~TemporaryRenderTexturePool() {
    while (m_First != nullptr) {
        FreeEntry* entry = m_First;
        Unlink(entry);
        GetEntryPool().Deallocate(entry);
    }
}

// A missing neighbour means the entry sits at that end of the list, so the head or tail pointer is
// moved instead; a sole entry leaves both null. The entry's memory is not freed here, so callers
// deallocate it afterwards.
void TemporaryRenderTexturePool::Unlink(FreeEntry* entry) {
    (entry->previous != nullptr ? entry->previous->next : m_First) = entry->next;
    (entry->next != nullptr ? entry->next->previous : m_Last) = entry->previous;
}

RenderTexture* TemporaryRenderTexturePool::GetTemporary(int32_t width, int32_t height, int32_t depthFormat,
                                                        int32_t format, uint32_t flags, int32_t readWrite,
                                                        int32_t antiAliasing) {
    GfxDevice& device = GetGfxDevice();
    // The placeholder formats are replaced before anything else, because the sRGB choice and the
    // search in TakeFree both compare the concrete format.
    if (format == kPoolFormatDefault)
        format = device.GetDefaultRTFormat();
    if (format == kPoolFormatDefaultHDR)
        format = device.GetDefaultHDRRTFormat();
    const bool cube = (flags & kCube) != 0;
    const int32_t dimension = cube ? RenderTexture::kDimensionCube : RenderTexture::kDimension2D;
    // An explicit sRGB request, or the default one under color space 1, turns conversion on, but
    // never for the device's default HDR format.
    const bool sRGB = (readWrite == kReadWriteSRGB || (readWrite == kReadWriteDefault && GetActiveColorSpace() == 1)) &&
                      format != device.GetDefaultHDRRTFormat();
    // One edge below 1 is enough to bring in the camera. Cubes are refused here, before the camera
    // is asked.
    if (width < 1 || height < 1) {
        int32_t cameraWidth = 0, cameraHeight = 0;
        if (cube || !GetModuleInterface<RenderTextureCameraServices>().GetCurrentCameraPixelSize(cameraWidth,
                                                                                                 cameraHeight))
            return nullptr;
        width = CameraRelativeEdge(width, cameraWidth);
        height = CameraRelativeEdge(height, cameraHeight);
    }
    if (cube && (width != height || !IsPowerOfTwo(width)))
        return nullptr;
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
        return nullptr;
    const bool depthSurface = (flags & kDepthSurface) != 0;
    RenderTexture* texture =
        TakeFree(width, height, depthFormat, format, dimension, sRGB, antiAliasing, depthSurface);
    if (texture != nullptr) {
        // A reused texture may still carry the sampling settings of its last holder, so they are
        // put back to fixed values and applied.
        texture->GetSettings() = GLTextureSettings();
        texture->GetSettings().m_WrapMode = kPoolWrapClamp;
        texture->GetSettings().m_Aniso = 0;
        texture->ApplySettings();
        texture->SetCreatedFromScript((flags & kFromScript) != 0);
        // Only script requests have the old contents discarded; other callers get no such call.
        if ((flags & kFromScript) != 0)
            texture->DiscardContents();
    } else {
        texture = MakeNew(width, height, depthFormat, format, dimension, sRGB, antiAliasing, depthSurface);
        texture->SetCreatedFromScript((flags & kFromScript) != 0);
    }
    // Being in this set is what makes ReleaseTemporary accept the texture later.
    m_Taken.insert(texture->GetInstanceID());
    return texture;
}

RenderTexture* TemporaryRenderTexturePool::TakeFree(int32_t width, int32_t height, int32_t depthFormat,
                                                    int32_t format, int32_t dimension, bool sRGB,
                                                    int32_t antiAliasing, bool depthSurface) {
    // Releases append at the tail, so walking from the head finds the texture that has been free
    // longest.
    for (FreeEntry* entry = m_First; entry != nullptr; entry = entry->next) {
        RenderTexture* texture = ResolvePooledTexture(entry->instanceID);
        // All parameters have to match exactly; a larger texture is not used for a smaller
        // request. Entries whose texture is gone are passed over and stay until GarbageCollect or
        // ReleaseAll removes them.
        if (texture == nullptr || texture->GetDepthFormat() != depthFormat || texture->GetColorFormat() != format ||
            texture->GetDimension() != dimension || texture->GetSRGBReadWrite() != sRGB ||
            texture->GetAntiAliasing() != antiAliasing || texture->GetDepthSurfaceFlag() != depthSurface ||
            texture->GetWidth() != width || texture->GetHeight() != height)
            continue;
        // The entry leaves the list before the texture is returned, so the same texture cannot be
        // handed out twice.
        Unlink(entry);
        GetEntryPool().Deallocate(entry);
        return texture;
    }
    return nullptr;
}

RenderTexture* TemporaryRenderTexturePool::MakeNew(int32_t width, int32_t height, int32_t depthFormat,
                                                   int32_t format, int32_t dimension, bool sRGB,
                                                   int32_t antiAliasing, bool depthSurface) {
    // Counts textures made, not requests, and numbers the name: the first is "TempBuffer 1".
    ++m_CreatedCount;
    auto* texture = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    texture->SetHideFlags(kHideAndDontSave);
    char name[32];
    std::snprintf(name, sizeof(name), "TempBuffer %d", m_CreatedCount);
    texture->SetName(name);
    // These are the values TakeFree compares when the texture is free again, so a new parameter
    // has to be added in both places.
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(format);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(dimension);
    texture->SetSRGBReadWrite(sRGB);
    texture->SetAntiAliasing(antiAliasing);
    texture->SetDepthSurfaceFlag(depthSurface);
    texture->OnLoaded(Texture2D::kAwakeFromCode);
    return texture;
}

void TemporaryRenderTexturePool::ReleaseTemporary(RenderTexture* texture) {
    if (texture == nullptr)
        return;
    // A second release of the same texture also ends up in the error, because the first one
    // removed its ID.
    const auto taken = m_Taken.find(texture->GetInstanceID());
    if (taken == m_Taken.end()) {
        ReportError(0, "Attempting to release RenderTexture that were not gotten as a temp buffer",
                    texture->GetInstanceID());
        return;
    }
    m_Taken.erase(taken);
    // The stamp is the frame of the release, so age counts the time spent free and not the time
    // since the request.
    auto* entry = static_cast<FreeEntry*>(GetEntryPool().Allocate());
    *entry = FreeEntry{m_Last, nullptr, m_Frame, texture->GetInstanceID()};
    (m_Last != nullptr ? m_Last->next : m_First) = entry;
    m_Last = entry;
}

void TemporaryRenderTexturePool::GarbageCollect(int32_t maxAge) {
    // The counter moves first, so a texture released just before this call already has age 1. With
    // a maxAge of 2 it survives two calls and is destroyed in the third; with 0 it goes at once.
    ++m_Frame;
    for (FreeEntry* entry = m_First; entry != nullptr;) {
        // Read before the entry is deallocated below, as its links cannot be used afterwards.
        FreeEntry* next = entry->next;
        const int32_t age = m_Frame - entry->frame;
        // An age below zero counts as expired too.
        if (age > maxAge || age < 0) {
            DestroySingleObject(ResolvePooledTexture(entry->instanceID));
            Unlink(entry);
            GetEntryPool().Deallocate(entry);
        }
        entry = next;
    }
}

// Taken textures are destroyed while their holders may still have pointers to them; those pointers
// must not be used or released afterwards.
void TemporaryRenderTexturePool::ReleaseAll() {
    for (int32_t id : m_Taken)
        DestroySingleObject(ResolvePooledTexture(id));
    m_Taken.clear();
    while (m_First != nullptr) {
        FreeEntry* entry = m_First;
        DestroySingleObject(ResolvePooledTexture(entry->instanceID));
        Unlink(entry);
        GetEntryPool().Deallocate(entry);
    }
}

TemporaryRenderTexturePool* GetTemporaryRenderTexturePool() {
    return g_Pool;
}

void CreateTemporaryRenderTexturePool() {
    // A second call keeps the existing pool and what it has lent out.
    if (g_Pool == nullptr)
        g_Pool = ORVEX_NEW(TemporaryRenderTexturePool, kMemRenderer);
}

void DestroyTemporaryRenderTexturePool() {
    ORVEX_DELETE(g_Pool, kMemRenderer);
    // A pool made again later must not find this one's address.
    g_Pool = nullptr;
}

} // namespace Orvex
