// Assets/data/Fuzz/RecordStoreFuzzer.cpp
// Lays arbitrary bytes in the store's folder as one of its record files (the first byte picks
// which), makes the store from the folder and saves every record: the player's bytes must survive,
// in place, beside as <name>.damaged, or taken whole into the file written over them.
#include "Assets/data/GameDataFormatter.h"
#include "Assets/data/RankData.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

using Game::RankData;

constexpr bool (RankData::*kSaves[])() = {
    &RankData::SerializeLeagueRank,           &RankData::SerializeLeagueRankForMain,
    &RankData::SerializeAmateurLeagueRank,    &RankData::SerializeAmateurLeagueRankForMain,
    &RankData::SerializeCupClassRank,         &RankData::SerializeExpertCupClassRank,
    &RankData::SerializeLeagueRaceRank,       &RankData::SerializeAmateurLeagueRaceRank,
    &RankData::SerializeClanData,             &RankData::SerializeCrewData,
    &RankData::SerializeMainMenuButtonNewData, &RankData::SerializeToolTipData,
    &RankData::SerializeLeagueClassShowData,  &RankData::SerializeMissionIsNewTrackData,
    &RankData::SerializeClientNetworkErrorData, &RankData::SerializeIsEvaluatedData,
    &RankData::SerializeMainLeagueRewardIconData, &RankData::SerializeIsCupT1ClosedPopupShownData,
    &RankData::SerializeCupPointOldData,      &RankData::SerializePracticeData,
};

std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every property of the laid object, at any depth of objects, is in the written one.
bool HoldsEveryProperty(const nlohmann::json& laid, const nlohmann::json& written) {
    if (!laid.is_object())
        return true;
    if (!written.is_object())
        return false;
    for (auto item = laid.begin(); item != laid.end(); ++item)
        if (!written.contains(item.key()) || !HoldsEveryProperty(item.value(), written[item.key()]))
            return false;
    return true;
}

bool Survives(const std::string& laid, const std::filesystem::path& file) {
    if (Read(file) == laid)
        return true;
    std::filesystem::path aside = file;
    aside += ".damaged";
    if (std::filesystem::exists(aside))
        return Read(aside) == laid;
    const nlohmann::json before = nlohmann::json::parse(laid, nullptr, false);
    const nlohmann::json after = nlohmann::json::parse(Read(file), nullptr, false);
    return before.is_object() && !after.is_discarded() && HoldsEveryProperty(before, after);
}

// Each save syncs its file and folder to the disk; in memory those syncs cost nothing, so the folder
// is in the memory file system where there is one.
std::filesystem::path FolderOfTheRun() {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
    return base / ("record-store-fuzz-" + std::to_string(getpid()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = FolderOfTheRun();
    if (size == 0)
        return 0;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    RankData::m_path = folder.string();
    // Large inputs meet the size limit too.
    Game::GameDataFormatter::SetMaxFileBytes(4096);
    const std::filesystem::path file = folder / RankData::kRecordFileNames[data[0] % RankData::kRecordFileNames.size()];
    const std::string laid(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::ofstream(file, std::ios::binary).write(laid.data(), static_cast<std::streamsize>(laid.size()));
    RankData& store = *RankData::get_instance();
    store.LoadPracticeData();
    for (const auto save : kSaves)
        (store.*save)();
    store.InitLocalClasses();
    if (!Survives(laid, file))
        std::abort();
    return 0;
}
