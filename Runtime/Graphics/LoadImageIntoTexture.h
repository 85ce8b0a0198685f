// Runtime/Graphics/LoadImageIntoTexture.h
#pragma once
// JPEG and PNG pictures held in memory made into a 2D texture: downloaded pictures and player
// photos. A JPEG makes the texture RGB24, a PNG ARGB32; data neither decoder takes shows a small
// red question mark instead.
#include <cstddef>

namespace Orvex {

class Texture2D;

// The decoders into the texture's first image, resized to the picture with the texture's own
// mip setting. False when the picture does not decode or the texture cannot take its size; the
// texture then keeps its size and format unless the picture's header had already resized it.
bool DecodeJPEGIntoTexture(Texture2D& texture, const void* data, size_t size);
bool DecodePNGIntoTexture(Texture2D& texture, const void* data, size_t size);

// JPEG first, then PNG, else the 8 x 8 placeholder; then applied with its mips rebuilt and
// uploaded, and with markNonReadable made unreadable by scripts. `compress` asks for a compressed
// result, which no device here allows for loaded pictures. True once the texture is filled.
bool LoadImageIntoTexture(Texture2D& texture, const void* data, size_t size, bool compress,
                          bool markNonReadable);

} // namespace Orvex
