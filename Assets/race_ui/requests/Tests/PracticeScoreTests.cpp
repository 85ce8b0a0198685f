// Assets/race_ui/requests/Tests/PracticeScoreTests.cpp
#include "Assets/race_ui/requests/PracticeScore.h"

#include "Assets/data/RankData.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Game {
namespace {

// Gives each test an empty record store. The path is static and RankData is one shared instance,
// so records would otherwise carry over from test to test. The folder member outlives TearDown, as
// members are destroyed after it.
class PracticeScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        RankData::m_path = m_Folder.Path("records");
        std::filesystem::create_directories(RankData::m_path);
        // Drops what the shared instance already holds, once the new path is in place.
        RankData::get_instance()->InitLocalClasses();
    }
    void TearDown() override { RankData::get_instance()->InitLocalClasses(); }

    Orvex::TemporaryFolder m_Folder;
};

// 60 s against a best of 59 s keeps the best; against no best it becomes the record with its
// ghost; each time the best read first is what the result screen shows.
TEST_F(PracticeScoreTest, ARunIsKeptOnlyWhenItBeatsTheStoredBest) {
    RankData& store = *RankData::get_instance();
    const std::vector<uint8_t> ghost = {0x10, 0x20, 0x30};
    // In the order seconds, carNo, carLv, driverNo.
    const PracticeRun run = {60.0f, 1011, 3, 7};
    EXPECT_EQ(PracticeScore::Score(store, "90111", run, ghost), 0) << "no best yet";
    int32_t time = 0, carNo = 0, carLv = 0, driverNo = 0;
    store.LoadRaceData("90111", time, carNo, carLv, driverNo);
    EXPECT_EQ(std::vector<int32_t>({time, carNo, carLv, driverNo}), std::vector<int32_t>({60000, 1011, 3, 7}));
    EXPECT_EQ(store.LoadGhostData("90111"), ghost);

    // Written straight to the store in place of the 60 s run. Its one-byte ghost differs from the
    // run's, so the check below can tell whose ghost was kept.
    ASSERT_TRUE(store.SavePracticeData("90111", std::vector<uint8_t>{1}, 59000, 2105, 4, 8));
    EXPECT_EQ(PracticeScore::Score(store, "90111", run, ghost), 59000);
    store.LoadRaceData("90111", time, carNo, carLv, driverNo);
    EXPECT_EQ(time, 59000) << "the faster best stays";
    EXPECT_EQ(store.LoadGhostData("90111"), std::vector<uint8_t>{1});

    // 58.5 s is 58500 ms and beats 59000, yet the call returns the best from before the save.
    EXPECT_EQ(PracticeScore::Score(store, "90111", {58.5f, 1011, 3, 7}, ghost), 59000);
    store.LoadRaceData("90111", time, carNo, carLv, driverNo);
    EXPECT_EQ(time, 58500) << "a faster run replaces it";
}

} // namespace
} // namespace Game
