/*
 * Computes each particle's place on the texture sheet from its age and seed, keeping no state
 * between calls. Update relies on the limits set by CheckConsistency, such as at least one tile
 * per axis.
 */
#include "Runtime/Particles/Modules/UVModule.h"

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRandom.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr uint32_t kFrameRandom = 0x13740583u;
constexpr uint32_t kRowRandom = 0xAF502044u;

float Fraction(float value) {
    return value - std::floor(value);
}

} // namespace

void UVModule::CheckConsistency() {
    m_AnimationType = std::clamp<int32_t>(m_AnimationType, kWholeSheet, kSingleRow);
    m_TilesX = std::max<int32_t>(m_TilesX, 1);
    m_TilesY = std::max<int32_t>(m_TilesY, 1);
    // Whole cycles only; NaN and anything below 2 is one cycle, and huge values stay finite.
    const float whole = std::trunc(std::min(m_Cycles, 1e9f));
    m_Cycles = whole >= 2.0f ? whole : 1.0f;
    // Must come after the m_TilesY clamp, which keeps the upper bound from falling below 0.
    m_RowIndex = std::clamp<int32_t>(m_RowIndex, 0, m_TilesY - 1);
    m_FrameOverTime.SetScalar(std::clamp(m_FrameOverTime.GetScalar(), 0.0f, 1.0f));
}

void UVModule::Update(const ParticleBuffer& particles, float* sheetValues, size_t first, size_t end) const {
    // The tile count in 64 bits: two large stored counts overflow 32.
    const double tiles = static_cast<double>(m_TilesX) * static_cast<double>(m_TilesY);
    // One row's share of the sheet: 4 by 2 tiles give 4 / 8 = 0.5.
    const float rowHeight = static_cast<float>(m_TilesX / tiles);
    const float fixedRowStart = rowHeight * std::floor(static_cast<float>(m_TilesY) * (rowHeight * static_cast<float>(m_RowIndex)));
    for (size_t i = first; i < end; ++i) {
        const float tn = NormalizedAge(particles.startLifetime[i], particles.lifetime[i]);
        const float r = ParticleRandom01(particles.randomSeed[i], kFrameRandom);
        // Two cycles at curve value 0.75 give 1.5, so phase 0.5. With whole cycles, a curve value
        // of 1 wraps to 0, the first tile.
        const float phase = Fraction(m_Cycles * m_FrameOverTime.Evaluate(tn, r));
        if (m_AnimationType == kWholeSheet) {
            sheetValues[i] = phase;
        } else if (!m_RandomRow) {
            sheetValues[i] = fixedRowStart + rowHeight * phase;
        } else {
            // The row depends on the seed alone, so a particle keeps it for life.
            const float row = std::floor(static_cast<float>(m_TilesY) * ParticleRandom01(particles.randomSeed[i], kRowRandom));
            const float start = rowHeight * row;
            // Blends from the row's start to its end: with 4 rows, row 1 and phase 0.5 give 0.375.
            sheetValues[i] = start * (1.0f - phase) + phase * (start + rowHeight);
        }
    }
}

} // namespace Orvex
