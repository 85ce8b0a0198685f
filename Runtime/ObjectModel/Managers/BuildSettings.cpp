#include "Runtime/ObjectModel/Managers/BuildSettings.h"

#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StringUtility.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Orvex {

namespace {

constexpr int32_t kCorruptBuildSettingsErrorLine = 141;

// Links are taken as what they are, never as what they point at, so a link cannot pull a tree in
// twice or loop.
int64_t SumDirectoryBytes(const std::string& directory) {
    std::vector<DirectoryEntry> entries;
    ListDirectory(directory, entries);
    int64_t total = 0;
    for (const DirectoryEntry& entry : entries) {
        if (entry.kind == DirectoryEntry::kDirectory)
            total += SumDirectoryBytes(AppendPathName(directory, entry.name));
        else if (entry.kind == DirectoryEntry::kRegularFile)
            total += entry.size;
    }
    return total;
}

} // namespace

// Anything but a directory, a link to one included, lists nothing and so sums to 0.
int32_t GetDirectorySize(const std::string& path) {
    return static_cast<int32_t>(
        std::min<int64_t>(SumDirectoryBytes(PathToAbsolutePath(path)), std::numeric_limits<int32_t>::max()));
}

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

uint32_t BuildSettings::GetRuntimeClassHash(int32_t classID) const {
    const auto found =
        std::lower_bound(m_RuntimeClassHashes.begin(), m_RuntimeClassHashes.end(), classID,
                         [](const ClassHash& entry, int32_t id) { return entry.classID < id; });
    return found != m_RuntimeClassHashes.end() && found->classID == classID ? found->hash : 0;
}

void BuildSettings::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void BuildSettings::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
    if (transfer.HasFailed())
        ReportError(kCorruptBuildSettingsErrorLine, "The stored build settings are corrupt.",
                    GetInstanceID());
    // The lookup is a binary search; a map read from a file keeps its first entry of an ID.
    std::stable_sort(m_RuntimeClassHashes.begin(), m_RuntimeClassHashes.end(),
                     [](const ClassHash& a, const ClassHash& b) { return a.classID < b.classID; });
}

void BuildSettings::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void BuildSettings::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "BuildSettings", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(BuildSettings, BuildSettings::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
