#include "Runtime/ObjectModel/Managers/BuildSettings.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StringUtility.h"

namespace Orvex {

BuildSettings::BuildSettings(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Version("1.6.0"), m_VersionNumber(VersionStringToNumber("1.6.0")) {}

void BuildSettings::OnLoaded(int32_t /*awakeMode*/) {
    // A build without listed levels has one level, stored in "mainData".
    if (m_Levels.empty())
        m_Levels.emplace_back();
    m_LevelFiles.assign(1, EngineString("mainData"));
    for (size_t i = 1; i < m_Levels.size(); ++i)
        m_LevelFiles.emplace_back(Format("level%d", static_cast<int>(i - 1)).c_str());
    m_VersionNumber = static_cast<int32_t>(VersionStringToNumber(m_Version.c_str()));
}

EngineString BuildSettings::GetLevelPathName(int32_t index) const {
    return IsLevelIndexValid(index) ? m_LevelFiles[index] : EngineString();
}

EngineString BuildSettings::GetLevelName(int32_t index) const {
    if (!IsLevelIndexValid(index) || static_cast<size_t>(index) >= m_Levels.size())
        return EngineString();
    const std::string name = DeletePathNameExtension(GetLastPathNameComponent(m_Levels[index]));
    return EngineString(name.c_str(), name.size());
}

int32_t BuildSettings::GetLevelIndexByName(const char* name) const {
    for (int32_t index = 0; index < GetLevelCount(); ++index) {
        if (StrICmp(GetLevelName(index).c_str(), name) == 0)
            return index;
    }
    return -1;
}

} // namespace Orvex
