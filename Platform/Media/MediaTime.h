// Platform/Media/MediaTime.h
#pragma once
#include <cstdint>

namespace Orvex {

// A media time as a rational number of seconds (value / timescale); the flags say whether it holds
// a time at all. Times of different timescales compare by the instant they name.
struct MediaTime {
    static constexpr uint32_t kValid = 1;

    int64_t value = 0;
    int32_t timescale = 0;
    uint32_t flags = 0;
    int64_t epoch = 0;

    bool IsValid() const { return (flags & kValid) != 0 && timescale > 0; }
};

MediaTime MakeMediaTime(int64_t value, int32_t timescale);
MediaTime MediaTimeFromNanoseconds(int64_t nanoseconds);
// 0 for a time that is not valid.
int64_t MediaTimeToNanoseconds(const MediaTime& time);
double MediaTimeToSeconds(const MediaTime& time);
// Negative, zero or positive as a names an earlier, the same or a later instant than b; invalid
// times count as zero.
int CompareMediaTimes(const MediaTime& a, const MediaTime& b);

} // namespace Orvex
