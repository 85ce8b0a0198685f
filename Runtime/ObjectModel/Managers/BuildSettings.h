// Runtime/ObjectModel/Managers/BuildSettings.h
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// What the build contains (manager-context slot 10): its levels in build order with the file of
// each, the switches engine code reads at run time, and the engine version that wrote the content.
// Read-only once loaded.
class BuildSettings : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 141;

    using StringList = std::vector<EngineString, STLAllocator<EngineString, kMemManager>>;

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

    bool GetUsesOnMouseEvents() const { return m_UsesOnMouseEvents; }
    int32_t GetVersionNumber() const { return m_VersionNumber; }

protected:
    // Stored fields.
    StringList m_Levels;
    bool m_UsesOnMouseEvents = true;
    EngineString m_Version;

private:
    bool IsLevelIndexValid(int32_t index) const {
        return index >= 0 && static_cast<size_t>(index) < m_LevelFiles.size();
    }

    StringList m_LevelFiles;
    int32_t m_VersionNumber = 0;
};

} // namespace Orvex
