// Assets/missions/Tests/MissionStageRoad.h
#pragma once
// The mission stage screen as a player reaches it: from the map of MissionScene, a click on stage
// 10 with the races the test says finished; back from a race, the race started and finished at the
// peer, its answer kept by the stage records as the race's result keeps it, and the main scene
// loaded again with the flags the garage set, whose route brings the stage screen back.
//
//     MissionStageRoad road(scene);
//     ASSERT_TRUE(road.EnterStage({1, 2, 3}));
//     ASSERT_TRUE(road.BackFromRace(4, 1));     // the last race won: the stage clear follows
#include "Assets/missions/Tests/MissionScene.h"
#include "Assets/missions/UIMissionStage.h"

#include <memory>

#include <cstdint>
#include <vector>

namespace Orvex {
class DemoContent;
class GameObject;
} // namespace Orvex

namespace brask::protocol {
class gc_ls_player_mission_race_finish_ans;
}

namespace Game {

class MissionStageRoad {
public:
    static constexpr int16_t kStage = 10;

    explicit MissionStageRoad(MissionScene& scene) : m_Scene(scene) {}

    // A stand-in for the garage's screen, which the stage and practice screens' Go ask for; the
    // garage builds the real one.
    static Orvex::GameObject* AddGaragePlaceholder(Orvex::DemoContent& prefab);

    // The map opened with those races of stage 10 finished and the stage clicked: true once the
    // stage screen stands with its gate open.
    bool EnterStage(std::vector<int16_t> finished);
    // The stage screen built with its gate open.
    bool Stands();
    // Back from the race finished in that place: true once the stage screen is built again.
    bool BackFromRace(int16_t raceNo, int32_t position);
    // The race started and finished at the peer in that place, its answer kept.
    bool RunRace(int16_t raceNo, int32_t position);
    // The car the races are run with, held at the peer.
    void HoldCar();
    // A special mission's race started and finished first at the peer; its finish's answer, null
    // when either was refused.
    std::shared_ptr<brask::protocol::gc_ls_player_mission_race_finish_ans> RunSpecialMissionRace(int16_t missionNo,
                                                                                                int16_t raceNo);
    UIMissionStage* Stage() const;
    // The screens the road made go before the scene: the main scene takes only its own objects.
    void DestroyScreens();

private:
    MissionScene& m_Scene;
};

} // namespace Game
