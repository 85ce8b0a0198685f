// Runtime/ScriptBindings/ScreenBindings.h
#pragma once
// The native bodies of the scripts' Screen and QualitySettings classes: the installed screen manager,
// the quality settings of the manager context and the player settings' colour space.
#include "OrvexEngine/Interop/ScreenCalls.h"

namespace Orvex {

ResolutionLayout Screen_get_currentResolution();
int32_t Screen_get_width();
int32_t Screen_get_height();
float Screen_get_dpi();
// -1 switches the idle timer off, any other value on.
void Screen_set_sleepTimeout(int32_t value);

// A new array on every call; empty while there are no quality settings.
ManagedArray* QualitySettings_get_names();
int32_t QualitySettings_GetQualityLevel();
void QualitySettings_set_antiAliasing(int32_t value);
int32_t QualitySettings_get_activeColorSpace();

void RegisterScreenInternalCalls();
void RegisterQualitySettingsInternalCalls();
// Makes the two the registrations of the classes Screen and QualitySettings; before the runtime starts.
void InstallScreenInternalCalls();

} // namespace Orvex
