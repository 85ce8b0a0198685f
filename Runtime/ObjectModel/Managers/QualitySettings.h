// Runtime/ObjectModel/Managers/QualitySettings.h
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// The project's graphics quality levels and the current one (manager-context slot 11). Readers ask
// for the current level each time they need a field, so a change is seen at once; texture and LOD
// settings are pushed into their subsystems when a level is applied.
class QualitySettings : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 47;

    // One quality level; a new level holds the values of "Fastest".
    struct QualitySetting {
        static const char* GetTypeString() { return "QualitySetting"; }
        EngineString name = EngineString("Fastest");
        int32_t pixelLightCount = 0;
        int32_t shadows = 0;
        int32_t shadowResolution = 0;
        int32_t shadowProjection = 1;
        int32_t shadowCascades = 1;
        float shadowDistance = 15.0f;
        int32_t blendWeights = 1;
        int32_t textureQuality = 1;
        int32_t anisotropicTextures = 0;
        int32_t antiAliasing = 0;
        int32_t vSyncCount = 0;
        bool softParticles = false;
        // Also the requirement bits shader passes are tested against.
        bool softVegetation = false;
        // A bias not above 0 is kept as 0; see Targets::setLODBias.
        float lodBias = 0.3f;
        int32_t maximumLODLevel = 0;
        int32_t particleRaycastBudget = 4;

        // Brings every field into its range; the name, the booleans and the budget are left alone.
        void Clamp();

        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    using QualitySettingList = std::vector<QualitySetting, STLAllocator<QualitySetting, kMemManager>>;

    // Where an applied level goes. The texture and LOD-group subsystems fill their entries when they
    // exist; an empty entry is skipped, as for an absent subsystem.
    struct Targets {
        void (*setAnisotropyMode)(int32_t mode) = nullptr;
        // Textures are uploaded again when the limit changes and reload is set.
        void (*setGlobalMipLimit)(int32_t limit, bool reload) = nullptr;
        // A bias not above 0 reaches LOD selection as 0: it selects the lowest detail, and the
        // receiver must not divide by it.
        void (*setLODBias)(float bias) = nullptr;
        void (*setMaximumLODLevel)(int32_t level) = nullptr;
        // Asks the screen manager to set its display mode again, pending values first.
        void (*reapplyScreenMode)() = nullptr;
    };
    // The one table, empty at process start.
    static Targets& GetTargets();

    QualitySettings(MemLabelId label, ObjectCreationMode mode);

    int32_t GetClassID() const override { return kClassID; }
    // Chooses the current level from the player preference "OrvexGraphicsQuality" and applies it;
    // does nothing while there is no level.
    void OnLoaded(int32_t awakeMode) override;
    // At least one level ("Good" when none), every level clamped, the current index in range.
    void CheckConsistency() override;
    // The six built-in levels, "Good" current.
    void Reset() override;

    void TransferWrite(BinaryTransferWriter& transfer) override;
    // A record whose counts or lengths overrun its bytes is reported as corrupt.
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The current level; only after CheckConsistency or OnLoaded found a level.
    const QualitySetting& GetCurrent() const { return m_QualitySettings[m_CurrentQuality]; }
    int32_t GetCurrentIndex() const { return m_CurrentQuality; }
    int32_t GetLevelCount() const { return static_cast<int32_t>(m_QualitySettings.size()); }
    std::vector<EngineString> GetQualityLevelNames() const;
    // Pushes texture quality, filtering and the LOD settings of the current level into their
    // subsystems; does nothing while there is no current level.
    void ApplySettings();
    // Stores the sample count (made 0, 2, 4 or 8) and asks for the display mode again; nothing when
    // the count is the current one.
    void SetAntiAliasing(int32_t samples);
    void SetStrippedMaximumLODLevel(int32_t level) { m_StrippedMaximumLODLevel = level; }

    // The current level's shadow distance, from the manager in the context.
    static float GetShadowDistance();

private:
    static constexpr int32_t kSettingMetaFlags = 2048;

    bool HasCurrentLevel() const { return m_CurrentQuality >= 0 && m_CurrentQuality < GetLevelCount(); }

    QualitySettingList m_QualitySettings;
    int32_t m_StrippedMaximumLODLevel = 0;
    int32_t m_CurrentQuality = 0;
};

template <class TransferFunction>
void QualitySettings::QualitySetting::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    transfer.Transfer(name, "name", kSettingMetaFlags);
    transfer.Transfer(pixelLightCount, "pixelLightCount", kSettingMetaFlags);
    transfer.Transfer(shadows, "shadows", kSettingMetaFlags);
    transfer.Transfer(shadowResolution, "shadowResolution", kSettingMetaFlags);
    transfer.Transfer(shadowProjection, "shadowProjection", kSettingMetaFlags);
    transfer.Transfer(shadowCascades, "shadowCascades", kSettingMetaFlags);
    transfer.Transfer(shadowDistance, "shadowDistance", kSettingMetaFlags);
    transfer.Transfer(blendWeights, "blendWeights", kSettingMetaFlags);
    transfer.Transfer(textureQuality, "textureQuality", kSettingMetaFlags);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", kSettingMetaFlags);
    transfer.Transfer(antiAliasing, "antiAliasing", kSettingMetaFlags);
    transfer.Transfer(softParticles, "softParticles", kSettingMetaFlags);
    transfer.Transfer(softVegetation, "softVegetation", kSettingMetaFlags | 1);
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", kSettingMetaFlags);
    transfer.Transfer(lodBias, "lodBias", kSettingMetaFlags);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", kSettingMetaFlags);
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget", kSettingMetaFlags);
    transfer.Align();
}

template <class TransferFunction>
void QualitySettings::Transfer(TransferFunction& transfer) {
    GlobalGameManager::Transfer(transfer);
    transfer.SetVersion(5);
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", kSettingMetaFlags);
    transfer.Transfer(m_QualitySettings, "m_QualitySettings", kSettingMetaFlags);
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}

ORVEX_DECLARE_CLASS(QualitySettings)

} // namespace Orvex
