// Runtime/GfxDevice/GfxImageServices.h
#pragma once
// What the device back ends need of the texture area above them to turn texture data the GPU
// cannot take into data it can: the software block decoder and the pixel-format blitter. The
// texture area installs its own through the module-interface registry; this default converts
// nothing and answers false.
#include <cstdint>

namespace Orvex {

// How pixels of one texture format lie in memory, row 0 first.
struct GfxImageLayout {
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
};

class GfxImageServices {
public:
    virtual ~GfxImageServices() = default;

    // Decodes width x height pixels of compressed data into 32-bit RGBA pixels laid out as
    // destinationWidth x destinationHeight (at least width x height, at least 4 x 4); false, with
    // nothing written, for a format it does not decode.
    virtual bool DecompressTextureBlocks(int32_t /*format*/, int32_t /*width*/, int32_t /*height*/,
                                         const uint8_t* /*source*/, int32_t /*destinationWidth*/,
                                         int32_t /*destinationHeight*/, uint8_t* /*destination*/) {
        return false;
    }
    // Copies the overlap of the two images, converting the pixel format; false, with nothing
    // written, when it cannot convert between them.
    virtual bool BlitImage(const GfxImageLayout& /*sourceLayout*/, const uint8_t* /*source*/,
                           const GfxImageLayout& /*destinationLayout*/, uint8_t* /*destination*/) {
        return false;
    }
};

} // namespace Orvex
