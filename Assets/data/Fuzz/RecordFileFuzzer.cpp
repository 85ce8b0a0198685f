// Assets/data/Fuzz/RecordFileFuzzer.cpp
// Hands arbitrary bytes to the record-file reader as the file of each record class: a record or
// null, never a crash, and a record only from a JSON object; a record read writes back as JSON that
// reads again.
#include "Assets/data/GameDataFormatter.h"
#include "Assets/data/RankData.h"
#include "Assets/data/RecordClasses.h"
#include "Assets/data/Tests/SampleRecordFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

template <typename Record>
void ReadBack(const uint8_t* data, size_t size) {
    const auto record = Game::GameDataFormatter::DeSerialize<Record>("Record.mv");
    if (record == nullptr)
        return;
    if (!nlohmann::json::accept(data, data + size))
        std::abort();
    if constexpr (requires(nlohmann::ordered_json& json) { to_json(json, *record); }) {
        // Text fields may hold bytes that are no UTF-8, which the writer refuses rather than writes.
        if (Game::GameDataFormatter::Serialize("Written.mv", *record) &&
            Game::GameDataFormatter::DeSerialize<Record>("Written.mv") == nullptr)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("record-file-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        Game::RankData::m_path = path.string();
        return path;
    }();
    std::ofstream(folder / "Record.mv", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    using namespace Game;
    ReadBack<Testing::SampleRecordFile>(data, size);
    ReadBack<Testing::SampleGhost>(data, size);
    ReadBack<LeagueRankData>(data, size);
    ReadBack<AmateurLeagueRankData>(data, size);
    ReadBack<CupClassRank>(data, size);
    ReadBack<LeagueRaceRankData>(data, size);
    ReadBack<AmateurLeagueRaceRankData>(data, size);
    ReadBack<ClanData>(data, size);
    ReadBack<CrewData>(data, size);
    ReadBack<MainMenuButtonNewData>(data, size);
    ReadBack<ToolTipShow>(data, size);
    ReadBack<LeagueClassShow>(data, size);
    ReadBack<MissionIsNewTrack>(data, size);
    ReadBack<ClientNetworkError>(data, size);
    ReadBack<IsEvaluated>(data, size);
    ReadBack<MainLeagueRewardIcon>(data, size);
    ReadBack<IsCupT1ClosedPopupShown>(data, size);
    ReadBack<CupPointOldData>(data, size);
    ReadBack<PracticeData>(data, size);
    return 0;
}
