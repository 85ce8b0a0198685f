#include "Runtime/ObjectModel/Managers/QualitySettings.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerPrefs.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <iterator>

namespace Orvex {

namespace {

constexpr int32_t kCorruptQualitySettingsErrorLine = 152;
constexpr int32_t kDefaultQualityLevel = 3;

struct BuiltinLevel {
    const char* name;
    int32_t pixelLightCount, shadows, shadowResolution, shadowCascades;
    float shadowDistance;
    int32_t blendWeights, textureQuality, anisotropicTextures, antiAliasing, vSyncCount;
    bool softParticles, softVegetation;
    float lodBias;
    int32_t particleRaycastBudget;
};

constexpr BuiltinLevel kBuiltinLevels[] = {
    {"Fastest", 0, 0, 0, 1, 15.0f, 1, 1, 0, 0, 0, false, false, 0.3f, 4},
    {"Fast", 0, 0, 0, 1, 20.0f, 2, 0, 0, 0, 0, false, false, 0.4f, 16},
    {"Simple", 1, 1, 0, 1, 20.0f, 2, 0, 1, 0, 0, false, false, 0.7f, 64},
    {"Good", 2, 2, 1, 2, 40.0f, 2, 0, 1, 0, 1, false, true, 1.0f, 256},
    {"Beautiful", 3, 2, 2, 2, 70.0f, 4, 0, 2, 2, 1, true, true, 1.5f, 1024},
    {"Fantastic", 4, 2, 2, 4, 150.0f, 4, 0, 2, 2, 1, true, true, 2.0f, 4096},
};

QualitySettings::QualitySetting MakeBuiltinLevel(const BuiltinLevel& builtin) {
    QualitySettings::QualitySetting level;
    level.name = builtin.name;
    level.pixelLightCount = builtin.pixelLightCount;
    level.shadows = builtin.shadows;
    level.shadowResolution = builtin.shadowResolution;
    level.shadowCascades = builtin.shadowCascades;
    level.shadowDistance = builtin.shadowDistance;
    level.blendWeights = builtin.blendWeights;
    level.textureQuality = builtin.textureQuality;
    level.anisotropicTextures = builtin.anisotropicTextures;
    level.antiAliasing = builtin.antiAliasing;
    level.vSyncCount = builtin.vSyncCount;
    level.softParticles = builtin.softParticles;
    level.softVegetation = builtin.softVegetation;
    level.lodBias = builtin.lodBias;
    level.particleRaycastBudget = builtin.particleRaycastBudget;
    return level;
}

// 1, 2 or 4: 3 goes down to 2.
int32_t ClampToOneTwoFour(int32_t value) {
    if (value <= 1)
        return 1;
    return value >= 4 ? 4 : 2;
}

// 0, 2, 4 or 8, rounding down.
int32_t ClampSampleCount(int32_t samples) {
    if (samples <= 1)
        return 0;
    if (samples < 4)
        return 2;
    return samples < 8 ? 4 : 8;
}

} // namespace

void QualitySettings::QualitySetting::Clamp() {
    pixelLightCount = std::max(pixelLightCount, 0);
    shadows = std::clamp(shadows, 0, 2);
    shadowResolution = std::clamp(shadowResolution, 0, 3);
    shadowProjection = std::clamp(shadowProjection, 0, 1);
    shadowCascades = ClampToOneTwoFour(shadowCascades);
    antiAliasing = ClampSampleCount(antiAliasing);
    // NaN becomes 0 as well.
    shadowDistance = shadowDistance > 0.0f ? shadowDistance : 0.0f;
    blendWeights = ClampToOneTwoFour(blendWeights);
    textureQuality = std::clamp(textureQuality, 0, 10);
    anisotropicTextures = std::clamp(anisotropicTextures, 0, 3);
    vSyncCount = std::clamp(vSyncCount, 0, 2);
    lodBias = lodBias > 0.0f ? lodBias : 0.0f;
    maximumLODLevel = std::clamp(maximumLODLevel, 0, 7);
}

QualitySettings::Targets& QualitySettings::GetTargets() {
    static constinit Targets s_Targets;
    return s_Targets;
}

QualitySettings::QualitySettings(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode) {}

void QualitySettings::Reset() {
    m_QualitySettings.clear();
    for (const BuiltinLevel& builtin : kBuiltinLevels)
        m_QualitySettings.push_back(MakeBuiltinLevel(builtin));
    m_CurrentQuality = kDefaultQualityLevel;
}

void QualitySettings::CheckConsistency() {
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(MakeBuiltinLevel(kBuiltinLevels[kDefaultQualityLevel]));
    for (QualitySetting& level : m_QualitySettings)
        level.Clamp();
    m_CurrentQuality = std::clamp(m_CurrentQuality, 0, GetLevelCount() - 1);
}

void QualitySettings::OnLoaded(int32_t /*awakeMode*/) {
    if (m_QualitySettings.empty())
        return;
    const int32_t preferred =
        GetModuleInterface<PlayerPrefs>().GetInt("OrvexGraphicsQuality", m_CurrentQuality);
    m_CurrentQuality = std::clamp(preferred, 0, GetLevelCount() - 1);
    ApplySettings();
}

void QualitySettings::ApplySettings() {
    if (!HasCurrentLevel())
        return;
    const QualitySetting& level = GetCurrent();
    const Targets& targets = GetTargets();
    if (targets.setAnisotropyMode != nullptr)
        targets.setAnisotropyMode(level.anisotropicTextures);
    if (targets.setGlobalMipLimit != nullptr)
        targets.setGlobalMipLimit(level.textureQuality, true);
    if (targets.setLODBias != nullptr)
        targets.setLODBias(level.lodBias);
    if (targets.setMaximumLODLevel != nullptr)
        targets.setMaximumLODLevel(std::max(level.maximumLODLevel, m_StrippedMaximumLODLevel));
}

void QualitySettings::SetAntiAliasing(int32_t samples) {
    if (!HasCurrentLevel() || GetCurrent().antiAliasing == samples)
        return;
    m_QualitySettings[m_CurrentQuality].antiAliasing = samples;
    CheckConsistency();
    if (GetTargets().reapplyScreenMode != nullptr)
        GetTargets().reapplyScreenMode();
}

std::vector<EngineString> QualitySettings::GetQualityLevelNames() const {
    std::vector<EngineString> names;
    names.reserve(m_QualitySettings.size());
    for (const QualitySetting& level : m_QualitySettings)
        names.push_back(level.name);
    return names;
}

float QualitySettings::GetShadowDistance() {
    const auto& manager = *static_cast<const QualitySettings*>(GetManagerFromContext(kQualitySettingsSlot));
    return manager.GetCurrent().shadowDistance;
}

void QualitySettings::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void QualitySettings::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
    if (transfer.HasFailed())
        ReportError(kCorruptQualitySettingsErrorLine, "The stored quality settings are corrupt.",
                    GetInstanceID());
}

void QualitySettings::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void QualitySettings::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "QualitySettings", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(QualitySettings, QualitySettings::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
