// Runtime/Graphics/TemporaryRenderTexturePool.h
#pragma once
#include <cstdint>
#include <set>

namespace Orvex {

class BlockPool;
class RenderTexture;

// Scratch render targets for part of a frame: a request takes the oldest returned texture of the
// same parameters or makes a new one; returned textures wait on the free list and are destroyed
// once unused for longer than the age the player loop gives.
class TemporaryRenderTexturePool {
public:
    // Request flags: a cube; asked by a script (created by scripts, a reused one's contents
    // discarded); the depth-surface flag.
    enum Flags : uint32_t { kCube = 1, kFromScript = 2, kDepthSurface = 4 };

    TemporaryRenderTexturePool() = default;
    ~TemporaryRenderTexturePool();
    TemporaryRenderTexturePool(const TemporaryRenderTexturePool&) = delete;
    TemporaryRenderTexturePool& operator=(const TemporaryRenderTexturePool&) = delete;

    // A width or height below 1 takes the current camera's edge, divided by n for -n. Null for a
    // cube of unequal or non-power-of-two edges, a sample count other than 1, 2, 4 or 8, or a
    // camera-relative size without a camera. readWrite 0 default, 1 linear, 2 sRGB.
    RenderTexture* GetTemporary(int32_t width, int32_t height, int32_t depthFormat, int32_t format,
                                uint32_t flags, int32_t readWrite, int32_t antiAliasing);
    // A texture the pool did not hand out is reported and left alone.
    void ReleaseTemporary(RenderTexture* texture);
    // Advances the frame counter and destroys free textures unused for more than maxAge frames.
    void GarbageCollect(int32_t maxAge);
    // Destroys every texture the pool knows, taken or free.
    void ReleaseAll();

    int32_t GetCreatedCount() const { return m_CreatedCount; }

private:
    struct FreeEntry {
        FreeEntry* previous;
        FreeEntry* next;
        int32_t frame;
        int32_t instanceID;
    };

    void Unlink(FreeEntry* entry);
    RenderTexture* TakeFree(int32_t width, int32_t height, int32_t depthFormat, int32_t format,
                            int32_t dimension, bool sRGB, int32_t antiAliasing, bool depthSurface);
    RenderTexture* MakeNew(int32_t width, int32_t height, int32_t depthFormat, int32_t format,
                           int32_t dimension, bool sRGB, int32_t antiAliasing, bool depthSurface);
    static BlockPool& GetEntryPool();

    FreeEntry* m_First = nullptr;
    FreeEntry* m_Last = nullptr;
    std::set<int32_t> m_Taken;
    int32_t m_CreatedCount = 0;
    int32_t m_Frame = 0;
};

// The process's pool: null before CreateTemporaryRenderTexturePool and after its destruction.
TemporaryRenderTexturePool* GetTemporaryRenderTexturePool();
void CreateTemporaryRenderTexturePool();
void DestroyTemporaryRenderTexturePool();

} // namespace Orvex
