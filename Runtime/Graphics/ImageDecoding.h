// Runtime/Graphics/ImageDecoding.h
#pragma once
// JPEG and PNG pictures held in memory decoded over libjpeg and libpng, bottom row first as
// texture images keep them: a JPEG becomes RGB24, a PNG ARGB32 whatever its colour type, depth,
// palette or interlacing. Neither decoder logs a failure of the data; the caller decides what a
// picture that does not decode shows.
#include "Runtime/Graphics/ImageView.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class ImageBuffer;

// What a decoder fills. Asked once, with the picture's size and the format it decodes to, for the
// image to write; an answer of another size or format, or without pixels, fails the decode, so a
// target that could not take the picture never has rows of the picture's width written into it.
class ImageDecodeTarget {
public:
    virtual ~ImageDecodeTarget() = default;
    virtual Images::ImageView PrepareImage(int32_t width, int32_t height, int32_t format) = 0;
};

// The decoders' bound on either edge: no texture is larger.
constexpr int32_t kMaxDecodedImageEdge = 10000;

bool DecodeJPEG(const void* data, size_t size, ImageDecodeTarget& target);
bool DecodePNG(const void* data, size_t size, ImageDecodeTarget& target);

// The decoders into an image buffer, reformatted to the picture; false leaves it as it was unless
// the picture's header had already been taken.
bool DecodeJPEGIntoImage(ImageBuffer& image, const void* data, size_t size);
bool DecodePNGIntoImage(ImageBuffer& image, const void* data, size_t size);

} // namespace Orvex
