/*
 * Answers the shell by reading the engine's managers anew at each call; nothing is cached here.
 * Absent player settings, quality settings or iPhone screen manager give false, 0 or an empty size
 * rather than a failure.
 */
#include "Classes/UI/OrientationQueries.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/Platform/Screen/ScreenManagerIPhone.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr int32_t kMaxSurfaceSamples = 4;

// Takes a pointer to a member of PlayerSettings, so one null test serves the three setting
// queries.
template <class Setting>
bool ReadPlayerSetting(Setting setting) {
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->*setting;
}

} // namespace

int32_t OrvexRequestedOrientation() {
    return GetScreenManager().GetRequestedOrientation();
}

// With allowed bits 5 (1 and 4), asking for 4 gives true and asking for 2 gives false. A mask of
// several bits is true when at least one of them is allowed.
bool OrvexIsOrientationAllowed(uint32_t orientationBit) {
    return (GetScreenManager().GetAllowedOrientations() & orientationBit) != 0;
}

bool OrvexUseOSAutorotation() {
    return ReadPlayerSetting(&PlayerSettings::m_UseOSAutorotation);
}

bool OrvexUse32BitDisplayBuffer() {
    return ReadPlayerSetting(&PlayerSettings::m_Use32BitDisplayBuffer);
}

bool OrvexUse24BitDepthBuffer() {
    return ReadPlayerSetting(&PlayerSettings::m_Use24BitDepthBuffer);
}

int32_t OrvexAntiAliasingSamples() {
    const QualitySettings* quality = GetQualitySettings();
    // GetCurrent is reached only with an index inside the level list; an empty list fails the test
    // too, as index 0 is not below a count of 0.
    if (quality == nullptr || quality->GetCurrentIndex() < 0 ||
        quality->GetCurrentIndex() >= quality->GetLevelCount())
        return 0;
    // A level that asks for 8 samples gets 4, and a negative value becomes 0.
    return std::clamp(quality->GetCurrent().antiAliasing, 0, kMaxSurfaceSamples);
}

OrvexResolution OrvexGetRequestedResolution() {
    const ScreenManagerIPhone* screen = GetScreenManagerIPhone();
    if (screen == nullptr)
        return {};
    const ScreenManagerIPhone::Record& record = screen->GetRecord();
    // A half-set size such as 1280 by 0 does not count as pending.
    if (record.renderingWidth > 0 && record.renderingHeight > 0)
        return {record.renderingWidth, record.renderingHeight};
    return {record.currentWidth, record.currentHeight};
}

OrvexResolution OrvexGetSystemResolution() {
    const ScreenManagerIPhone* screen = GetScreenManagerIPhone();
    if (screen == nullptr)
        return {};
    return {screen->GetRecord().systemWidth, screen->GetRecord().systemHeight};
}

void OrvexSetSystemResolution(int32_t width, int32_t height, int32_t orientation) {
    if (ScreenManagerIPhone* screen = GetScreenManagerIPhone())
        screen->SetSystemResolution(width, height, orientation);
}

void OrvexFinishRendering() {
    GetGfxDevice().FinishRendering();
}

} // namespace Orvex
