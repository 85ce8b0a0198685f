// Assets/missions/Tests/MissionMapGLESTests.cpp
// The mission map's first area as a player sees it, drawn by the OpenGL ES device on Mesa: each
// stage's button at its place on the map, in the sprite of its state.
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/missions/Tests/MissionScene.h"
#include "Assets/ui/UIDrawCall.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Renderer.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Game {
namespace {

class MissionMapGLES : public SceneFrameTest<MissionScene> {
protected:
    void DrawFrame() { LobbyFrameTest::DrawFrame(m_Scene->Lobby()); }
};

// The mission atlas's cells of the three states: locked grey, open pale gold, cleared green.
constexpr Orvex::GLESTestPixel kLocked{110, 110, 110, 255};
constexpr Orvex::GLESTestPixel kOpen{250, 225, 120, 255};
constexpr Orvex::GLESTestPixel kCleared{40, 180, 70, 255};

bool Near(const Orvex::GLESTestPixel& pixel, const Orvex::GLESTestPixel& expected) {
    for (size_t channel = 0; channel < 3; ++channel)
        if (std::abs(pixel[channel] - expected[channel]) > 3)
            return false;
    return true;
}

TEST_F(MissionMapGLES, AreaOneDrawsEachStageInItsStateAtItsPlace) {
    // Stages 1 to 6 cleared, stage 7 entered but not cleared: 7 is open, 8 to 10 locked.
    MissionScene& scene = *m_Scene;
    scene.Progress().currentStage = 7;
    for (int16_t stage = 1; stage <= 6; ++stage)
        scene.Progress().records[stage] = {1, 0};
    scene.Progress().records[7] = {0, 0};
    ASSERT_TRUE(scene.Open());
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(scene.Screen()->atlasMission));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    DrawFrame();
    const auto& places = UIMission::stageAreaPos();
    for (int32_t stage = 1; stage <= 10; ++stage) {
        const auto [x, y] = places.at(stage);
        const Orvex::GLESTestPixel& expected = stage <= 6 ? kCleared : stage == 7 ? kOpen : kLocked;
        // Below left of the middle, clear of the number, inside the icon's disc: a button a finger
        // finds, not a speck.
        const Orvex::GLESTestPixel pixel = PixelAt(x - 20.0f, y - 20.0f);
        EXPECT_TRUE(Near(pixel, expected)) << "stage " << stage << " at (" << x << ", " << y << "): " << int(pixel[0])
                                           << ", " << int(pixel[1]) << ", " << int(pixel[2]);
    }
}

// A ranked clear's badge frames the stage's disc, its colour around the button, not over it.
TEST_F(MissionMapGLES, ARankedStagesBadgeLeavesItsDiscInSight) {
    constexpr Orvex::GLESTestPixel kRankB{240, 140, 30, 255};
    MissionScene& scene = *m_Scene;
    scene.Progress().currentStage = 2;
    scene.Progress().records[1] = {1, 3};
    scene.Progress().records[2] = {0, 0};
    ASSERT_TRUE(scene.Open());
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(scene.Screen()->atlasMission));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    DrawFrame();
    const auto [x, y] = UIMission::stageAreaPos().at(1);
    const Orvex::GLESTestPixel inside = PixelAt(x - 20.0f, y - 20.0f);
    EXPECT_TRUE(Near(inside, kCleared)) << int(inside[0]) << ", " << int(inside[1]) << ", " << int(inside[2]);
    // The badge is 85 by 96 about the button's middle: its edge a few units in from its side.
    const Orvex::GLESTestPixel edge = PixelAt(x - 40.0f, y + 10.0f);
    EXPECT_TRUE(Near(edge, kRankB)) << int(edge[0]) << ", " << int(edge[1]) << ", " << int(edge[2]);
    // Its top left corner stands open round the stage's number, at (-43, 35): its left edge stops
    // below the number and its top edge right of it.
    struct Sample {
        float x, y;
        bool framed;
        const char* where;
    };
    const Sample samples[] = {{-40, 30, false, "the left edge beside the number"},
                              {-30, 43, false, "the top edge above the number"},
                              {20, 43, true, "the top edge's right part"},
                              {38, 30, true, "the right edge as high"},
                              {-40, -15, true, "the left edge's lower part"}};
    for (const Sample& sample : samples) {
        const Orvex::GLESTestPixel pixel = PixelAt(x + sample.x, y + sample.y);
        EXPECT_EQ(Near(pixel, kRankB), sample.framed)
            << sample.where << ": " << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2]);
    }
}

// The best rank's sparkle stands on the icon, and its particles draw in the render queue just
// after the icon's batch, wherever the map's panel puts that batch.
TEST_F(MissionMapGLES, BestRanksSparkleDrawsJustInFrontOfItsIcon) {
    MissionScene& scene = *m_Scene;
    scene.Progress().currentStage = 3;
    scene.Progress().records[1] = {1, 1};
    scene.Progress().records[2] = {1, 2};
    ASSERT_TRUE(scene.Open());
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(scene.Screen()->atlasMission));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    UISprite* icon = UITools::FindChildComponent<UISprite>(scene.StageButton(1), "StageIcon");
    UISprite* rankA = UITools::FindChildComponent<UISprite>(scene.StageButton(2), "StageIcon");
    ASSERT_TRUE(icon != nullptr && rankA != nullptr);
    EXPECT_EQ(OrvexEngine::ScriptBehaviour(rankA).transform().childCount(), 0) << "rank A has no sparkle";
    const OrvexEngine::Transform icons = OrvexEngine::ScriptBehaviour(icon).transform();
    ASSERT_EQ(icons.childCount(), 1) << "one sparkle on the best rank's icon";
    const OrvexEngine::GameObject sparkle = icons.GetChild(0).gameObject();
    EXPECT_TRUE(sparkle.activeInHierarchy());
    const OrvexEngine::Vector3 at = sparkle.transform().localPosition();
    EXPECT_EQ(at.x, 73);
    EXPECT_EQ(at.y, 10);
    const OrvexEngine::Renderer renderer = sparkle.GetComponent<OrvexEngine::Renderer>();
    ASSERT_TRUE(renderer);
    // The panel draws the icon's batch; the next fixed step moves the sparkle just after it.
    DrawFrame();
    Orvex::GetFixedBehaviourManager()->Update();
    const UIDrawCall* drawn = icon->drawCall();
    ASSERT_TRUE(drawn != nullptr && drawn->GetMaterial()) << "the icon's batch is drawn";
    const OrvexEngine::Material material = renderer.sharedMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material.renderQueue(), drawn->GetMaterial().renderQueue() + 1);
}

// The download pop-up's buttons stand in front of its ground, where a finger finds them.
TEST_F(MissionMapGLES, DownloadPopupDrawsItsButtonsOverItsGround) {
    MissionScene& scene = *m_Scene;
    ASSERT_TRUE(scene.Open());
    UIMission& map = *scene.Screen();
    map.trPopupDownload.gameObject().SetActive(true);
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(map.atlasMission));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    DrawFrame();
    for (const float x : {-100.0f, 100.0f}) {
        const Orvex::GLESTestPixel pixel = PixelAt(x, -100.0f);
        EXPECT_TRUE(pixel[0] > 200 && pixel[2] < 120)
            << "the button at x " << x << " draws " << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2]);
    }
}

} // namespace
} // namespace Game
