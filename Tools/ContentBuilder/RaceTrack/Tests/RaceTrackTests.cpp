// Races on the content builder's track, headless through the player loop: from the race record
// through the set-up, the countdown and the laps to the display's finish.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/RaceData.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudCalls.h"
#include "Assets/startup/GameManager.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

[[maybe_unused]] const bool g_Environment = (SetUpRaceSceneEnvironment(), true);

constexpr int32_t kFramesToFinish = 4000;

TEST(RaceTrack, AFourCarLeagueRaceEndsOnceWithTheFinishingOrder) {
    GameManager::isPlayLeague = true;
    RaceScene scene(TrackRace(RaceTrack::kCars, 2));
    ASSERT_TRUE(scene.Built());
    // Car 2 fastest, then the player, then car 3, then car 1.
    scene.SetPaces({0.9f, 0.6f, 1.0f, 0.7f});
    ASSERT_TRUE(scene.RunUntil([&] { return BaseGameLogic::gameUIHandler != nullptr && scene.Hud().raceFinished; },
                               kFramesToFinish));
    GameManager::isPlayLeague = false;

    const RaceData& race = scene.Race();
    EXPECT_EQ(scene.Hud().finishedOrder, (std::vector<int32_t>{1, 3, 0, 2}));
    EXPECT_EQ(race.finishedPosition, (std::vector<int32_t>{2, 0, -1, -1}));
    EXPECT_EQ(race.raceRank, 2);
    EXPECT_EQ(race.racedLap, 2);
    EXPECT_GT(race.raceTime[0], race.raceTime[2]);
    EXPECT_EQ(race.raceTime[1], 0.0f);
    EXPECT_EQ(scene.Hud().Count("RaceFinished"), 1u);
    EXPECT_TRUE(scene.Controller().localCarBaseLogic->aiControlled);
    EXPECT_EQ(race.lapMarkerTransforms.size(), static_cast<size_t>(RaceTrack::kMarkers));

}

} // namespace
} // namespace Game
