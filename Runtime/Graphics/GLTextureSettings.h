// Runtime/Graphics/GLTextureSettings.h
#pragma once
// The sampler record every texture carries and stores in its asset: filter, anisotropy, mip bias
// and wrap, handed to the device with the anisotropy the process-wide limits allow.
#include <cstdint>

namespace Orvex {

struct GLTextureSettings {
    int32_t m_FilterMode = 1;
    int32_t m_Aniso = 1;
    float m_MipBias = 0.0f;
    int32_t m_WrapMode = 0;

    // Filter 0 to 2 and wrap 0 to 1; anisotropy and bias are left alone.
    void CheckConsistency();
    // The level the device receives: 1 when anisotropy or filtering is off, else the texture's own
    // level within the user limits.
    int32_t GetAnisoLevel() const;
    void Apply(int32_t textureID, int32_t dimension, bool hasMipMap, int32_t colorSpace) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_FilterMode, "m_FilterMode");
        transfer.Transfer(m_Aniso, "m_Aniso");
        transfer.Transfer(m_MipBias, "m_MipBias");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
    }
};

static_assert(sizeof(GLTextureSettings) == 16, "stored as four 32-bit fields");

} // namespace Orvex
