// The main scene's first screen from the flags the screens and the tutorial leave: which rule wins,
// what each rule clears and what it leaves set.
#include "Assets/startup/GameManager.h"
#include "Assets/startup/MainMenuRoute.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

// ChooseFirstScreen is given the address of a plain function, which cannot carry state of its own,
// so the progress to answer with and the count of reads live here. The fixture sets both back to
// zero before each test.
int32_t g_LeagueProgress = 0;
int g_LeagueReads = 0;

int32_t LeagueProgress() {
    ++g_LeagueReads;
    return g_LeagueProgress;
}

class MainMenuRoute : public testing::Test {
protected:
    MainMenuRoute() {
        GameManager::InitializeStaticValue();
        g_LeagueProgress = 0;
        g_LeagueReads = 0;
    }
    // GameManager's flags are static and outlive the test. InitializeStaticValue does not touch
    // the last two, so they are cleared by hand; otherwise a later test could be sent to the
    // practice or two-device screen.
    ~MainMenuRoute() override {
        GameManager::InitializeStaticValue();
        GameManager::isPlayPracticeRace = false;
        GameManager::isPlayBlueToothRace = false;
    }

    // Folds the result into one string to compare, such as UIMain and Main into "UIMain/Main". The
    // skip is looked at first, so the bundle and screen are not used when the tutorial is skipped.
    static std::string Choose(int32_t tutorial = 0) {
        const MainMenuScreen screen = ChooseFirstScreen(tutorial, &LeagueProgress);
        if (screen.skipTutorial)
            return "skip";
        return std::string(screen.bundle) + "/" + screen.screen;
    }
};

TEST_F(MainMenuRoute, TheRaceModeJustPlayedChoosesItsScreen) {
    using G = GameManager;
    // The table holds the addresses of the flags, so the loop can clear them all, set one and see
    // afterwards whether Choose used it up.
    const struct {
        bool* flag;
        const char* screen;
    } cases[] = {{&G::isPlayClanMission, "UIClanMission/ClanMission"},
                 {&G::isPlayMission, "UIMission/MissionStage"},
                 {&G::isPlaySpecialMission, "UIMission/MissionStage"},
                 {&G::isPlayLeague, "UILeague/LeagueAmateur"},
                 {&G::isPlayChallenge, "UICup/UIChallengeCup"},
                 {&G::goToSpecialMissionMain, "UIMission/UISpecialMissionMain"},
                 {&G::isPlayClanMatchRecord, "UIClan/PracticeRace"},
                 {&G::isPlayClanMatchAttack, "UIClan/ClanRace"},
                 {&G::isPlayClanMatchDefence, "UIClan/ClanRace"},
                 {&G::goClanner, "UIClan/Clanner"},
                 {&G::isPlayPracticeRace, "UIPractice/Practice"},
                 {&G::isPlayBlueToothRace, "UIBlueTooth/BlueTooth"}};
    // With no flag set the main screen is the fallback, which the rows below must each override.
    EXPECT_EQ(Choose(), "UIMain/Main");
    for (const auto& entry : cases) {
        // The reset leaves the practice and two-device flags alone.
        for (const auto& other : cases)
            *other.flag = false;
        *entry.flag = true;
        EXPECT_EQ(Choose(), entry.screen);
        // Ten of the twelve flags are still set after Choose, which is why each round starts by
        // clearing the whole table: a flag left from the row before could win over the one under
        // test.
        const bool usedUp = entry.flag == &G::goToSpecialMissionMain || entry.flag == &G::goClanner;
        EXPECT_EQ(*entry.flag, !usedUp) << entry.screen << ": only the two one-way flags are cleared";
    }
}

TEST_F(MainMenuRoute, ALeagueRaceWithProgressOneShowsTheLeagueAndAnyOtherTheAmateurLeague) {
    GameManager::isPlayLeague = true;
    // Only progress 1 leads to League; the values on both sides of it, 0 and 2, give
    // LeagueAmateur, so the rule is an equality and not a threshold.
    for (const auto& [progress, screen] : {std::pair{1, "UILeague/League"}, std::pair{2, "UILeague/LeagueAmateur"},
                                          std::pair{0, "UILeague/LeagueAmateur"}}) {
        g_LeagueProgress = progress;
        EXPECT_EQ(Choose(), screen) << progress;
    }
    GameManager::isPlayLeague = false;
    // The three choices above have already read the progress, so the count starts again before the
    // one that must not read it.
    g_LeagueReads = 0;
    Choose();
    EXPECT_EQ(g_LeagueReads, 0) << "the progress is read after a league race only";
}

TEST_F(MainMenuRoute, AScreenAskedForBeforeTheSceneChangeWinsAndEndsTheRaceModes) {
    using G = GameManager;
    G::isGoGarage = true;
    G::isPlayLeague = true;
    G::isPlayMission = true;
    G::isPlayChallenge = true;
    G::isPlayClanMission = true;
    EXPECT_EQ(Choose(), "Garage/Garage");
    EXPECT_FALSE(G::isGoGarage);
    EXPECT_FALSE(G::isPlayLeague);
    EXPECT_FALSE(G::isPlayMission);
    EXPECT_FALSE(G::isPlayChallenge);
    EXPECT_TRUE(G::isPlayClanMission) << "only the three race modes are ended";
    EXPECT_EQ(G::mDefaultPath, G::DEFAULT_PATH_MAIN);

    // isPlayClanMission is still true from the first choice, so this also shows a request winning
    // over a race mode that was left set. Of the two requests made here, the parts purchase comes
    // before the garage and alone is used up.
    G::isGoPurchaseParts = true;
    G::isGoGarage = true;
    EXPECT_EQ(Choose(), "UIGacha/Gacha");
    EXPECT_FALSE(G::isGoPurchaseParts);
    EXPECT_TRUE(G::isGoGarage) << "the later requests wait";

    // The waiting garage request would be served before the retry, so it is withdrawn by hand. The
    // retry and the garage mode are set together, and one choice clears both.
    G::isGoGarage = false;
    G::isRaceRetry = true;
    G::isGarageMode = true;
    EXPECT_EQ(Choose(), "UIDualGarage/DualGarage");
    EXPECT_FALSE(G::isRaceRetry);
    EXPECT_FALSE(G::isGarageMode);
}

TEST_F(MainMenuRoute, TheTutorialComesFirstOnlyAtItsFirstIndex) {
    GameManager::isGoGarage = true;
    // The argument decides between the two outcomes: 2 skips and 1 opens the mission screen. The
    // garage request survives both, as the last choice shows by serving it once tutorialIndex is
    // 3.
    EXPECT_EQ(Choose(2), "skip");
    EXPECT_TRUE(GameManager::isGoGarage) << "the skip alone happens";
    EXPECT_EQ(Choose(1), "UIMission/Mission");
    GameManager::tutorialIndex = 3;
    EXPECT_EQ(Choose(2), "Garage/Garage") << "a later tutorial index falls through to the ordinary rules";
}

} // namespace
} // namespace Game
