// Assets/race_ui/hud/Tests/RacePlayerTextTests.cpp: what the race's display shows of other players
// (a rival's name on the mission rank panel) drawn as the player typed it, a colour tag and all,
// never read as the kit's markup.
#include "Assets/data/RaceCarData.h"
#include "Assets/race_ui/hud/Tests/HudTestScene.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/ui/Tests/PrintedText.h"
#include "OrvexEngine/Api/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace race_player_text_tests {

// The mission rank panel after a race the player won, the rival second named with tags.
UILabel* MissionRankRow(HudTestScene& scene) {
    GameManager::isPlayMission = true;
    for (const auto& [name, carNo] : {std::pair{"Me", 3005}, std::pair{kTaggedName.data(), 1011}})
        scene.Race().raceCarData.push_back(std::make_shared<RaceCarData>(carNo, nullptr, nullptr, 0, 0, name,
                                                                         carNo % 100, 0, 0));
    scene.Add("BackKey").AddComponent<BackKeyEventHandler>();
    scene.Add("Transitions").AddComponent<TransitionManager>();
    GameUIHandler& hud = scene.Display();
    hud.RaceFinished({0, 1});
    while (!hud.goMissionRank.activeInHierarchy())
        scene.Scene().RunFrames(1);
    const OrvexEngine::Transform name = hud.goMissionRankList.transform().Find("2/Label_name");
    return name ? name.gameObject().GetComponent<UILabel>() : nullptr;
}

TEST(RacePlayerText, EachNameShowsItsTagsAsTyped) {
    const struct {
        const char* place;
        UILabel* (*reach)(HudTestScene&);
    } cases[] = {
        {"a rival's name on the mission rank panel", MissionRankRow},
    };
    for (const auto& c : cases) {
        HudTestScene scene;
        EXPECT_EQ(PrintedText(c.reach(scene)), kTaggedName) << c.place;
        GameManager::isPlayMission = false;
    }
}

} // namespace race_player_text_tests
} // namespace Game
