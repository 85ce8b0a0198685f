/*
 * Converts rational times to nanoseconds and seconds, and compares them by way of nanoseconds.
 */
#include "Platform/Media/MediaTime.h"

namespace Orvex {

namespace {
constexpr int64_t kNanosecondsPerSecond = 1000000000;
}

MediaTime MakeMediaTime(int64_t value, int32_t timescale) {
    return MediaTime{value, timescale, MediaTime::kValid, 0};
}

MediaTime MediaTimeFromNanoseconds(int64_t nanoseconds) {
    return MakeMediaTime(nanoseconds, static_cast<int32_t>(kNanosecondsPerSecond));
}

int64_t MediaTimeToNanoseconds(const MediaTime& time) {
    if (!time.IsValid())
        return 0;
    // Whole seconds first, so that long times at fine timescales do not overflow.
    const int64_t seconds = time.value / time.timescale;
    // 100 at timescale 30 gives 3 seconds and a rest of 10, so 3333333333 ns. The rest stays below
    // a 32-bit timescale, so its product fits in 64 bits.
    const int64_t rest = time.value % time.timescale;
    return seconds * kNanosecondsPerSecond + rest * kNanosecondsPerSecond / time.timescale;
}

double MediaTimeToSeconds(const MediaTime& time) {
    return time.IsValid() ? static_cast<double>(time.value) / time.timescale : 0.0;
}

// Times that differ by less than a nanosecond can compare equal.
int CompareMediaTimes(const MediaTime& a, const MediaTime& b) {
    const int64_t left = MediaTimeToNanoseconds(a);
    const int64_t right = MediaTimeToNanoseconds(b);
    return left < right ? -1 : (left > right ? 1 : 0);
}

} // namespace Orvex
