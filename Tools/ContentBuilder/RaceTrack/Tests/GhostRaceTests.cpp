// The ghost in a running race: the local car's samples as the fixed step records them, an
// opponent's ghost loaded at the start, cut ghosts among them, and its playback on the ghost car.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceSceneEnvironment.h"

#include "Assets/data/RaceData.h"
#include "Assets/net/Common/GhostCodec.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/GhostSamples.h"
#include "Assets/race/drivers/CarControllerAI.h"
#include "Assets/ui/UIList.h"
#include "Assets/startup/GameManager.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Time.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

[[maybe_unused]] testing::Environment* const g_Environment =
    testing::AddGlobalTestEnvironment(new RaceSceneEnvironment);

// Samples one fixed step apart from ghost time 0, moving a unit along x per step.
std::vector<uint8_t> StraightGhost(int32_t samples) {
    std::vector<uint8_t> stream;
    for (int32_t i = 0; i < samples; ++i)
        GhostSamples::Write(stream, 0.02 * i, OrvexEngine::Vector3{float(i), 5.0f, 0.0f},
                            OrvexEngine::Quaternion{0, 0, 0, 1}, i % 2 == 1);
    return stream;
}

void GiveGhost(RaceData& race, std::vector<uint8_t> stream) {
    race.ghostPlayTable = brask::protocol::player_ghost_play_table_info::New();
    race.ghostPlayTable->SetGhostInfo(std::move(stream));
}

TEST(GhostRace, TheLocalCarIsRecordedAtEveryFixedStepInGhostTimeOfSinglePrecision) {
    auto race = TrackRace(RaceTrack::kCars, 1);
    race->raceMode = RaceMode::Cup;
    RaceScene scene(race);
    BaseGameLogic& logic = scene.Controller();
    ASSERT_TRUE(scene.RunUntil([&] { return logic.ready; }, 1500));
    scene.RunFrames(50);
    std::vector<GhostState> samples;
    ASSERT_EQ(GhostSamples::Read(logic.State().recordStream, samples), 0u);
    ASSERT_GE(samples.size(), 49u);
    EXPECT_NEAR(samples.front().timestamp, 0.02, 1e-4);
    for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].timestamp, static_cast<double>(static_cast<float>(samples[i].timestamp))) << i;
        if (i > 0) {
            EXPECT_NEAR(samples[i].timestamp - samples[i - 1].timestamp, RaceScene::kFixedStep, 1e-4) << i;
        }
    }
    // The last sample is the car's pose at the last fixed step, taken before that step's physics
    // settles the car's hull on the ground by a hair.
    const OrvexEngine::Vector3 at = logic.carTrans.localPosition();
    EXPECT_NEAR(samples.back().pos.x, at.x, 1e-3);
    EXPECT_NEAR(samples.back().pos.z, at.z, 1e-3);
    // Without a ghost the network clock starts from 0.
    logic.setNetworkTime();
    EXPECT_EQ(logic.firstNetworkTime, 0.0);
    // The packed form holds exactly the recorded stream.
    std::vector<uint8_t> unpacked;
    ASSERT_TRUE(Common::GhostCodec::Unpack(logic.convertByteArray(), unpacked));
    EXPECT_EQ(unpacked, logic.State().recordStream);
    // Called directly, it appends exactly one sample.
    const size_t before = logic.State().recordStream.size();
    logic.GhostSerialize(0.02, OrvexEngine::Vector3{1, 2, 3}, OrvexEngine::Quaternion{0, 0, 0, 1}, true);
    const std::vector<uint8_t> tail(logic.State().recordStream.begin() + before, logic.State().recordStream.end());
    const std::vector<uint8_t> expected = {0x7b, 0x14, 0xae, 0x47, 0xe1, 0x7a, 0x94, 0x3f, 0, 0, 0x80, 0x3f, 0, 0, 0,
                                           0x40, 0, 0, 0x40, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           0, 0, 0x80, 0x3f, 1};
    EXPECT_EQ(tail, expected);
}

TEST(GhostRace, AGhostCutInsideASampleLoadsItsWholeSamplesLogsTheRestAndTheRaceStarts) {
    auto race = TrackRace(RaceTrack::kCars, 1);
    race->raceMode = RaceMode::Cup;
    std::vector<uint8_t> stream = StraightGhost(3);
    stream.insert(stream.end(), {9, 9, 9, 9, 9});
    GiveGhost(*race, stream);
    const Orvex::ConsoleCapture console;
    RaceScene scene(race);
    BaseGameLogic& logic = scene.Controller();
    ASSERT_TRUE(scene.RunUntil([&] { return logic.ready; }, 1500));
    ASSERT_EQ(logic.ghostState().size(), 3u);
    EXPECT_EQ(logic.ghostState()[2].pos.x, 2.0f);
    EXPECT_TRUE(logic.ghostState()[1].nitro);
    // The network clock starts from the ghost's first sample.
    logic.setNetworkTime();
    EXPECT_EQ(logic.firstNetworkTime, logic.ghostState()[0].timestamp);
    EXPECT_NE(console.GetText().find("The ghost's last 5 bytes are no whole sample and are left out"),
              std::string::npos)
        << console.GetText();
}

TEST(GhostRace, AComputerDriverTakesEveryFifteenthSampleFromTheSecondAsItsPath) {
    auto race = TrackRace(RaceTrack::kCars, 1);
    race->raceMode = RaceMode::Cup;
    GiveGhost(*race, StraightGhost(40));
    RaceScene scene(race);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Car(1) != nullptr; }, 300));
    CarControllerAI* driver = OrvexEngine::GameObject::Find("Car1").AddComponent<CarControllerAI>();
    driver->GhostStateToAIPoint();
    ASSERT_EQ(UIList::Count(driver->aiPoints), 3);
    EXPECT_EQ(UIList::Count(driver->aiPoints_speed), 0);
    const float xs[] = {1.0f, 16.0f, 31.0f};
    for (int32_t i = 0; i < 3; ++i) {
        // A sample's position plus the axis of its rotation turned by 90 in y: up, for no turn.
        const OrvexEngine::Vector3 point = UIList::At(driver->aiPoints, i);
        EXPECT_NEAR(point.x, xs[i], 1e-5f) << i;
        EXPECT_NEAR(point.y, 6.0f, 1e-5f) << i;
        EXPECT_EQ(UIList::At(driver->aiPoints_nitro, i), i != 1) << i;
    }
}

TEST(GhostRace, TheGhostCarFollowsItsSamplesInGhostTimeAndStaysPastTheLast) {
    AnyCarCard cards;
    GameManager::isPlayLeague = true;
    auto race = DrivableRace(4);
    race->ghostCarNo = 1003;
    race->ghostPosition = 1;
    constexpr int32_t kSamples = 100;
    GiveGhost(*race, StraightGhost(kSamples));
    RaceScene scene(race, 4);
    BaseGameLogic& logic = scene.Controller();
    ASSERT_TRUE(scene.RunUntil([&] { return logic.ready; }, 1500));
    GameManager::isPlayLeague = false;
    const OrvexEngine::Transform ghost = race->ghostCarGo.Get().transform();
    for (int32_t frame = 0; frame < 40; ++frame) {
        scene.RunFrame();
        const double t = static_cast<float>(OrvexEngine::Time::time() - logic.ghostStartTime);
        EXPECT_NEAR(ghost.localPosition().x, t / 0.02, 1e-3) << frame;
        EXPECT_EQ(ghost.localPosition().y, 5.0f);
    }
    scene.RunFrames(kSamples);
    EXPECT_EQ(logic.ghostPlaySequence, kSamples - 1);
    const float last = ghost.localPosition().x;
    EXPECT_GT(last, float(kSamples - 3));
    scene.RunFrames(10);
    EXPECT_EQ(ghost.localPosition().x, last);
}

} // namespace
} // namespace Game
