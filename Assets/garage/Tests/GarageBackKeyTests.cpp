// Assets/garage/Tests/GarageBackKeyTests.cpp
// The back key and the common pop-up's buttons on the garage opened from the lobby.
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/ui_common/PopupUIManager.h"

#include <gtest/gtest.h>

namespace Game {
namespace garage_back_key_tests {

using C = GarageUIManager;
using Common::PopupType;

// The garage in garage mode with its lock free, as a completed list leaves it.
GarageUIManager* OpenIdle(GarageScene& scene) {
    GarageUIManager* garage = scene.OpenFromLobby();
    if (garage != nullptr)
        garage->mIsEnableKey = true;
    return garage;
}

TEST(GarageBackKey, StepsBackFromTheTuningCardsToTheTuningView) {
    GarageScene scene;
    GarageUIManager* garage = OpenIdle(scene);
    ASSERT_NE(garage, nullptr);
    garage->mGarageState = C::STATE_GARAGE_TUNING_DETAIL;
    GarageWidgets::Show(garage->panelCardList, true);
    GarageWidgets::Show(garage->panelTuning, false);
    garage->BackEvent();
    const ScreenProbe probe = scene.Probe();
    EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_TUNING);
    EXPECT_FALSE(probe.Shown<&C::panelCardList>()) << "the card list leaves";
    EXPECT_TRUE(probe.Shown<&C::panelTuning>());
    EXPECT_TRUE(probe.Shown<&C::panelBottom>());
}

TEST(GarageBackKey, DoesNothingUnderTheCommonPopupOrWhileTheLockIsTaken) {
    GarageScene scene;
    GarageUIManager* garage = OpenIdle(scene);
    ASSERT_NE(garage, nullptr);
    garage->mGarageState = C::STATE_GARAGE_TUNING_DETAIL;
    C::popupUIManager->OpenSinglePopup("title", "text", "OK", PopupType::POPUP_DEFAULT);
    garage->BackEvent();
    EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_TUNING_DETAIL) << "under the pop-up";
    C::popupUIManager->isOpenPopup = false;
    garage->mIsEnableKey = false;
    garage->BackEvent();
    EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_TUNING_DETAIL) << "with the lock taken";
}

TEST(GarageBackKey, LeavesTheRaceViewExceptInTheLocalTwoDeviceMatch) {
    struct Case {
        GameManager::RaceMode mode;
        bool leaves;
    };
    for (const Case c : {Case{GameManager::RACE_MISSION, true}, Case{GameManager::RACE_BLUETOOTH, false}}) {
        GarageScene scene;
        scene.AddScreen("UIMission", "MissionStage");
        GarageUIManager* garage = scene.OpenInRace(c.mode);
        ASSERT_NE(garage, nullptr);
        garage->mIsEnableKey = true;
        garage->BackEvent();
        scene.RunFrames(3);
        EXPECT_EQ(garage->mGarageState, c.leaves ? C::STATE_NONE : C::STATE_GARAGE_RACE) << c.mode;
        EXPECT_EQ(scene.Loaded("MissionStage"), c.leaves) << c.mode;
    }
}

TEST(GarageBackKey, TheOverLimitResultOfAUniqueCardSelectsTheSpecialForm) {
    for (const bool unique : {true, false}) {
        GarageScene scene;
        GarageUIManager* garage = OpenIdle(scene);
        ASSERT_NE(garage, nullptr);
        garage->mIsEnableKey = false;
        garage->mSelectCarNo = 1021;
        garage->mIsUniqueCard = unique;
        InvokeIfSet(C::popupUIManager->pushSinglePopupBtn, PopupType::POPUP_OVERLIMIT_CAR_RESULT);
        EXPECT_EQ(garage->mSelectCarNo, unique ? 1022 : 1021);
        EXPECT_TRUE(garage->mIsEnableKey);
    }
}

TEST(GarageBackKey, PopupButtonsActOnTheGaragesTypes) {
    struct Case {
        bool single;
        int32_t type;
        const char* leavesFor;
        bool lockFree;
    };
    const Case cases[] = {
        {true, PopupType::POPUP_INVALID_SPECIAL_MISSION, "Mission", false},
        {false, PopupType::POPUP_INVALID_SPECIAL_MISSION, "Mission", false},
        {false, PopupType::POPUP_CLAN_BAN, nullptr, true},
        {true, PopupType::POPUP_INSUFFICIENT_GEM, nullptr, false},
        {false, PopupType::POPUP_INSUFFICIENT_GEM, nullptr, true},
        {true, PopupType::POPUP_READ_MESSAGE, nullptr, true},
    };
    for (const Case& c : cases) {
        GarageScene scene;
        scene.AddScreen("UIMission", "Mission");
        // The practice's race view keeps the names a pop-up leaves by.
        GarageUIManager* garage = scene.OpenInRace(GameManager::RACE_PRACTICE);
        ASSERT_NE(garage, nullptr);
        garage->mIsEnableKey = false;
        if (c.single)
            InvokeIfSet(C::popupUIManager->pushSinglePopupBtn, c.type);
        else
            InvokeIfSet(C::popupUIManager->pushPopupCloseBtn, c.type);
        scene.RunFrames(3);
        EXPECT_EQ(scene.Loaded("Mission"), c.leavesFor != nullptr) << c.type << (c.single ? " single" : " close");
        EXPECT_EQ(garage->mIsEnableKey, c.lockFree) << c.type << (c.single ? " single" : " close");
    }
}

TEST(GarageBackKey, ChoosePopupsReleaseTheLockButTheCoinShortageLeavesForTheCrew) {
    GarageScene scene;
    scene.AddScreen("UICrewSystem", "CrewSystemMain");
    GarageUIManager* garage = OpenIdle(scene);
    ASSERT_NE(garage, nullptr);
    garage->mIsEnableKey = false;
    garage->mCost = 500;
    InvokeIfSet(C::popupUIManager->pushChoosePopupLeftBtn, PopupType::POPUP_OVERLIMIT_CAR);
    EXPECT_TRUE(garage->mIsEnableKey);
    EXPECT_EQ(garage->mCost, 0);
    garage->mIsEnableKey = false;
    InvokeIfSet(C::popupUIManager->pushChoosePopupRightBtn, PopupType::POPUP_INSUFFICIENT_COIN);
    EXPECT_TRUE(scene.RunUntil([&] { return scene.Loaded("CrewSystemMain"); }));
    EXPECT_FALSE(garage->mIsEnableKey);
}

} // namespace garage_back_key_tests
} // namespace Game
