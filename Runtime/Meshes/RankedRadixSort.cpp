/*
 * Sorts 32-bit keys by counting all four byte histograms in one pass, then scattering the current
 * order of indices into a scratch buffer, lowest byte first, and swapping the two. Every pass is
 * stable, so equal bytes keep the order of earlier passes and earlier calls.
 */
#include "Runtime/Meshes/RankedRadixSort.h"

#include <array>
#include <numeric>

namespace Orvex {

namespace {

constexpr uint32_t kBuckets = 256;

uint32_t ByteOf(uint32_t key, uint32_t byte) {
    return (key >> (8 * byte)) & 0xFF;
}

} // namespace

bool RankedRadixSort::IsAlreadySorted(const uint32_t* keys, uint32_t count, bool signedKeys) const {
    for (uint32_t i = 1; i < count; ++i) {
        const uint32_t a = keys[m_Ranks[i - 1]], b = keys[m_Ranks[i]];
        if (signedKeys ? static_cast<int32_t>(a) > static_cast<int32_t>(b) : a > b)
            return false;
    }
    return true;
}

void RankedRadixSort::Sort(const uint32_t* keys, uint32_t count, bool signedKeys) {
    // The order left behind only means something for keys of the same count: ranks of a longer
    // run would name keys past this one's end.
    if (count != m_Ranks.size()) {
        m_Ranks.resize(count);
        m_Scratch.resize(count);
        std::iota(m_Ranks.begin(), m_Ranks.end(), 0u);
    }
    std::array<std::array<uint32_t, kBuckets>, 4> histograms{};
    for (uint32_t i = 0; i < count; ++i)
        for (uint32_t byte = 0; byte < 4; ++byte)
            ++histograms[byte][ByteOf(keys[i], byte)];
    // No keys also count as sorted, so keys[0] below exists.
    if (IsAlreadySorted(keys, count, signedKeys))
        return;
    for (uint32_t byte = 0; byte < 4; ++byte) {
        const std::array<uint32_t, kBuckets>& histogram = histograms[byte];
        // A byte that all keys share would leave the order as it is. The histogram doesn't depend
        // on the order, so the first key can stand for the rest.
        if (histogram[ByteOf(keys[0], byte)] == count)
            continue;
        // Negative keys (top byte 128 and up) come first.
        const uint32_t firstBucket = byte == 3 && signedKeys ? 128 : 0;
        std::array<uint32_t, kBuckets> offsets{};
        uint32_t offset = 0;
        for (uint32_t step = 0; step < kBuckets; ++step) {
            // For signed keys the buckets run 128 to 255, then 0 to 127: 0xFFFFFFFF (-1) lands
            // ahead of 1.
            const uint32_t bucket = (firstBucket + step) % kBuckets;
            offsets[bucket] = offset;
            offset += histogram[bucket];
        }
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t id = m_Ranks[i];
            m_Scratch[offsets[ByteOf(keys[id], byte)]++] = id;
        }
        m_Ranks.swap(m_Scratch);
    }
}

} // namespace Orvex
