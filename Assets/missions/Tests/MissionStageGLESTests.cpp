// Assets/missions/Tests/MissionStageGLESTests.cpp
// The stage clear as a player sees it back from winning a stage's last race, drawn by the OpenGL ES
// device on Mesa: its diamonds, as many as the peer's rank gives.
#include "Assets/missions/Tests/MissionFrameTest.h"
#include "Assets/missions/Tests/MissionStageRoad.h"

#include <gtest/gtest.h>

#include <vector>

namespace Game {
namespace {

using MissionStageGLES = MissionFrameTest<MissionStageRoad>;

// The diamonds' colour in the stage clear, which nothing else there draws.
constexpr Orvex::GLESTestPixel kDiamond{26, 242, 242, 255};

TEST_F(MissionStageGLES, StageClearDrawsFiveDiamondsForSAndOneForD) {
    struct Case {
        int32_t position;
        std::vector<bool> drawn;
    };
    for (const Case& c : {Case{1, {true, true, true, true, true}}, Case{5, {true, false, false, false, false}}}) {
        if (c.position != 1) {
            TearDown();
            SetUp();
        }
        ASSERT_TRUE(m_Road->EnterStage({1, 2, 3}));
        ASSERT_TRUE(m_Road->BackFromRace(4, c.position));
        UIMissionStage& stage = *m_Road->Stage();
        ASSERT_TRUE(m_Scene->Lobby().RunUntil([&stage] {
            return OrvexEngine::ScriptBehaviour(stage.panelStageClear).gameObject().activeInHierarchy();
        })) << "no stage clear";
        ASSERT_NO_FATAL_FAILURE(DrawAtlas(stage.atlasMission));
        ASSERT_NO_FATAL_FAILURE(LookAtScreen());
        DrawFrame();
        std::vector<bool> drawn;
        for (int32_t at = 0; at < 5; ++at)
            drawn.push_back(IsColour(PixelAt(-120.0f + 60.0f * static_cast<float>(at), 130.0f), kDiamond));
        EXPECT_EQ(drawn, c.drawn) << "finishing in place " << c.position;
    }
}

} // namespace
} // namespace Game
