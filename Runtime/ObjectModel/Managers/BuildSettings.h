// Runtime/ObjectModel/Managers/BuildSettings.h
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// What the build contains (manager-context slot 10): its levels in build order with the file of
// each, the switches engine code reads at run time, the engine version that wrote the content and
// the serialization hash of each class compiled into the player. Read-only once loaded.
class BuildSettings : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 141;

    using StringList = std::vector<EngineString, STLAllocator<EngineString, kMemManager>>;

    // One entry of the stored class-hash map.
    struct ClassHash {
        static const char* GetTypeString() { return "pair"; }
        static const char* GetContainerTypeString() { return "map"; }
        int32_t classID = 0;
        uint32_t hash = 0;

        template <class TransferFunction>
        void Transfer(TransferFunction& transfer) {
            transfer.Transfer(classID, "first");
            transfer.Transfer(hash, "second");
        }
    };
    using ClassHashList = std::vector<ClassHash, STLAllocator<ClassHash, kMemManager>>;

    BuildSettings(MemLabelId label, ObjectCreationMode mode);

    int32_t GetClassID() const override { return kClassID; }
    // Derives the level files from the stored levels and the version number from the version text.
    void OnLoaded(int32_t awakeMode) override;

    // The level's file; empty out of range.
    EngineString GetLevelPathName(int32_t index) const;
    // The level's file name without folder and extension; empty out of range.
    EngineString GetLevelName(int32_t index) const;
    // The first level whose name equals the text ignoring ASCII case; -1 when none.
    int32_t GetLevelIndexByName(const char* name) const;
    int32_t GetLevelCount() const { return static_cast<int32_t>(m_LevelFiles.size()); }
    // The content builder's: the build's levels in build order, each its scene's path.
    void SetLevels(StringList levels) { m_Levels = std::move(levels); }
    // The stored hash of the class; 0 when the class is not listed.
    uint32_t GetRuntimeClassHash(int32_t classID) const;

    bool GetUsesOnMouseEvents() const { return m_UsesOnMouseEvents; }
    bool GetEnableDynamicBatching() const { return m_EnableDynamicBatching; }
    void SetEnableDynamicBatching(bool enable) { m_EnableDynamicBatching = enable; }
    bool GetIsDebugBuild() const { return m_IsDebugBuild; }
    int32_t GetVersionNumber() const { return m_VersionNumber; }
    const EngineString& GetVersion() const { return m_Version; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void TransferWrite(BinaryTransferWriter& transfer) override;
    // A record whose counts or lengths overrun its bytes is reported as corrupt.
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

protected:
    // Stored fields.
    StringList m_Levels;
    bool m_UsesOnMouseEvents = true;
    EngineString m_Version;

private:
    bool IsLevelIndexValid(int32_t index) const {
        return index >= 0 && static_cast<size_t>(index) < m_LevelFiles.size();
    }

    // Stored switches without behaviour, kept so that a record reads and writes back unchanged.
    bool m_StoredA = true;
    bool m_StoredB = true;
    bool m_StoredC = true;
    bool m_StoredDToG[4] = {false, false, false, false};
    bool m_StoredH = true;
    bool m_StoredIToK[3] = {true, true, true};
    bool m_EnableDynamicBatching = true;
    bool m_IsDebugBuild = true;
    bool m_HasOculusPlugin = false;
    EngineString m_StoredText;
    // Ascending by class ID once read.
    ClassHashList m_RuntimeClassHashes;

    StringList m_LevelFiles;
    int32_t m_VersionNumber = 0;
};

template <class TransferFunction>
void BuildSettings::Transfer(TransferFunction& transfer) {
    GlobalGameManager::Transfer(transfer);
    transfer.Transfer(m_Levels, "levels");
    transfer.Transfer(m_StoredA, "m_StoredA");
    transfer.Transfer(m_StoredB, "m_StoredB");
    transfer.Transfer(m_StoredDToG[0], "m_StoredD");
    transfer.Transfer(m_StoredDToG[1], "m_StoredE");
    transfer.Transfer(m_StoredDToG[2], "m_StoredF");
    transfer.Transfer(m_StoredDToG[3], "m_StoredG");
    transfer.Transfer(m_StoredH, "m_StoredH");
    transfer.Transfer(m_StoredIToK[0], "m_StoredI");
    transfer.Transfer(m_StoredIToK[1], "m_StoredJ");
    transfer.Transfer(m_StoredIToK[2], "m_StoredK");
    transfer.Transfer(m_StoredC, "m_StoredC");
    transfer.Transfer(m_EnableDynamicBatching, "enableDynamicBatching");
    transfer.Transfer(m_IsDebugBuild, "isDebugBuild");
    transfer.Transfer(m_UsesOnMouseEvents, "usesOnMouseEvents");
    transfer.Transfer(m_HasOculusPlugin, "hasOculusPlugin");
    transfer.Align();
    transfer.Transfer(m_Version, "m_Version");
    transfer.Align();
    transfer.Transfer(m_StoredText, "m_StoredText");
    transfer.Align();
    transfer.Transfer(m_RuntimeClassHashes, "runtimeClassHashes");
}

// The bytes of the files below the directory, links neither followed nor counted; 0 unless the path
// is a directory. Sums beyond 32 bits saturate.
int32_t GetDirectorySize(const std::string& path);

ORVEX_DECLARE_CLASS(BuildSettings)

} // namespace Orvex
