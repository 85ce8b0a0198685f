// Assets/garage/Tests/GarageTutorialGLESTests.cpp
// The first garage tutorial's shade as a player sees it, drawn by the OpenGL ES 2.0 device on Mesa
// (headless): the car list and the car's data dimmed under the guide's layer, the start the guide
// points at drawn clear of it.
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/Tests/GarageFrameTest.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_tutorial_gles_tests {

using C = GarageUIManager;
using OrvexEngine::GameObject;

// Steps 110 and 111 shade the screen at 0.7: 30 % of a colour comes through.
constexpr float kThrough = 0.3f;

class GarageTutorialGLES : public GarageFrameTest {
protected:
    void TearDown() override {
        GameManager::tutorialIndex = 0;
        GarageFrameTest::TearDown();
    }

    // The frame's pixel at the middle of that part of the garage.
    Orvex::GLESTestPixel PixelAt(GarageUIManager& garage, const char* path) {
        const GameObject screen = OrvexEngine::ScriptBehaviour(&garage).gameObject();
        const GameObject part = UITools::FindChild(screen, path);
        EXPECT_TRUE(part) << path;
        if (!part)
            return {};
        // One camera at a time: the last one made would draw over the new one.
        m_Frame.reset();
        Frame(screen, *garage.atlasGarageV2, part);
        DrawFrame();
        return Orvex::ReadFramebufferPixel(kSize / 2, kSize / 2);
    }
};

void ExpectShaded(const Orvex::GLESTestPixel& shaded, const Orvex::GLESTestPixel& clear, const char* what) {
    for (size_t channel = 0; channel < 3; ++channel)
        EXPECT_LE(std::abs(shaded[channel] - clear[channel] * kThrough), 2.0f)
            << what << " channel " << channel << ": " << int(shaded[channel]) << " of " << int(clear[channel]);
}

// Each part read once without the guide's layer, then under it at step 111, which waits on the start.
TEST_F(GarageTutorialGLES, TheGuidesShadeDimsTheListsAndTheCarDataButNotTheStartItPointsAt) {
    m_Scene->Lobby().Player().tutorial = 3;
    GarageUIManager* garage = m_Scene->OpenInRace(GameManager::RACE_PRACTICE);
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(m_Scene->RunUntil([&] { return garage->mIsEnableKey && GameManager::tutorialIndex == 111; }));
    const char* const parts[] = {"Panel-CarScrollView/Grid/CarItem(Clone)/CarItem2/Btn-Buy/Sprite",
                                 "UI-GarageCarInfo/Slider-Accel/Background", "Panel-RaceCar/Button-Start/Sprite_bg"};
    Orvex::GLESTestPixel clear[3];
    GarageWidgets::Show(garage->panelTutorial, false);
    for (int32_t at = 0; at < 3; ++at)
        clear[at] = PixelAt(*garage, parts[at]);
    GarageWidgets::Show(garage->panelTutorial, true);
    ASSERT_TRUE(m_Scene->Probe().PressButton<&C::SkipTutorialComment>());
    ASSERT_TRUE(m_Scene->RunUntil([&] { return garage->mIsTutorialEnableKey; }));
    ASSERT_TRUE(m_Scene->Probe().PartShown("Panel-Tutorial/Object1"));
    ExpectShaded(PixelAt(*garage, parts[0]), clear[0], "the car list's buy slot");
    ExpectShaded(PixelAt(*garage, parts[1]), clear[1], "the car data's gauge");
    EXPECT_EQ(PixelAt(*garage, parts[2]), clear[2]) << "the start, which the highlight shows clear";
    EXPECT_EQ(Orvex::GetGLError(), 0u);
}

} // namespace garage_tutorial_gles_tests
} // namespace Game
