// Assets/data/RankDataPractice.cpp
// The record store's practice record: best runs and their ghost files.
#include "Assets/data/RankData.h"

#include "Assets/data/GameDataFormatter.h"
#include "Assets/data/GhostFile.h"
#include "Assets/net/Common/Util.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace Game {
namespace {

// The extension also tells the two kinds of stored ghost value apart: a value containing it is a
// file name, any other is taken for Base64 text still to be converted. The Base64 alphabet has no
// dot, so encoded text cannot be mistaken for a name.
constexpr const char* kGhostExtension = ".ghost";

void Report(const std::string& message) {
    GameDataFormatter::Report("RankData: " + message);
}

bool IsDecimalKey(const std::string& key) {
    // The empty test is needed because all_of is true for an empty range. With digits only, no
    // separator or dot from a key can reach the path: "12" passes, "-1" and "1/2" do not.
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The key's ghost file name; nullopt, logged, for a key that must not name a file.
std::optional<std::string> GhostFileName(const std::string& key) {
    if (!IsDecimalKey(key)) {
        Report("the practice key \"" + key + "\" is no decimal number and names no ghost file");
        return std::nullopt;
    }
    return key + kGhostExtension;
}

bool WriteGhost(const std::string& fileName, std::span<const uint8_t> ghost) {
    const std::vector<uint8_t> file = GhostFile::Encode(ghost);
    return GameDataFormatter::WriteFileAtomically(
        RankData::m_path + "/" + fileName,
        std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

// The whole file, or nullopt when it is missing, unreadable or above the record files' limit.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
    // Opened at the end so that tellg gives the size, which is checked before any memory is taken
    // for it; the later seekg(0) undoes this before the read.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return std::nullopt;
    const std::streamoff size = file.tellg();
    if (size < 0 || size > GameDataFormatter::GetMaxFileBytes())
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
}

template <typename V>
void Replace(TextMap<V>& map, const std::string& key, V value) {
    // A first run has no entry yet, so Remove is also called for absent keys. The key should not
    // be a reference into the map itself, as Remove could end it before Set uses it.
    map.Remove(key);
    map.Set(key, std::move(value));
}

template <typename V>
V ValueOr0(const TextMap<V>& map, const std::string& key) {
    const V* value = map.Find(key);
    return value != nullptr ? *value : V{};
}

} // namespace

void RankData::LoadPracticeData() {
    // A record already in memory is kept, so changes not yet saved are not replaced by the file's
    // older state.
    if (practiceData != nullptr)
        return;
    DeSerializePracticeData();
    if (practiceData == nullptr)
        practiceData = std::make_shared<PracticeData>();
}

// Nothing here compares raceTime with the stored one: whatever run is passed replaces the old, so
// the caller decides that it is the best. If only the final save fails, the answer is false though
// the new ghost file and the new values in memory stay.
bool RankData::SavePracticeData(const std::string& key, std::span<const uint8_t> ghost, int32_t raceTime,
                                int32_t carNo, int32_t carLv, int32_t driverNo) {
    if (practiceData == nullptr) {
        Report("a practice run was saved before the practice record was loaded");
        return false;
    }
    const std::optional<std::string> fileName = GhostFileName(key);
    if (!fileName)
        return false;
    // The old ghost goes only as the new one takes its name.
    if (!WriteGhost(*fileName, ghost))
        return false;
    PracticeData& record = *practiceData;
    Replace(record.ghostData, key, *fileName);
    Replace(record.raceTime, key, raceTime);
    Replace(record.carNo, key, carNo);
    Replace(record.carLv, key, carLv);
    Replace(record.driverNo, key, driverNo);
    return SerializePracticeData();
}

void RankData::LoadRaceData(const std::string& key, int32_t& raceTime, int32_t& carNo, int32_t& carLv,
                            int32_t& driverNo) const {
    // Zeroed before any check, so both early returns leave defined values.
    raceTime = carNo = carLv = driverNo = 0;
    if (practiceData == nullptr) {
        Report("a practice run was read before the practice record was loaded");
        return;
    }
    // The race time decides whether a run exists; a car or driver entry missing beside it reads as
    // 0.
    const int32_t* time = practiceData->raceTime.Find(key);
    if (time == nullptr)
        return;
    raceTime = *time;
    carNo = ValueOr0(practiceData->carNo, key);
    carLv = ValueOr0(practiceData->carLv, key);
    driverNo = ValueOr0(practiceData->driverNo, key);
}

std::vector<uint8_t> RankData::LoadGhostData(const std::string& key) const {
    if (practiceData == nullptr) {
        Report("a ghost was read before the practice record was loaded");
        return {};
    }
    const std::string* stored = practiceData->ghostData.Find(key);
    // Text not yet converted counts as no ghost, without a log line, until
    // ConvertALLGhostDataToFile has turned it into a file.
    if (stored == nullptr || stored->find(kGhostExtension) == std::string::npos)
        return {};
    const std::optional<std::string> fileName = GhostFileName(key);
    if (!fileName)
        return {};
    // The name is rebuilt from the key and must match the stored one: key "12" reads only
    // "12.ghost", so the record cannot direct the read to another file.
    if (*stored != *fileName) {
        Report("the practice record names \"" + *stored + "\" as the ghost of " + key + "; it is not read");
        return {};
    }
    const std::optional<std::vector<uint8_t>> file = ReadFile(m_path + "/" + *fileName);
    if (!file) {
        Report("the ghost file " + *fileName + " cannot be read; the race runs without it");
        return {};
    }
    std::optional<std::vector<uint8_t>> ghost = GhostFile::Decode(*file);
    if (!ghost) {
        Report("the ghost file " + *fileName + " is not a ghost file; the race runs without it");
        return {};
    }
    // The move is explicit because returning the optional's content by itself would copy the
    // bytes.
    return std::move(*ghost);
}

bool RankData::ConvertALLGhostDataToFile() {
    if (practiceData == nullptr) {
        Report("ghosts were converted before the practice record was loaded");
        return false;
    }
    // The keys are copied first because Replace removes and adds entries, which must not happen
    // while the map is being iterated.
    std::vector<std::string> keys;
    for (const auto& [key, value] : practiceData->ghostData)
        keys.push_back(key);
    for (const std::string& key : keys) {
        const std::string value = *practiceData->ghostData.Find(key);
        // Entries converted earlier are passed over, so the conversion can be repeated.
        if (value.find(kGhostExtension) != std::string::npos)
            continue;
        const std::optional<std::string> fileName = GhostFileName(key);
        if (!fileName)
            continue;
        std::vector<uint8_t> ghost;
        if (!Common::Util::decodingBase64(value, ghost)) {
            Report("the ghost of " + key + " is no Base64 text; it stays in the practice record");
            continue;
        }
        // A failed write leaves the text in the record, so a later call can try again.
        if (!WriteGhost(*fileName, ghost))
            continue;
        Replace(practiceData->ghostData, key, *fileName);
    }
    return SerializePracticeData();
}

} // namespace Game
