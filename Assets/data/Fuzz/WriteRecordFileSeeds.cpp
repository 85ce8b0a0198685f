// Assets/data/Fuzz/WriteRecordFileSeeds.cpp
// Writes record files as the store writes them, one of each shape worth fuzzing, into the folder
// named on the command line: the record-file fuzzer's seeds.
#include "Assets/data/GameDataFormatter.h"
#include "Assets/data/RankData.h"
#include "Assets/data/RecordClasses.h"

#include <cstdio>
#include <filesystem>

// Fills ten records by hand with small values and saves each through GameDataFormatter::Serialize
// under the file name RankData gives it, so a seed has the same JSON layout as a file the game
// saves. Between them they cover maps inside maps, plain lists, a list of shared rows and a record
// left at its defaults. The exit code is 0 when all ten are written, 1 when a write fails and 2
// when the folder argument is missing or more than one is given.
int main(int argc, char** argv) {
    using namespace Game;
    if (argc != 2) {
        std::fprintf(stderr, "usage: RecordFileSeeds <folder>\n");
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    // Serialize is given bare file names and joins them to RankData::m_path, so the path must be
    // set before the first write.
    RankData::m_path = argv[1];

    LeagueRankData league;
    league.leagueNo = 7;
    league.classNo = 2;
    league.rankTable.push_back(std::make_shared<LeagueRankValue>(LeagueRankValue{4242, 3, 1200}));
    CupClassRank cups;
    TextMap<RankValue> players;
    players.Set("4242", RankValue{531, 2, 5, 61230});
    cups.classTable.Set("1", players);
    LeagueRaceRankData races;
    TextMap<LeagueRaceRankValue> racers;
    racers.Set("4242", LeagueRaceRankValue{1, 59000, -2});
    races.raceTable.Set("3", racers);
    ClientNetworkError errors;
    TextMap<int32_t> details;
    details.Set("u, e", 2);
    errors.dicError.Set("10031", details);
    MainMenuButtonNewData buttons;
    buttons.recentCupNoTable.Set("2", "15");
    ToolTipShow tips;
    tips.tipHash = {LEAGUE, CLAN};
    PracticeData practice;
    practice.ghostData.Set("901_3", "R2hvc3Q=");
    practice.raceTime.Set("901_3", 61000);
    CrewData crew;
    crew.playerCrewList = {3, 17};

    // The && chain stops at the first write that fails: the seeds after it are not attempted, and
    // those already written stay in the folder.
    const bool written = GameDataFormatter::Serialize(RankData::leagueRankFileName, league) &&
                         GameDataFormatter::Serialize(RankData::cupClassRankfileName, cups) &&
                         GameDataFormatter::Serialize(RankData::leagueRaceRankFileName, races) &&
                         GameDataFormatter::Serialize(RankData::clientErrorCountFileName, errors) &&
                         GameDataFormatter::Serialize(RankData::mainMenuButtonNewDataFileName, buttons) &&
                         GameDataFormatter::Serialize(RankData::toolTipShowFileName, tips) &&
                         GameDataFormatter::Serialize(RankData::practiceDataFileName, practice) &&
                         GameDataFormatter::Serialize(RankData::crewDataFileName, crew) &&
                         GameDataFormatter::Serialize(RankData::mainLeagueRewardIconFileName, MainLeagueRewardIcon{}) &&
                         GameDataFormatter::Serialize(RankData::clanDataFileName, ClanData{3, 0});
    return written ? 0 : 1;
}
