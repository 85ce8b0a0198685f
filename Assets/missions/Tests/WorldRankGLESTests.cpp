// Assets/missions/Tests/WorldRankGLESTests.cpp
// The stage race's world ranking as a player sees it, drawn by the OpenGL ES device on Mesa: the
// player's own row on its own background among the other players' rows.
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/missions/RankingScrollList.h"
#include "Assets/missions/Tests/MissionStageRoad.h"
#include "Assets/missions/WorldRankScreens.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Transform.h"
#include "Tools/ContentBuilder/GameContent/WorldRankPrefabs.h"
#include "Tools/GameServer/RankingAnswers.h"

#include <gtest/gtest.h>

#include <optional>

namespace Game {
namespace {

constexpr int64_t kFramedPlayer = 0x0000000280000007LL;
// The row backgrounds' tints of the built row: the player's orange, the others' slate blue.
constexpr Orvex::GLESTestPixel kOwnRow{242, 140, 26, 255};
constexpr Orvex::GLESTestPixel kOtherRow{77, 92, 128, 255};

class WorldRankGLES : public LobbyFrameTest {
protected:
    WorldRankGLES() : LobbyFrameTest(512) {}

    void SetUp() override {
        LobbyFrameTest::SetUp();
        m_Scene.emplace();
        m_Road.emplace(*m_Scene);
    }
    void TearDown() override {
        if (const OrvexEngine::GameObject screen = m_Scene->Lobby().Find("MissionWorldRank(Clone)"))
            OrvexEngine::Object::DestroyImmediate(screen);
        m_Road->DestroyScreens();
        ReleaseDrawCalls(m_Scene->Lobby());
        ReleaseFrame();
        m_Road.reset();
        m_Scene.reset();
        AuthConnector::playerID = 0;
        LobbyFrameTest::TearDown();
    }

    std::optional<MissionScene> m_Scene;
    std::optional<MissionStageRoad> m_Road;
};

// The middle of a row of the top list, in the screen's units: the view, the grid in its scale, the
// row in the grid.
OrvexEngine::Vector3 RowCentre(const UIMissionWorldRank& screen, const OrvexEngine::GameObject& row) {
    const OrvexEngine::Transform view = screen.m_goTopRankScrollView.transform();
    const OrvexEngine::Transform grid = UITools::FindChild(screen.m_goTopRankScrollView, "Grid").transform();
    const OrvexEngine::Vector3 at = row.transform().localPosition();
    return {view.localPosition().x + grid.localPosition().x + at.x * grid.localScale().x,
            view.localPosition().y + grid.localPosition().y + at.y * grid.localScale().y, 0};
}

TEST_F(WorldRankGLES, OwnRowDrawsOnItsOwnBackground) {
    Orvex::RankingAnswers::Player own;
    own.playerNo = kFramedPlayer;
    own.nickname = u"Racer";
    own.carNo = 2105;
    m_Scene->Lobby().Peer().Ranking().SetPlayers(Orvex::RankingAnswers::SeededPlayers());
    m_Scene->Lobby().Peer().Ranking().SetSignedIn(own, 2);
    ASSERT_TRUE(m_Road->EnterStage({1}));
    AuthConnector::playerID = kFramedPlayer;
    m_Scene->Lobby().AddScreenPrefab("prefabs/uiworldrank/missionworldrank", &Orvex::AddMissionWorldRankScreenPrefab);
    m_Road->Stage()->OnWorldRankClicked();
    UIMissionWorldRank* screen = nullptr;
    ASSERT_TRUE(m_Scene->Lobby().RunUntil([&] {
        const OrvexEngine::GameObject object = m_Scene->Lobby().Find("MissionWorldRank(Clone)");
        screen = object ? object.GetComponent<UIMissionWorldRank>() : nullptr;
        return screen != nullptr && screen->enableClick;
    }));
    RankingScrollList* top = RankingScrollList::Of(UITools::FindChild(screen->m_goTopRankScrollView, "Grid"));
    ASSERT_GE(UIList::Count(top->mScrollList), 3);
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(screen->atlasLeagueWorldRank));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    DrawFrame(m_Scene->Lobby());
    // Right of the texts, where only the background draws.
    for (int32_t at = 0; at < 3; ++at) {
        const OrvexEngine::Vector3 centre = RowCentre(*screen, UIList::At(top->mScrollList, at));
        ExpectColour(PixelAt(centre.x + 290, centre.y), at == 1 ? kOwnRow : kOtherRow, "row " + std::to_string(at + 1));
    }
}

} // namespace
} // namespace Game
