// Assets/missions/Tests/WorldRankGLESTests.cpp
// The stage race's world ranking as a player sees it, drawn by the OpenGL ES device on Mesa: the
// player's own row on its own background among the other players' rows.
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/missions/RankingScrollList.h"
#include "Assets/missions/Tests/MissionStageRoad.h"
#include "Assets/missions/WorldRankScreens.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Tools/ContentBuilder/GameContent/WorldRankPrefabs.h"
#include "Tools/GameServer/RankingAnswers.h"

#include <gtest/gtest.h>

#include <functional>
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

    // The stage screen's world ranking, the player second on that car, opened once `ready` has
    // added what the scene still lacks; null when its gate never opens.
    UIMissionWorldRank* OpenRanking(int32_t carNo, const std::function<void()>& ready = [] {}) {
        Orvex::RankingAnswers::Player own;
        own.playerNo = kFramedPlayer;
        own.nickname = u"Racer";
        own.carNo = carNo;
        m_Scene->Lobby().Peer().Ranking().SetPlayers(Orvex::RankingAnswers::SeededPlayers());
        m_Scene->Lobby().Peer().Ranking().SetSignedIn(own, 2);
        if (!m_Road->EnterStage({1}))
            return nullptr;
        ready();
        AuthConnector::playerID = kFramedPlayer;
        m_Scene->Lobby().AddScreenPrefab("prefabs/uiworldrank/missionworldrank", &Orvex::AddMissionWorldRankScreenPrefab);
        m_Road->Stage()->OnWorldRankClicked();
        UIMissionWorldRank* screen = nullptr;
        m_Scene->Lobby().RunUntil([&] {
            const OrvexEngine::GameObject object = m_Scene->Lobby().Find("MissionWorldRank(Clone)");
            screen = object ? object.GetComponent<UIMissionWorldRank>() : nullptr;
            return screen != nullptr && screen->enableClick;
        });
        return screen != nullptr && screen->enableClick ? screen : nullptr;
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
    UIMissionWorldRank* screen = OpenRanking(2105);
    ASSERT_NE(screen, nullptr);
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

// A row's car draws the parts picture its number names, beside its grade's mark alone.
TEST_F(WorldRankGLES, ARowsCarDrawsThePartsPictureItsNumberNames) {
    const OrvexEngine::Texture2D picture = OrvexEngine::Texture2D::New(4, 4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            picture.SetPixel(x, y, {0.2f, 0.8f, 0.4f, 1});
    picture.Apply();
    picture.name(OrvexEngine::String("parts_car_3105"));
    // The built-in "PartsCar" pictures: this car's alone, in green.
    UIMissionWorldRank* screen = OpenRanking(3105, [&] {
        m_Scene->Lobby().AddObject("AssetBundleManager", {"AssetBundleManager"}, kStartupAssemblyName);
        auto* resources = static_cast<Orvex::ResourceManager*>(Orvex::GetManagerPtrFromContext(Orvex::kResourceManagerSlot));
        ASSERT_NE(resources, nullptr);
        resources->AddResource("partscar/parts_car_3105", Orvex::PPtr<Orvex::Object>(picture.GetInstanceID()));
    });
    ASSERT_NE(screen, nullptr);
    RankingScrollList* top = RankingScrollList::Of(UITools::FindChild(screen->m_goTopRankScrollView, "Grid"));
    ASSERT_GE(UIList::Count(top->mScrollList), 2);
    const OrvexEngine::GameObject row = UIList::At(top->mScrollList, 1);
    const UITexture* icon = UITools::FindChildComponent<UITexture>(row, "CarInfo/Texture-CarIcon");
    ASSERT_TRUE(icon != nullptr && icon->material && icon->material.mainTexture()) << "no picture came";
    EXPECT_EQ(Orvex::ManagedStringToUTF8(icon->material.mainTexture().name()), "parts_car_3105");
    for (int32_t grade = 1; grade <= 6; ++grade)
        EXPECT_EQ(UITools::FindChild(row, ("CarInfo/Type" + std::to_string(grade)).c_str()).activeSelf(), grade == 3)
            << grade;
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(screen->atlasLeagueWorldRank));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    DrawFrame(m_Scene->Lobby());
    const OrvexEngine::Vector3 at = UITools::FindChild(row, "CarInfo/Texture-CarIcon").transform().position();
    ExpectColour(PixelAt(at.x, at.y), {51, 204, 102, 255}, "the car's picture");
    OrvexEngine::Object::DestroyImmediate(picture);
}

} // namespace
} // namespace Game
