// Assets/garage/Tests/GarageBackKeyTests.cpp
// The back key and the common pop-up's buttons on the garage opened from the lobby, pressed as the
// player presses them.
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

namespace Game {
namespace garage_back_key_tests {

using namespace GarageActionsSeeds;
using C = GarageUIManager;
using Common::PopupType;

// Brings a garage scene to one view, presses the back key or a pop-up's button and reads three
// things: the garage's state, its lock mIsEnableKey and the screens loaded. Each test or loop pass
// opens a scene of its own, so no state carries over between cases. OpenTuningCards walks from the
// main view to the card list for the tests that start there; the others open the idle garage or
// the race view. Leaving is read in two steps, the state right after the press and the loaded
// screen once frames have run.
constexpr int16_t kCar = 3041;
constexpr int16_t kCard = 2011;

// From the main view, the car's tune button and the tuning view's card-list button: the tuning
// cards, complete.
GarageUIManager* OpenTuningCards(GarageScene& scene) {
    // The coins are set before the garage opens and the store's balances are copied to the peer
    // after it, so both sides start with the same money.
    scene.Lobby().Player().coins = 100000;
    GarageUIManager* garage = scene.OpenIdle();
    if (garage == nullptr)
        return nullptr;
    Orvex::GarageAnswers& peer = scene.Lobby().Peer().Garage();
    SameBalances(peer);
    TableCar(kCar, {}, {30, 40, 50, 60});
    // Level 5 under a limit of 30, the first of the four caps tabled above, so the car still has
    // levels to gain.
    HoldCar(peer, kCar, {{324, 5}, {325, 30}});
    TableCar(kCard, {{472, 1}}, {30});
    HoldCards(peer, kCard, 1);
    garage->mSelectCarNo = kCar;
    EXPECT_TRUE(scene.PressButton<&C::TuningCar>());
    // State and lock are awaited together: the next button is to be pressed only when the tuning
    // view has been reached and has given the lock back.
    EXPECT_TRUE(scene.RunUntil([garage] { return garage->mGarageState == C::STATE_GARAGE_TUNING && garage->mIsEnableKey; }));
    EXPECT_TRUE(scene.PressButton<&C::OpenTuningCardList>());
    EXPECT_TRUE(scene.RunUntil([garage] { return garage->mIsEnableKey; }));
    // The wait before this looks at the lock alone, so the view is checked here; a garage that
    // came to rest elsewhere is returned as null and stops the calling test at its ASSERT_NE.
    return garage->mGarageState == C::STATE_GARAGE_TUNING_DETAIL ? garage : nullptr;
}

TEST(GarageBackKey, StepsBackFromTheTuningCardsToTheTuningView) {
    GarageScene scene;
    GarageUIManager* garage = OpenTuningCards(scene);
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(scene.PressBackKey());
    const ScreenProbe probe = scene.Probe();
    EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_TUNING);
    EXPECT_FALSE(probe.Shown<&C::panelCardList>()) << "the card list leaves";
    EXPECT_TRUE(probe.Shown<&C::panelTuning>());
    EXPECT_TRUE(probe.Shown<&C::panelBottom>());
}

// Under the pop-up the key closes the pop-up alone; with the lock another action holds, it does nothing.
TEST(GarageBackKey, DoesNothingUnderTheCommonPopupOrWhileTheLockIsTaken) {
    GarageScene scene;
    GarageUIManager* garage = OpenTuningCards(scene);
    ASSERT_NE(garage, nullptr);
    C::popupUIManager->OpenSinglePopup("title", "text", "OK", PopupType::POPUP_DEFAULT, garage);
    ASSERT_TRUE(scene.PressBackKey());
    ASSERT_TRUE(scene.RunUntil([] { return !C::popupUIManager->isOpenPopup; })) << "the pop-up takes the key";
    EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_TUNING_DETAIL) << "under the pop-up";
    // The pop-up's close has given the lock back.
    ASSERT_TRUE(scene.RunUntil([garage] { return garage->mIsEnableKey && C::popupUIManager->m_enableClick; }));
    // Taken by hand, as if another action were running. The press below still succeeds as a press;
    // what must not change is the view.
    garage->mIsEnableKey = false;
    ASSERT_TRUE(scene.PressBackKey());
    EXPECT_EQ(garage->mGarageState, C::STATE_GARAGE_TUNING_DETAIL) << "with the lock taken";
    EXPECT_TRUE(scene.Probe().Shown<&C::panelCardList>());
}

// The same key in two race modes: the mission's race view is left for its stage, the local match's
// stays where it is.
TEST(GarageBackKey, LeavesTheRaceViewExceptInTheLocalTwoDeviceMatch) {
    struct Case {
        GameManager::RaceMode mode;
        bool leaves;
    };
    for (const Case c : {Case{GameManager::RACE_MISSION, true}, Case{GameManager::RACE_BLUETOOTH, false}}) {
        GarageScene scene;
        // Added for both modes, so that in the local match the stage stays unloaded because the
        // garage did not ask for it and not because there was no such screen.
        scene.AddScreen("UIMission", "MissionStage");
        GarageUIManager* garage = scene.OpenInRace(c.mode);
        ASSERT_NE(garage, nullptr);
        ASSERT_TRUE(scene.RunUntil([garage] { return garage->mIsEnableKey; })) << c.mode;
        ASSERT_TRUE(scene.PressBackKey()) << c.mode;
        // Leaving sets the state as the key's handler runs; the stage's screen loads after.
        EXPECT_EQ(garage->mGarageState, c.leaves ? C::STATE_NONE : C::STATE_GARAGE_RACE) << c.mode;
        if (c.leaves)
            EXPECT_TRUE(scene.RunUntil([&] { return scene.Loaded("MissionStage"); })) << c.mode;
        else
            EXPECT_FALSE(scene.Loaded("MissionStage")) << c.mode;
    }
}

// The result pop-up the over-limit's answer opens, closed by its button.
TEST(GarageBackKey, TheOverLimitResultOfAUniqueCardSelectsTheSpecialForm) {
    // Both values start from car 1021. With a unique card the button moves the selection to 1022,
    // without one it stays at 1021, and the lock comes back either way.
    for (const bool unique : {true, false}) {
        GarageScene scene;
        GarageUIManager* garage = scene.OpenIdle();
        ASSERT_NE(garage, nullptr);
        // The lock starts out taken, so finding it free at the end shows that the pop-up's button
        // released it.
        garage->mIsEnableKey = false;
        garage->mSelectCarNo = 1021;
        garage->mIsUniqueCard = unique;
        C::popupUIManager->OpenSinglePopup("title", "text", "OK", PopupType::POPUP_OVERLIMIT_CAR_RESULT, garage);
        ASSERT_TRUE(scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
        EXPECT_EQ(garage->mSelectCarNo, unique ? 1022 : 1021);
        EXPECT_TRUE(garage->mIsEnableKey);
    }
}

// Each pop-up of the garage's types, opened over the race view and closed by its button or its
// close mark; a pop-up that leaves sets the state as its button's event runs.
TEST(GarageBackKey, PopupButtonsActOnTheGaragesTypes) {
    // One way to close one pop-up: single means a one-button pop-up closed by that button,
    // otherwise a two-button pop-up is closed by its close mark. The other two flags are what must
    // follow, the garage leaving and the lock being free.
    struct Case {
        bool single;
        int32_t type;
        bool leaves;
        bool lockFree;
    };
    // The way of closing matters as well as the type: the gem shortage keeps the lock when closed
    // by its single button and frees it when closed by the mark. The rows that leave keep the lock
    // taken.
    const Case cases[] = {
        {true, PopupType::POPUP_INVALID_SPECIAL_MISSION, true, false},
        {false, PopupType::POPUP_INVALID_SPECIAL_MISSION, true, false},
        {false, PopupType::POPUP_CLAN_BAN, false, true},
        {true, PopupType::POPUP_INSUFFICIENT_GEM, false, false},
        {false, PopupType::POPUP_INSUFFICIENT_GEM, false, true},
        {true, PopupType::POPUP_READ_MESSAGE, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.single ? " single" : " close"));
        GarageScene scene;
        scene.AddScreen("UIMission", "Mission");
        // The practice's race view keeps the names a pop-up leaves by.
        GarageUIManager* garage = scene.OpenInRace(GameManager::RACE_PRACTICE);
        ASSERT_NE(garage, nullptr);
        ASSERT_TRUE(scene.RunUntil([garage] { return garage->mIsEnableKey; }));
        // Taken again after the wait for it, since a lock that was still free would make the
        // lockFree rows pass without the pop-up doing anything.
        garage->mIsEnableKey = false;
        if (c.single) {
            C::popupUIManager->OpenSinglePopup("title", "text", "OK", c.type, garage);
            ASSERT_TRUE(scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
        } else {
            C::popupUIManager->OpenChoosePopup("title", "text", "NO", "YES", c.type, garage);
            ASSERT_TRUE(scene.Lobby().PressPopup(PopupUIScreen::kChooseClose));
        }
        EXPECT_EQ(garage->mGarageState == C::STATE_NONE, c.leaves);
        if (c.leaves)
            EXPECT_TRUE(scene.RunUntil([&] { return scene.Loaded("Mission"); }));
        else
            EXPECT_FALSE(scene.Loaded("Mission"));
        EXPECT_EQ(garage->mIsEnableKey, c.lockFree);
    }
}

// Two pop-ups in one scene: the first is cancelled with the left button and returns the garage to
// the player, the second is answered with the right button and leads to the crew's screen.
TEST(GarageBackKey, ChoosePopupsReleaseTheLockButTheCoinShortageLeavesForTheCrew) {
    GarageScene scene;
    scene.AddScreen("UICrewSystem", "CrewSystemMain");
    GarageUIManager* garage = scene.OpenIdle();
    ASSERT_NE(garage, nullptr);
    garage->mIsEnableKey = false;
    // A cost other than 0, so that the 0 read after the cancel is the work of the cancel.
    garage->mCost = 500;
    C::popupUIManager->OpenChoosePopup("title", "text", "CANCEL", "OK", PopupType::POPUP_OVERLIMIT_CAR, garage);
    ASSERT_TRUE(scene.Lobby().PressPopup(PopupUIScreen::kLeftButton));
    EXPECT_TRUE(garage->mIsEnableKey);
    EXPECT_EQ(garage->mCost, 0);
    // The cancel above released the lock, so it is taken once more; after the right button it must
    // still be held, as the garage is on its way out.
    garage->mIsEnableKey = false;
    C::popupUIManager->OpenChoosePopup("title", "text", "OK", "CREW", PopupType::POPUP_INSUFFICIENT_COIN, garage);
    ASSERT_TRUE(scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    EXPECT_TRUE(scene.RunUntil([&] { return scene.Loaded("CrewSystemMain"); }));
    EXPECT_FALSE(garage->mIsEnableKey);
}

} // namespace garage_back_key_tests
} // namespace Game
