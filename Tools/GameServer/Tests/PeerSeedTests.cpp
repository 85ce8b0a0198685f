// Tools/GameServer/Tests/PeerSeedTests.cpp
#include "Tools/GameServer/PeerSeed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace Orvex {

TEST(PeerSeed, ReadsTheLevelAndRefusesWhatHoldsNoLevelInRange) {
    const std::string path = testing::TempDir() + "peer-seed.json";
    const struct {
        const char* text;
        int level;
    } cases[] = {{R"({"level": 12})", 12}, {R"({"level": 30, "other": 1})", 30}, {R"({"level": 0})", 0},
                 {R"({"level": 31})", 0},  {R"({"level": "12"})", 0},            {R"([12])", 0},
                 {R"({"lev)", 0},          {"", 0}};
    for (const auto& seedCase : cases) {
        std::ofstream(path) << seedCase.text;
        std::string error;
        const std::optional<PeerSeed> seed = PeerSeed::Read(path, error);
        EXPECT_EQ(seed ? seed->level : 0, seedCase.level) << seedCase.text;
        EXPECT_EQ(error.empty(), seedCase.level != 0) << seedCase.text;
    }
    const struct {
        const char* text;
        bool read;
        int clanRole;
    } roles[] = {{R"({"level": 12, "clanRole": 0})", true, 0}, {R"({"level": 12, "clanRole": 3})", true, 3},
                 {R"({"level": 12})", true, PeerSeed::kNoClan}, {R"({"level": 12, "clanRole": 4})", false, 0},
                 {R"({"level": 12, "clanRole": "0"})", false, 0}};
    for (const auto& roleCase : roles) {
        std::ofstream(path) << roleCase.text;
        std::string error;
        const std::optional<PeerSeed> seed = PeerSeed::Read(path, error);
        ASSERT_EQ(seed.has_value(), roleCase.read) << roleCase.text;
        EXPECT_EQ(seed ? seed->clanRole : 0, roleCase.clanRole) << roleCase.text;
    }
    const struct {
        const char* text;
        bool read;
        int battery;
    } batteries[] = {{R"({"level": 12})", true, PeerBattery::kMax}, {R"({"level": 12, "battery": 0})", true, 0},
                     {R"({"level": 12, "battery": 6})", false, 0}, {R"({"level": 12, "battery": -1})", false, 0},
                     {R"({"level": 12, "battery": "2"})", false, 0}};
    for (const auto& batteryCase : batteries) {
        std::ofstream(path) << batteryCase.text;
        std::string error;
        const std::optional<PeerSeed> seed = PeerSeed::Read(path, error);
        ASSERT_EQ(seed.has_value(), batteryCase.read) << batteryCase.text;
        EXPECT_EQ(seed ? seed->battery : 0, batteryCase.battery) << batteryCase.text;
    }
    const struct {
        const char* text;
        bool read;
        int status;
    } phases[] = {{R"({"level": 12})", true, PeerSeed::kBattlePhase},
                  {R"({"level": 12, "clanSeasonStatus": 1})", true, 1},
                  {R"({"level": 12, "clanSeasonStatus": 3})", true, PeerSeed::kNoBattle},
                  {R"({"level": 12, "clanSeasonStatus": 4})", false, 0},
                  {R"({"level": 12, "clanSeasonStatus": -1})", false, 0},
                  {R"({"level": 12, "clanSeasonStatus": "1"})", false, 0}};
    for (const auto& phaseCase : phases) {
        std::ofstream(path) << phaseCase.text;
        std::string error;
        const std::optional<PeerSeed> seed = PeerSeed::Read(path, error);
        ASSERT_EQ(seed.has_value(), phaseCase.read) << phaseCase.text;
        EXPECT_EQ(seed ? seed->clanSeasonStatus : 0, phaseCase.status) << phaseCase.text;
    }
    using Stages = std::map<int16_t, StageProgress::Record>;
    const struct {
        const char* text;
        bool read;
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
        EXPECT_EQ(seed ? seed->stages : Stages{}, stageCase.stages) << stageCase.text;
    }
    std::remove(path.c_str());
    std::string error;
    EXPECT_FALSE(PeerSeed::Read(path, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

} // namespace Orvex
