// Runtime/GfxDevice/GfxDeviceUpcalls.h
#pragma once
#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include <cstdint>

namespace Orvex {

class Polygon2D;
class Sprite;

// What the device needs of the texture, shader, mesh and sprite areas above it: reloads after a
// context loss, the deformation of skinned meshes and sprite outlines. Those areas install their
// own; this default does nothing but the least deformation.
class GfxDeviceUpcalls {
public:
    virtual ~GfxDeviceUpcalls() = default;

    virtual void ReloadAllRenderTextures() {}
    virtual void ReloadAllShaders() {}
    virtual void ReloadAllTextures() {}
    // Runs on job threads, one record each.
    virtual void DeformSkinnedMesh(SkinMeshInfo& info) { CopySkinnedMeshSource(info); }
    // Writes the sprite's outline paths into the empty polygon.
    virtual void GenerateSpriteOutline(const Sprite* /*sprite*/, float /*detail*/, uint8_t /*alphaTolerance*/,
                                       bool /*holeDetection*/, Polygon2D& /*outline*/) {}
};

// Reload flags, run in the order of their values.
enum GfxReloadFlags : uint32_t {
    kGfxReloadRenderTextures = 1,
    kGfxReloadShaders = 2,
    kGfxReloadTextures = 4,
    kGfxReloadAll = 7,
};

// Runs the reloads the flags name, render textures first, then shaders, then textures.
void ReloadGraphicsResources(uint32_t flags);

} // namespace Orvex
