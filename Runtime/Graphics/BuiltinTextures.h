// Runtime/Graphics/BuiltinTextures.h
#pragma once
#include <cstdint>

namespace Orvex {

class Texture;
class Texture2D;
class Texture3D;

// The tiny textures shaders and render passes rely on without any asset: plain colours, a flat
// normal map, a grey ramp, a random-rotation table, the halo and light falloff lookups and the
// default texture of each dimension. Each is null until graphics start-up makes it.
struct BuiltinTextures {
    Texture* white = nullptr;
    Texture* black = nullptr;
    Texture* red = nullptr;
    Texture* gray = nullptr;
    Texture* bump = nullptr;
    Texture* grayscaleRamp = nullptr;
    Texture* randomRotation = nullptr;
    Texture* haloFalloff = nullptr;
    Texture* attenuation = nullptr;
    // Alpha8 4 x 4 x 16: slice z is a dither pattern of coverage z / 15. Stays null where the device
    // has no volume textures.
    Texture* ditherMask = nullptr;
    // Device texture IDs by dimension code: 2 and 5 the 2D default, 3 the volume (0 where the device
    // has no volume textures), 4 the cube.
    int32_t defaultTextureIDs[6] = {};
};

BuiltinTextures& GetBuiltinTextures();

// Makes the textures once; later calls do nothing. Needs the graphics device.
void InitializeBuiltinTextures();
// After every object was destroyed at engine clean-up: the next start-up makes them again.
void ForgetBuiltinTextures();
// 0 for dimension codes 0 and 1, outside the table, or before the textures exist.
int32_t GetDefaultTextureIDForDimension(int32_t dimension);

// Fills a texel of a generated texture: its bytes, then x, y, width and height.
using TexelGenerator = void (*)(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
// A new texture whose texels come from the generator, row by row, uploaded (its chain rebuilt first).
Texture2D* CreateGeneratedTexture2D(int32_t width, int32_t height, int32_t format, TexelGenerator generator,
                                    bool mipmaps);
// The volume form: its bytes, then x, y, z, width, height and depth.
using VolumeTexelGenerator = void (*)(uint8_t* texel, int32_t x, int32_t y, int32_t z, int32_t width,
                                      int32_t height, int32_t depth);
// A new volume texture without mips filled slice by slice, uploaded; null where the device has no
// volume textures.
Texture3D* CreateGeneratedTexture3D(int32_t width, int32_t height, int32_t depth, int32_t format,
                                    VolumeTexelGenerator generator);

} // namespace Orvex
