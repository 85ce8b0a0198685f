// Runtime/Camera/GraphicsBlit.h
#pragma once
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>

namespace Orvex {

class Material;
class RenderTexture;
class Texture;

// While an image filter runs, its destination is drawn with the scene's depth surface (the
// override source's) so that a filter's last blit keeps that depth.
struct BlitSurfaceOverride {
    bool active = false;
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
};
BlitSurfaceOverride& GetBlitSurfaceOverride();

struct RenderTextureSurfaces {
    RenderSurfaceHandle color = nullptr;
    RenderSurfaceHandle depth = nullptr;
};
// The texture's surfaces (made first when missing), the override's pairing while it is active, or
// the back buffer's for null.
RenderTextureSurfaces GetRenderTextureSurfaces(RenderTexture* texture);

// The destination's surfaces become the active target with its sRGB write state.
void SetBlitTarget(RenderTexture* destination, uint32_t flags);

// The copy's material over "Hidden/BlitCopy", made on first use; null when the shader is missing.
Material* GetBlitMaterial();
// Copies the source over all of the destination (the back buffer for null) with "Hidden/BlitCopy".
void GraphicsBlit(Texture* source, RenderTexture* destination);
// Destroys the copy's material, made again at the next copy; before the shader system stops.
void CleanupBlitMaterial();
// Draws a full-screen quad with the material's pass, every pass for -1, the source as "_MainTex".
void BlitWithMaterial(Texture* source, RenderTexture* destination, Material& material, int32_t pass,
                      bool setTarget);
// One quad over the viewport at z 0.1; u and v are the texture coordinates' extent.
void DrawBlitQuad(bool flip, float u, float v);

} // namespace Orvex
