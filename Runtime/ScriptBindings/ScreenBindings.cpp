// Runtime/ScriptBindings/ScreenBindings.cpp
#include "Runtime/ScriptBindings/ScreenBindings.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/Platform/Screen/ScreenManager.h"

#include <vector>

namespace Orvex {

// The resolution is read once into a local, so width, height and refresh rate come from the same
// answer of the manager. It goes back by value in that field order, for example {1920, 1080, 60}.
ResolutionLayout Screen_get_currentResolution() {
    const ScreenManager::Resolution current = GetScreenManager().GetCurrentResolution();
    return {current.width, current.height, current.refreshRate};
}

// Asks the screen manager directly, not through the current resolution, so this value and
// currentResolution.width come from separate queries.
int32_t Screen_get_width() {
    return GetScreenManager().GetWidth();
}

int32_t Screen_get_height() {
    return GetScreenManager().GetHeight();
}

float Screen_get_dpi() {
    return GetScreenManager().GetDPI();
}

void Screen_set_sleepTimeout(int32_t value) {
    GetScreenManager().SetSleepTimeout(value);
}

ManagedArray* QualitySettings_get_names() {
    const QualitySettings* settings = GetQualitySettings();
    // Quality settings may be absent, and an empty list then stands in for the names, so the code
    // below needs no second case and scripts get an array of length 0, not null.
    const std::vector<EngineString> names =
        settings != nullptr ? settings->GetQualityLevelNames() : std::vector<EngineString>();
    ManagedArray* array =
        ManagedHeap::NewArray(GetCoreClass(kCoreString), static_cast<int32_t>(names.size()));
    // Each element is one managed reference wide, so the address is worked out from the index and
    // that size. With three levels the strings land at indices 0, 1 and 2, in the order of the
    // levels, and the array index can serve as the level number.
    for (size_t index = 0; index < names.size(); ++index)
        *static_cast<ManagedString**>(ManagedArrayElementAddress(array, index, kManagedReferenceSize)) =
            ManagedStringFromUTF8(names[index].data(), names[index].size());
    return array;
}

int32_t QualitySettings_GetQualityLevel() {
    const QualitySettings* settings = GetQualitySettings();
    // Without settings the answer is 0, which is also the index of the first level, so a caller
    // cannot tell the two cases apart by this value alone.
    return settings != nullptr ? settings->GetCurrentIndex() : 0;
}

void QualitySettings_set_antiAliasing(int32_t value) {
    // The value is dropped silently when there are no quality settings; it is not stored for
    // later.
    if (QualitySettings* settings = GetQualitySettings())
        settings->SetAntiAliasing(value);
}

// Exposed through QualitySettings in script, yet it does not use the quality settings object, so
// no null test for that object is needed.
int32_t QualitySettings_get_activeColorSpace() {
    return GetActiveColorSpace();
}

void RegisterScreenInternalCalls() {
    using C = ScreenCalls;
    // The registered functions must match the shapes declared in ScreenCalls: the resolution
    // returns a struct by value, width and height an int32_t, and the dpi a float.
    RegisterInternalCall<C::get_currentResolution>("OrvexEngine.Screen::get_currentResolution",
                                                   &Screen_get_currentResolution);
    RegisterInternalCall<C::get_width>("OrvexEngine.Screen::get_width", &Screen_get_width);
    RegisterInternalCall<C::get_height>("OrvexEngine.Screen::get_height", &Screen_get_height);
    RegisterInternalCall<C::get_dpi>("OrvexEngine.Screen::get_dpi", &Screen_get_dpi);
    RegisterInternalCall<C::set_sleepTimeout>("OrvexEngine.Screen::set_sleepTimeout",
                                              &Screen_set_sleepTimeout);
}

// Kept apart from the Screen calls because registration is set per script class, and these names
// belong to QualitySettings.
void RegisterQualitySettingsInternalCalls() {
    using C = QualitySettingsCalls;
    RegisterInternalCall<C::get_names>("OrvexEngine.QualitySettings::get_names", &QualitySettings_get_names);
    RegisterInternalCall<C::GetQualityLevel>("OrvexEngine.QualitySettings::GetQualityLevel",
                                             &QualitySettings_GetQualityLevel);
    RegisterInternalCall<C::set_antiAliasing>("OrvexEngine.QualitySettings::set_antiAliasing",
                                              &QualitySettings_set_antiAliasing);
    RegisterInternalCall<C::get_activeColorSpace>("OrvexEngine.QualitySettings::get_activeColorSpace",
                                                  &QualitySettings_get_activeColorSpace);
}

void InstallScreenInternalCalls() {
    // Both classes are set up by this one function, so a caller that wants either of them gets
    // both.
    SetInternalCallClassRegistration("Screen", &RegisterScreenInternalCalls);
    SetInternalCallClassRegistration("QualitySettings", &RegisterQualitySettingsInternalCalls);
}

} // namespace Orvex
