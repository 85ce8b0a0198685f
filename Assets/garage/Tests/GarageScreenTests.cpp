// Assets/garage/Tests/GarageScreenTests.cpp
// The garage screen as a whole: opened from the lobby's garage button in the main scene the
// content builder makes.
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using C = GarageUIManager;

TEST(GarageScreen, OpensFromTheLobbysGarageButtonWithEveryDescribedWidget) {
    GarageScene scene;
    const Orvex::ConsoleCapture console;
    GarageUIManager* garage = scene.OpenFromLobby();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_MAIN);
    EXPECT_TRUE(scene.Probe().Shown<&C::panelGarage>());
    EXPECT_EQ(console.GetText().find("no object at"), std::string::npos) << console.GetText();
}

} // namespace
} // namespace Game
