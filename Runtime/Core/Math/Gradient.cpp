// Runtime/Core/Math/Gradient.cpp
#include "Runtime/Core/Math/Gradient.h"

#include "Runtime/Core/Math/OptimizedGradient.h"

#include <algorithm>
#include <utility>

namespace Orvex {

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// The first key k >= 1 whose time is not before the time; kept to the last key so that times out
// of order cannot run the search past the keys in use.
int FindKeyAfter(const uint16_t* times, int count, uint32_t time) {
    int k = 1;
    while (k < count - 1 && time > times[k])
        ++k;
    return k;
}

// Where the time lies between keys k - 1 and k, 0..256.
uint32_t KeyFraction(const uint16_t* times, int k, uint32_t time) {
    // The product fits 32 bits, as 65535 * 65536 is below 2^32. For keys at 0 and 65535, time
    // 32768 gives 32768 >> 8 = 128; the right key's own time gives the full 256. Coinciding keys
    // give 0 at their time.
    uint32_t span = static_cast<uint32_t>(times[k]) - times[k - 1];
    if (span == 0)
        span = 1;
    return (((time - times[k - 1]) * 65536u) / span) >> 8;
}

uint32_t ClampToKeys(const uint16_t* times, int count, uint32_t time) {
    return std::min<uint32_t>(times[count - 1], std::max<uint32_t>(times[0], time));
}

} // namespace

void GradientNEW::SetDefaults() {
    for (int i = 0; i < kMaxKeys; ++i) {
        m_Keys[i] = ColorRGBA32();
        m_ColorTimes[i] = 0;
        m_AlphaTimes[i] = 0;
    }
    // Colour and alpha keys share m_Keys: entry i has its r, g, b at m_ColorTimes[i] but its a at
    // m_AlphaTimes[i].
    m_Keys[0] = m_Keys[1] = ColorRGBA32(kOpaqueWhite);
    m_ColorTimes[1] = m_AlphaTimes[1] = kEndTime;
    m_NumColorKeys = m_NumAlphaKeys = 2;
}

void GradientNEW::SetNumColorKeys(int count) {
    // Clamped before narrowing, since a cast alone would turn 258 into 2.
    m_NumColorKeys = static_cast<uint8_t>(std::clamp(count, 0, kMaxKeys));
}

void GradientNEW::SetNumAlphaKeys(int count) {
    m_NumAlphaKeys = static_cast<uint8_t>(std::clamp(count, 0, kMaxKeys));
}

// A list with fewer than two keys becomes constant over the whole range by copying key 0 to key 1.
// Only that list's channels are copied, as the others belong to the other list.
void GradientNEW::RepairKeyCounts() {
    if (m_NumColorKeys < 2) {
        m_NumColorKeys = 2;
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = kEndTime;
    }
    if (m_NumAlphaKeys < 2) {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = kEndTime;
    }
    // A stored count may be up to 255; the keys and the compiled table hold only kMaxKeys of each.
    m_NumColorKeys = std::min<uint8_t>(m_NumColorKeys, kMaxKeys);
    m_NumAlphaKeys = std::min<uint8_t>(m_NumAlphaKeys, kMaxKeys);
}

// Without two colour keys the colour is white. Without two alpha keys, alpha follows the colour
// times, or is opaque if those are missing too.
uint32_t GradientNEW::EvaluatePacked(uint32_t time) const {
    uint32_t rgb = 0x00FFFFFFu;
    uint32_t a = 0xFFu;
    if (m_NumColorKeys >= 2) {
        const uint32_t t = ClampToKeys(m_ColorTimes, m_NumColorKeys, time);
        const int k = FindKeyAfter(m_ColorTimes, m_NumColorKeys, t);
        const uint32_t f = KeyFraction(m_ColorTimes, k, t);
        const uint32_t l = m_Keys[k - 1].GetUInt32();
        const uint32_t r = m_Keys[k].GetUInt32();
        // Two channels at a time in 16-bit lanes: red and blue, then green and alpha.
        const uint32_t rb = (l & 0x00FF00FFu) + ((((r & 0x00FF00FFu) - (l & 0x00FF00FFu)) * f) >> 8);
        // Green and alpha are shifted down before the multiplication, which brings them back into
        // place. Negative differences wrap harmlessly: from 200 to 100 at 128, the masked byte is
        // 150.
        const uint32_t ga = ((((r >> 8) & 0x00FF00FFu) - ((l & 0xFF00FF00u) >> 8)) * f) + (l & 0xFF00FF00u);
        rgb = (rb & 0x00FF00FFu) | (ga & 0x0000FF00u);
        a = ga >> 24;
    }
    if (m_NumAlphaKeys >= 2) {
        const uint32_t t = ClampToKeys(m_AlphaTimes, m_NumAlphaKeys, time);
        const int k = FindKeyAfter(m_AlphaTimes, m_NumAlphaKeys, t);
        const uint32_t f = KeyFraction(m_AlphaTimes, k, t);
        const uint32_t aLeft = m_Keys[k - 1].a;
        const uint32_t aRight = m_Keys[k].a;
        a = (aLeft + (((aRight - aLeft) * f) >> 8)) & 0xFFu;
    }
    return rgb | (a << 24);
}

// Merges both time lists and samples the gradient at each distinct time, so between neighbours
// colour and alpha each follow a single key pair.
void GradientNEW::InitializeOptimized(OptimizedGradient& out) const {
    uint32_t* times = out.times;
    int count = 0;
    for (int i = 0; i < m_NumColorKeys; ++i)
        times[count++] = m_ColorTimes[i];
    for (int i = 0; i < m_NumAlphaKeys; ++i)
        times[count++] = m_AlphaTimes[i];

    for (int i = 0; i < count - 1; ++i) {
        for (int j = i + 1; j < count;) {
            if (times[j] == times[i])
                std::swap(times[j], times[--count]);
            else
                ++j;
        }
    }
    for (int i = 1; i < count;) {
        if (times[i] < times[i - 1]) {
            std::swap(times[i], times[i - 1]);
            i = std::max(i - 1, 1);
        } else {
            ++i;
        }
    }

    for (int k = 0; k < count; ++k)
        out.colors[k] = EvaluatePacked(times[k]);
    out.count = count;
    // The added 1 makes up for the truncated division, so span times reciprocal never falls below
    // 2^24: a span of 3 gives 5592406, and 3 * 5592406 = 16777218. Entry 0 has no span and is not
    // written.
    for (int k = 1; k < count; ++k)
        out.reciprocals[k] = 16777216u / std::max(times[k] - times[k - 1], 1u) + 1;
}

} // namespace Orvex
