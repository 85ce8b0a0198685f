// Runtime/Particles/Modules/UVModule.h
#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class ParticleBuffer;

// Transferred as plain integers, so renumbering changes what stored data means.
enum UVAnimationType : int32_t { kWholeSheet = 0, kSingleRow = 1 };

// Animates particles through the tiles of a texture sheet: for each drawn particle, its position
// along the sheet read row by row, in [0, 1).
class UVModule : public ParticleSystemModule {
public:
    UVModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "UVModule"; }

    // Brings the fields into the ranges Update needs, above all tile counts of at least 1, because
    // Update divides by their product.
    void CheckConsistency();
    void GetNumTiles(int32_t& x, int32_t& y) const {
        x = m_TilesX;
        y = m_TilesY;
    }
    // Overwrites sheetValues[i] for i in [first, end), using the particle's own index.
    void Update(const ParticleBuffer& particles, float* sheetValues, size_t first, size_t end) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(m_FrameOverTime, "frameOverTime");
        transfer.Transfer(m_TilesX, "tilesX");
        transfer.Transfer(m_TilesY, "tilesY");
        transfer.Transfer(m_AnimationType, "animationType");
        // Read only for kSingleRow with m_RandomRow off.
        transfer.Transfer(m_RowIndex, "rowIndex");
        transfer.Transfer(m_Cycles, "cycles");
        transfer.Transfer(m_RandomRow, "randomRow");
        transfer.Align();
    }

    // Gives progress through the sheet or row; m_Cycles multiplies it before the whole part is
    // dropped.
    MinMaxCurve m_FrameOverTime;
    int32_t m_TilesX = 1;
    int32_t m_TilesY = 1;
    int32_t m_AnimationType = kWholeSheet;
    int32_t m_RowIndex = 0;
    float m_Cycles = 1.0f;
    // Has no effect for kWholeSheet.
    bool m_RandomRow = true;
};

} // namespace Orvex
