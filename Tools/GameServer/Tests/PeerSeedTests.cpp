// Tools/GameServer/Tests/PeerSeedTests.cpp
#include "Tools/GameServer/PeerSeed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace Orvex {

// Drives PeerSeed::Read through one temporary JSON file that is rewritten for each case, then
// deleted for a last read of a missing file. Three tables feed three loops: the level alone, the
// other whole-number fields with their defaults, and the list of stages. Each loop writes a case's
// text, reads it back and compares the outcome with the row. The order matters at the end, since
// the missing-file check relies on the removal just before it.
TEST(PeerSeed, ReadsTheLevelAndRefusesWhatHoldsNoLevelInRange) {
    const std::string path = testing::TempDir() + "peer-seed.json";
    // A level of 0 stands for a refused seed. That is free to use because 0 is itself out of
    // range: 30 is read, while 0 and 31 are both refused.
    const struct {
        const char* text;
        int level;
    } cases[] = {{R"({"level": 12})", 12}, {R"({"level": 30, "other": 1})", 30}, {R"({"level": 0})", 0},
                 {R"({"level": 31})", 0},  {R"({"level": "12"})", 0},            {R"([12])", 0},
                 {R"({"lev)", 0},          {"", 0}};
    for (const auto& seedCase : cases) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Read opens the path. Opening it also truncates the file, so a shorter text leaves
        // no tail of the previous case.
        std::ofstream(path) << seedCase.text;
        std::string error;
        const std::optional<PeerSeed> seed = PeerSeed::Read(path, error);
        EXPECT_EQ(seed ? seed->level : 0, seedCase.level) << seedCase.text;
        // Ties the message to the outcome: a seed that is read leaves the error empty, and a
        // refused one must fill it.
        EXPECT_EQ(error.empty(), seedCase.level != 0) << seedCase.text;
    }
    // The seed's other whole fields, each read in its range and its default when not given.
    const struct {
        const char* text;
        // Kept apart from the value because 0 is a valid clanRole and battery, so 0 alone could
        // not tell a refusal from a field that was read.
        bool read;
        // A pointer to member lets one loop check different fields; a new int field needs only new
        // rows.
        int PeerSeed::*field;
        int value;
    } fields[] = {{R"({"level": 12, "clanRole": 0})", true, &PeerSeed::clanRole, 0},
                  {R"({"level": 12, "clanRole": 3})", true, &PeerSeed::clanRole, 3},
                  {R"({"level": 12})", true, &PeerSeed::clanRole, PeerSeed::kNoClan},
                  {R"({"level": 12, "clanRole": 4})", false, &PeerSeed::clanRole, 0},
                  {R"({"level": 12, "clanRole": "0"})", false, &PeerSeed::clanRole, 0},
                  {R"({"level": 12})", true, &PeerSeed::battery, PeerBattery::kMax},
                  {R"({"level": 12, "battery": 0})", true, &PeerSeed::battery, 0},
                  {R"({"level": 12, "battery": 6})", false, &PeerSeed::battery, 0},
                  {R"({"level": 12, "battery": -1})", false, &PeerSeed::battery, 0},
                  {R"({"level": 12, "battery": "2"})", false, &PeerSeed::battery, 0},
                  {R"({"level": 12})", true, &PeerSeed::clanSeasonStatus, PeerSeed::kBattlePhase},
                  {R"({"level": 12, "clanSeasonStatus": 1})", true, &PeerSeed::clanSeasonStatus, 1},
                  {R"({"level": 12, "clanSeasonStatus": 3})", true, &PeerSeed::clanSeasonStatus, PeerSeed::kNoBattle},
                  {R"({"level": 12, "clanSeasonStatus": 4})", false, &PeerSeed::clanSeasonStatus, 0},
                  {R"({"level": 12, "clanSeasonStatus": -1})", false, &PeerSeed::clanSeasonStatus, 0},
                  {R"({"level": 12, "clanSeasonStatus": "1"})", false, &PeerSeed::clanSeasonStatus, 0},
                  {R"({"level": 12})", true, &PeerSeed::laps, PeerSeed::kOwnLaps},
                  {R"({"level": 12, "laps": 1})", true, &PeerSeed::laps, 1},
                  {R"({"level": 12, "laps": 9})", true, &PeerSeed::laps, 9},
                  {R"({"level": 12, "laps": 0})", false, &PeerSeed::laps, 0},
                  {R"({"level": 12, "laps": 10})", false, &PeerSeed::laps, 0},
                  {R"({"level": 12, "laps": "1"})", false, &PeerSeed::laps, 0}};
    for (const auto& fieldCase : fields) {
        std::ofstream(path) << fieldCase.text;
        std::string error;
        const std::optional<PeerSeed> seed = PeerSeed::Read(path, error);
        // Stops the whole test on a mismatch, which also skips the later cases and the removal of
        // the file.
        ASSERT_EQ(seed.has_value(), fieldCase.read) << fieldCase.text;
        // The unary star binds before the member access, so this takes the field of the seed held
        // in the optional. Refused rows compare 0 with 0.
        EXPECT_EQ(seed ? *seed.*fieldCase.field : 0, fieldCase.value) << fieldCase.text;
    }
    using Stages = std::map<int16_t, StageProgress::Record>;
    const struct {
        const char* text;
        bool read;
        // Keyed by stageNo, with completeCount before achieveNo in the record: stage 1 completed 2
        // times with achieveNo 1 becomes {1, {2, 1}}. A repeated stageNo refuses the whole seed,
        // so neither entry wins.
        Stages stages;
    } stages[] = {
        {R"({"level": 12})", true, {}},
        {R"({"level": 12, "stages": [{"stageNo": 1, "completeCount": 1, "achieveNo": 3}]})", true, {{1, {1, 3}}}},
        {R"({"level": 12, "stages": [{"stageNo": 1, "completeCount": 2, "achieveNo": 1},
                                     {"stageNo": 2, "completeCount": 0, "achieveNo": 0}]})",
         true, {{1, {2, 1}}, {2, {0, 0}}}},
        {R"({"level": 12, "stages": [{"stageNo": 1, "completeCount": 1, "achieveNo": 6}]})", false, {}},
        {R"({"level": 12, "stages": [{"stageNo": 0, "completeCount": 1, "achieveNo": 3}]})", false, {}},
        {R"({"level": 12, "stages": [{"stageNo": 1, "completeCount": -1, "achieveNo": 3}]})", false, {}},
        {R"({"level": 12, "stages": [{"stageNo": 1, "achieveNo": 3}]})", false, {}},
        {R"({"level": 12, "stages": [{"stageNo": 1, "completeCount": 1, "achieveNo": 3},
                                     {"stageNo": 1, "completeCount": 2, "achieveNo": 2}]})",
         false, {}},
        {R"({"level": 12, "stages": {"stageNo": 1}})", false, {}},
    };
    for (const auto& stageCase : stages) {
        std::ofstream(path) << stageCase.text;
        std::string error;
        const std::optional<PeerSeed> seed = PeerSeed::Read(path, error);
        ASSERT_EQ(seed.has_value(), stageCase.read) << stageCase.text;
        // An absent list and a refused seed both compare as an empty map; the assertion above is
        // what tells them apart.
        EXPECT_EQ(seed ? seed->stages : Stages{}, stageCase.stages) << stageCase.text;
    }
    std::remove(path.c_str());
    std::string error;
    EXPECT_FALSE(PeerSeed::Read(path, error));
    // Matches part of the message, so rewording that phrase in Read breaks this check.
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

} // namespace Orvex
