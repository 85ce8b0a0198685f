// Assets/race/control/GhostSamples.cpp
#include "Assets/race/control/GhostSamples.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Game {
namespace {

// Little-endian on every client, whatever the device's own order.
template <typename T>
void Put(uint8_t*& at, T value) {
    using Bits = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
    // Works on the value's bit pattern, so a float or double comes back from Take bit for bit.
    const Bits bits = std::bit_cast<Bits>(value);
    // Lowest byte first, by shifting: 1.0f, 0x3F800000, is written as 00 00 80 3F.
    for (size_t i = 0; i < sizeof(T); ++i)
        *at++ = static_cast<uint8_t>(bits >> (8 * i));
}

template <typename T>
T Take(const uint8_t*& at) {
    using Bits = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
    Bits bits = 0;
    // Each byte is widened before its shift; a plain int could not hold the upper bytes of a
    // double.
    for (size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<Bits>(*at++) << (8 * i);
    return std::bit_cast<T>(bits);
}

float Fraction(const GhostState& cur, const GhostState& next, double t) {
    const double span = next.timestamp - cur.timestamp;
    // Keeps the division below from a zero or tiny span, and from a negative one when timestamps
    // run backwards.
    if (span <= 0.0001)
        return 0.0f;
    return std::clamp(static_cast<float>((t - cur.timestamp) / span), 0.0f, 1.0f);
}

} // namespace

void GhostSamples::Write(std::vector<uint8_t>& stream, double timestamp, OrvexEngine::Vector3 pos,
                         OrvexEngine::Quaternion rot, bool nitro) {
    const size_t start = stream.size();
    // Grows once for the whole sample: 8 bytes of time, 7 floats of 4 and the flag make 37. The
    // writes below must fill exactly that, in the order Read takes them.
    stream.resize(start + kSampleBytes);
    uint8_t* at = stream.data() + start;
    Put(at, timestamp);
    for (const float value : {pos.x, pos.y, pos.z, rot.x, rot.y, rot.z, rot.w})
        Put(at, value);
    *at = nitro ? 1 : 0;
}

size_t GhostSamples::Read(std::span<const uint8_t> stream, std::vector<GhostState>& samples) {
    // A cut tail is left out by the division: 100 bytes hold 2 samples and leave 26 to return.
    const size_t whole = stream.size() / kSampleBytes;
    samples.reserve(samples.size() + whole);
    const uint8_t* at = stream.data();
    for (size_t i = 0; i < whole; ++i) {
        GhostState state;
        state.timestamp = Take<double>(at);
        state.pos.x = Take<float>(at);
        state.pos.y = Take<float>(at);
        state.pos.z = Take<float>(at);
        state.rot.x = Take<float>(at);
        state.rot.y = Take<float>(at);
        state.rot.z = Take<float>(at);
        state.rot.w = Take<float>(at);
        state.nitro = *at++ != 0;
        samples.push_back(state);
    }
    return stream.size() - whole * kSampleBytes;
}

std::optional<float> GhostSamples::Place(std::span<const GhostState> samples, int32_t& sequence, double t) {
    const size_t count = samples.size();
    // The negative test comes before the cast, which would turn -1 into a huge index. Lists of no
    // or one sample also end here, having no pair to lie between.
    if (sequence < 0 || static_cast<size_t>(sequence) + 1 >= count)
        return std::nullopt;
    if (!(samples[sequence + 1].timestamp > t)) {
        // Steps only past samples strictly earlier than t. When t equals the next timestamp,
        // sequence stays and the fraction is 1. Past the end, sequence stops on the last sample,
        // and later calls return at the first test.
        while (static_cast<size_t>(sequence) + 1 < count && samples[sequence + 1].timestamp < t)
            ++sequence;
        if (static_cast<size_t>(sequence) + 1 >= count)
            return std::nullopt;
    }
    return Fraction(samples[sequence], samples[sequence + 1], t);
}

} // namespace Game
