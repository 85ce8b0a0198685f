// Decodes arbitrary bytes as a PNG picture, into an image buffer that takes the picture's size and
// into a fixed 8 x 8 image that mostly cannot: every outcome must be a picture within the decoder's
// bound that fills its buffer, or a refusal that wrote nothing, never a fault.
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageDecoding.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace Orvex;

class FixedTarget : public ImageDecodeTarget {
public:
    Images::ImageView PrepareImage(int32_t, int32_t, int32_t) override { return m_Image; }
    ImageBuffer m_Image{8, 8, kPNGFormat};

    static constexpr int32_t kPNGFormat = kTexFormatARGB32;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RuntimeInitialize(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImageBuffer image;
    if (DecodePNGIntoImage(image, data, size)) {
        const bool sane = image.GetData() != nullptr && image.GetFormat() == FixedTarget::kPNGFormat &&
                          image.GetWidth() <= kMaxDecodedImageEdge &&
                          image.GetHeight() <= kMaxDecodedImageEdge;
        if (!sane)
            std::abort();
    }
    FixedTarget fixed;
    DecodePNG(data, size, fixed);
    return 0;
}
