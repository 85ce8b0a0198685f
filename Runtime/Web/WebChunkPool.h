#pragma once
#include <cstdint>

namespace Orvex {

class OrvexWebStream;

// The 128 KiB buffers that carry a download from the feeding thread to a stream's worker, kept
// for reuse (at most four free). A stream holds at most nine at once: taking a tenth waits until
// its worker gives one back, the only back-pressure between download and decompression.
class WebChunkPool {
public:
    // Null when the stream fails while waiting.
    static uint8_t* Acquire(OrvexWebStream& stream);
    static void Return(OrvexWebStream& stream, uint8_t* buffer);
    // Frees the kept buffers; runtime clean-up.
    static void Clear();

    static constexpr int32_t kMaximumOutstanding = 9;
    static constexpr int32_t kMaximumFree = 4;
};

} // namespace Orvex
