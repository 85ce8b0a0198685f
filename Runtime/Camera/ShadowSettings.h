// Runtime/Camera/ShadowSettings.h
#pragma once
#include <cstdint>

namespace Orvex {

// How a light casts shadows: the kind (0 none), the map resolution choice (-1 the quality
// level's) and the strength, bias and softness the shadow code reads.
struct ShadowSettings {
    int32_t m_Type = 0;
    int32_t m_Resolution = -1;
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_Softness = 4.0f;
    float m_SoftnessFade = 1.0f;

    // The defaults above.
    void Reset() { *this = ShadowSettings(); }

    static const char* GetTypeString() { return "ShadowSettings"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Type, "m_Type", kHeaderMetaFlags);
        transfer.Transfer(m_Resolution, "m_Resolution");
        transfer.Transfer(m_Strength, "m_Strength");
        transfer.Transfer(m_Bias, "m_Bias");
        transfer.Transfer(m_Softness, "m_Softness");
        transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
    }

private:
    static constexpr uint32_t kHeaderMetaFlags = 2048;
};

} // namespace Orvex
