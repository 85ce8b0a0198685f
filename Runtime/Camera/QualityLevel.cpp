/*
 * Returns the level by reference; the static fallback keeps that reference valid when settings are
 * missing or the index lies outside 0 to count - 1.
 */
#include "Runtime/Camera/QualityLevel.h"

#include "Runtime/ObjectModel/Managers/ManagerContext.h"

namespace Orvex {

const QualitySettings::QualitySetting& GetCurrentQualityLevel() {
    static const QualitySettings::QualitySetting fallback;
    const QualitySettings* settings = GetQualitySettings();
    if (settings == nullptr || settings->GetCurrentIndex() < 0 ||
        settings->GetCurrentIndex() >= settings->GetLevelCount())
        return fallback;
    return settings->GetCurrent();
}

} // namespace Orvex
