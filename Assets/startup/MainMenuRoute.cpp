// Assets/startup/MainMenuRoute.cpp
#include "Assets/startup/MainMenuRoute.h"

#include "Assets/startup/GameManager.h"

namespace Game {
namespace {

// Chooses the main scene's first screen from the tutorial state and the game manager's flags.
// ChooseFirstScreen tries the tutorial, then a screen requested earlier, then the race mode just
// played, and the first match wins. The choice changes shared state, since some flags are cleared
// as they are read, so calling it twice can give two different screens.
constexpr int32_t kTutorialToSkip = 2;
constexpr int32_t kTutorialToPlay = 1;
constexpr int32_t kLeagueOpen = 1;

MainMenuScreen Screen(const char* bundle, const char* screen) {
    return MainMenuScreen{false, bundle, screen};
}

// A flag that is cleared when it is used.
bool TakeFlag(bool& flag) {
    const bool set = flag;
    flag = false;
    return set;
}

// A screen a screen asked for before leaving: the race modes are over, the lobby is the way back.
MainMenuScreen RequestedScreen() {
    using G = GameManager;
    // Clearing these here keeps a later choice from returning to the mission, league or challenge
    // screen.
    G::isPlayMission = false;
    G::isPlayLeague = false;
    G::isPlayChallenge = false;
    G::mDefaultPath = G::DEFAULT_PATH_MAIN;
    // One request is used per call: with both flags set, Gacha opens and isGoGarage stays set for
    // the next choice.
    if (TakeFlag(G::isGoPurchaseParts))
        return Screen("UIGacha", "Gacha");
    if (TakeFlag(G::isGoGarage))
        return Screen("Garage", "Garage");
    // Reached when only isRaceRetry brought the caller here, as the two requests above have
    // returned.
    G::isRaceRetry = false;
    G::isGarageMode = false;
    return Screen("UIDualGarage", "DualGarage");
}

// The screen of the race mode just played; its flag stays set unless said.
MainMenuScreen RaceModeScreen(int32_t (*leagueProgress)()) {
    using G = GameManager;
    // The order is the priority when several flags are set: a clan mission with isPlayMission also
    // set opens ClanMission.
    if (G::isPlayClanMission)
        return Screen("UIClanMission", "ClanMission");
    if (G::isPlayMission || G::isPlaySpecialMission)
        return Screen("UIMission", "MissionStage");
    // The progress is asked for only in this branch. A value of 1 gives League, while 0 or
    // anything else gives LeagueAmateur.
    if (G::isPlayLeague)
        return Screen("UILeague", leagueProgress() == kLeagueOpen ? "League" : "LeagueAmateur");
    if (G::isPlayChallenge)
        return Screen("UICup", "UIChallengeCup");
    if (TakeFlag(G::goToSpecialMissionMain))
        return Screen("UIMission", "UISpecialMissionMain");
    if (G::isPlayClanMatchRecord)
        return Screen("UIClan", "PracticeRace");
    if (G::isPlayClanMatchAttack || G::isPlayClanMatchDefence)
        return Screen("UIClan", "ClanRace");
    if (TakeFlag(G::goClanner))
        return Screen("UIClan", "Clanner");
    if (G::isPlayPracticeRace)
        return Screen("UIPractice", "Practice");
    if (G::isPlayBlueToothRace)
        return Screen("UIBlueTooth", "BlueTooth");
    return Screen("UIMain", "Main");
}

} // namespace

MainMenuScreen ChooseFirstScreen(int32_t tutorial, int32_t (*leagueProgress)()) {
    using G = GameManager;
    // Both tutorial cases need tutorialIndex 0. With state 2 and index 3, the choice falls through
    // to the flags.
    if (tutorial == kTutorialToSkip && G::tutorialIndex == 0)
        return MainMenuScreen{true, nullptr, nullptr};
    if (tutorial == kTutorialToPlay && G::tutorialIndex == 0)
        return Screen("UIMission", "Mission");
    if (G::isGoPurchaseParts || G::isGoGarage || G::isRaceRetry)
        return RequestedScreen();
    return RaceModeScreen(leagueProgress);
}

} // namespace Game
