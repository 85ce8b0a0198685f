// A texture level in a block format as a bundle may carry it, arbitrary bytes in blocks of any
// size the first bytes choose: the software decoder either decodes into its destination, never
// past it, or refuses with nothing written.
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/TextureImageServices.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using namespace Orvex;

constexpr int32_t kFormats[] = {kTexFormatDXT1,        kTexFormatDXT3,       kTexFormatDXT5,
                                kTexFormatPVRTC_RGB2,  kTexFormatPVRTC_RGBA2, kTexFormatPVRTC_RGB4,
                                kTexFormatPVRTC_RGBA4, kTexFormatETC2_RGB,    kTexFormatETC2_RGBA1,
                                kTexFormatETC2_RGBA8};
constexpr uint8_t kUntouched = 0xA5;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6)
        return 0;
    const int32_t format = kFormats[data[0] % (sizeof(kFormats) / sizeof(kFormats[0]))];
    const int32_t width = 1 + data[1] % 64, height = 1 + data[2] % 64;
    const int32_t destinationWidth = 1 + data[3] % 64, destinationHeight = 1 + data[4] % 64;
    // A level holds what its size says; the bytes repeat to fill it.
    std::vector<uint8_t> level(static_cast<size_t>(std::max<int64_t>(CalculateImageSize(width, height, format), 1)));
    for (size_t i = 0; i < level.size(); ++i)
        level[i] = data[5 + i % (size - 5)];
    std::vector<uint8_t> pixels(size_t(destinationWidth) * size_t(destinationHeight) * 4, kUntouched);
    TextureImageServices services;
    if (!services.DecompressTextureBlocks(format, width, height, level.data(), destinationWidth, destinationHeight,
                                          pixels.data()) &&
        std::any_of(pixels.begin(), pixels.end(), [](uint8_t byte) { return byte != kUntouched; }))
        std::abort();
    return 0;
}
