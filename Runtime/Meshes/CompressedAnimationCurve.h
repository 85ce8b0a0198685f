// Runtime/Meshes/CompressedAnimationCurve.h
#pragma once
// A rotation curve packed for clips: key times as hundredths in deltas, values as 32-bit
// quaternions, slopes at 6 bits (only the in-slopes when every key's two slopes agree).
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Meshes/PackedBitVector.h"

#include <cstdint>

namespace Orvex {

class CompressedAnimationCurve {
public:
    void Compress(const AnimationCurveQuaternion& curve);
    // A curve whose first key time was negative comes back shifted to start at a non-negative time;
    // keys whose times round to one hundredth of another's merge into the first. Stored vectors
    // whose items do not fit their data, or whose counts disagree on the number of keys, are
    // refused with false and leave the curve as it was.
    bool Decompress(AnimationCurveQuaternion& curve) const;

    EngineString m_Path;
    PackedBitVector m_Times{PackedBitVector::kIntForm};
    PackedBitVector m_Values{PackedBitVector::kQuaternionForm};
    PackedBitVector m_Slopes{PackedBitVector::kFloatForm};
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Path, "m_Path");
        transfer.Transfer(m_Times, "m_Times");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Slopes, "m_Slopes");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }

private:
    bool IsConsistent() const;
};

} // namespace Orvex
