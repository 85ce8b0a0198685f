// Runtime/Camera/QualityLevel.h
#pragma once
#include "Runtime/ObjectModel/Managers/QualitySettings.h"

namespace Orvex {

// The current quality level's settings, or those of a new level while no quality settings or no
// level exist, so rendering never depends on their being loaded.
const QualitySettings::QualitySetting& GetCurrentQualityLevel();

} // namespace Orvex
