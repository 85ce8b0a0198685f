// Assets/league_cup/Tests/CupPlayerTextTests.cpp: what the cup shows of other players (a class
// rank row's nickname) drawn as the player typed it, a colour tag and all, never read as the kit's
// markup.
#include "Assets/data/DataManager.h"
#include "Assets/league_cup/CupDetailScrollItemManager.h"
#include "Assets/league_cup/Tests/CupScene.h"
#include "Assets/league_cup/UICupDetailScrollManager.h"
#include "Assets/league_cup/UICupMain.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/ui/Tests/PrintedText.h"
#include "OrvexEngine/Api/Transform.h"
#include "Tools/GameServer/CupAnswers.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace cup_player_text_tests {

// The first class's rank list, its first row a rival named with tags.
UILabel* ClassRankRow(CupScene& scene) {
    const Orvex::CupAnswers::RankRow tagged{5001, 60000, 0, 0, std::string(kTaggedName)};
    scene.Cups().SetClassRanks(false, 1, {{1, tagged}});
    if (!scene.Open() || !CupScene::ClickMessage(scene.ClassItem(1)) || !scene.UntilOpen())
        return nullptr;
    const OrvexEngine::Transform rows = OrvexEngine::ScriptBehaviour(scene.Screen()->DetailList()).transform();
    return rows.childCount() > 0 ? rows.GetChild(0).gameObject().GetComponent<CupDetailScrollItemManager>()->m_lbPlayerName
                                 : nullptr;
}

TEST(CupPlayerText, EachNameShowsItsTagsAsTyped) {
    const struct {
        const char* place;
        UILabel* (*reach)(CupScene&);
    } cases[] = {
        {"a class rank row's nickname", ClassRankRow},
    };
    for (const auto& c : cases) {
        CupScene scene;
        scene.Lobby().Player().level = 10;
        scene.Lobby().Player().config = {{20076, 3}};
        DataManager::GetStore()->playerCarDictionary.Set(3011, brask::protocol::player_car_info::New());
        EXPECT_EQ(PrintedText(c.reach(scene)), kTaggedName) << c.place;
    }
}

} // namespace cup_player_text_tests
} // namespace Game
