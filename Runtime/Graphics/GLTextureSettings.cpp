/*
 * Hands the sampler state to the device, working the anisotropy out anew on each Apply, so changed
 * user limits reach a texture when it is next applied.
 */
#include "Runtime/Graphics/GLTextureSettings.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/AnisotropyLimits.h"

#include <algorithm>

namespace Orvex {

void GLTextureSettings::CheckConsistency() {
    m_FilterMode = std::clamp(m_FilterMode, 0, 2);
    m_WrapMode = std::clamp(m_WrapMode, 0, 1);
}

int32_t GLTextureSettings::GetAnisoLevel() const {
    if (m_Aniso == 0 || m_FilterMode == 0)
        return 1;
    int32_t minimum = 1;
    int32_t maximum = 16;
    GetUserAnisotropyLimits(minimum, maximum);
    // With limits 2 and 8, stored levels 1, 4 and 16 give 2, 4 and 8.
    return m_Aniso < minimum ? minimum : std::min(m_Aniso, maximum);
}

void GLTextureSettings::Apply(int32_t textureID, int32_t dimension, bool hasMipMap, int32_t colorSpace) const {
    GetGfxDevice().SetTextureParams(textureID, dimension, m_FilterMode, m_WrapMode, GetAnisoLevel(), hasMipMap,
                                    colorSpace);
}

} // namespace Orvex
