// Assets/garage/GarageLeaving.cpp
// Leaving the garage for another screen: the names given, or in the race view the race mode's
// screen, or elsewhere the game's default return path; the menu loader replaces the garage.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/LeagueManager.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
namespace {

// The names a leaving fills or forces. A null name stays as given.
struct Destination {
    const char* bundle;
    const char* asset;
    // A forced name replaces one the caller gave; an unforced name fills in where the caller gave
    // none.
    bool forced;
    // When false, leaving the race view by this destination resets the race mode to RACE_NONE.
    bool keepsRaceMode;
};

// For a mode without its own case the null names leave the caller's choice as it is, and the race
// mode is kept.
Destination RaceDestination(GameManager::RaceMode mode) {
    switch (mode) {
    case GameManager::RACE_MISSION:
    case GameManager::RACE_SPECIAL_MISSION:
        return {"UIMission", "MissionStage", true, false};
    case GameManager::RACE_LEAGUE:
        return {"UILeague", "League", false, false};
    case GameManager::RACE_CHALLENGE:
    case GameManager::RACE_EXPERT_CHALLENGE:
        return {"UICup", "UIChallengeCup", true, false};
    case GameManager::RACE_CLAN_MISSION:
        return {"UIClanMission", "ClanMission", true, false};
    case GameManager::RACE_CLAN_MATCH_RECORD:
        return {"UIClan", "PracticeRace", false, false};
    // The two clan match modes share a screen and, unlike the other modes listed by name, keep the
    // race mode after the garage is left.
    case GameManager::RACE_CLAN_MATCH_ATTACK:
    case GameManager::RACE_CLAN_MATCH_DEFENCE:
        return {"UIClan", "ClanRace", false, true};
    case GameManager::RACE_PRACTICE:
        return {"UIPractice", "Practice", false, false};
    default:
        return {nullptr, nullptr, false, true};
    }
}

// Every path here is forced, so outside the race view the caller's names give way to it, apart
// from the crew screen that ChooseNames lets through first.
Destination DefaultDestination(GameManager::DefaultPath path) {
    switch (path) {
    case GameManager::DEFAULT_PATH_MISSION:
        return {"UIMission", "Mission", true, true};
    case GameManager::DEFAULT_PATH_PURCHASE:
        return {"PurchaseParts", "PurchaseParts", true, true};
    default:
        return {"UIMain", "Main", true, true};
    }
}

// Bundle and asset are settled separately. In a league race, a given bundle "X" with no asset
// stays "X" and gets the asset "League". Setting given makes a later unforced name lose to this
// one.
void Apply(const char* name, bool forced, std::string& chosen, bool& given) {
    if (name != nullptr && (forced || !given)) {
        chosen = name;
        given = true;
    }
}

// Without a league state the progress reads 0, which does not match the amateur test in
// ChooseNames.
int32_t LeagueProgress() {
    const LeagueState* league = LeagueManager::GetState();
    return league != nullptr ? league->m_leagueProgress : 0;
}

// The names the garage leaves by, from those given and the rules of the state it leaves.
struct LeavingNames {
    std::string bundle;
    std::string asset;
    // These flags tell a name that was not given from an empty one, a difference the strings alone
    // cannot show.
    bool hasBundle;
    bool hasAsset;
};

LeavingNames ChooseNames(Orvex::ManagedString* bundle, Orvex::ManagedString* asset, bool raceState) {
    LeavingNames names{bundle != nullptr ? Orvex::ManagedStringToUTF8(bundle) : std::string(),
                       asset != nullptr ? Orvex::ManagedStringToUTF8(asset) : std::string(), bundle != nullptr,
                       asset != nullptr};
    // The crew screen leaves with exactly the names given. Returning here also skips the reset
    // below, so the race mode survives the visit.
    if (names.bundle == "UICrewSystem")
        return names;
    const GameManager::RaceMode mode = GameManager::mRaceMode;
    const Destination to = raceState ? RaceDestination(mode) : DefaultDestination(GameManager::mDefaultPath);
    Apply(to.bundle, to.forced, names.bundle, names.hasBundle);
    Apply(to.asset, to.forced, names.asset, names.hasAsset);
    // Has to follow the general names, because it overrides the asset just chosen. It is forced
    // where "League" is not: at progress 2 even an asset the caller gave becomes "LeagueAmateur".
    if (raceState && mode == GameManager::RACE_LEAGUE && LeagueProgress() == 2)
        Apply("LeagueAmateur", true, names.asset, names.hasAsset);
    // The reset comes last and applies to the race view alone; leaving from elsewhere does not
    // change the race mode.
    if (raceState && !to.keepsRaceMode)
        GameManager::mRaceMode = GameManager::RACE_NONE;
    return names;
}

// Turns a name that was not given back into null, so the loader does not get an empty string in
// its place.
Orvex::ManagedString* ManagedOrNull(const std::string& name, bool has) {
    return has ? Orvex::ManagedStringFromUTF8(name.c_str()) : nullptr;
}

// The menu loader's change to the chosen screen, which replaces the garage.
Orvex::ManagedCoroutine LoadNext(LoadMenuManager& loader, Orvex::ManagedString* bundle, Orvex::ManagedString* asset,
                                 bool raceState, OrvexEngine::GameObject garage, UIAtlas* atlas) {
    // A plain function, not a coroutine: the names are chosen and the race mode reset as soon as
    // it is called, before the load it returns has run. The local strings end here, so the loader
    // is handed managed copies.
    const LeavingNames names = ChooseNames(bundle, asset, raceState);
    return loader.LoadUI(ManagedOrNull(names.bundle, names.hasBundle), ManagedOrNull(names.asset, names.hasAsset),
                          garage, atlas, nullptr, true, nullptr);
}

} // namespace

Orvex::ManagedCoroutine GarageUIManager::CloseUI(Orvex::ManagedString* bundle, Orvex::ManagedString* asset) {
    mIsEnableKey = false;
    RemoveAllDelegate();
    // Read before the state is cleared on the next line; afterwards a race garage could not be
    // told from any other and would leave by the default path.
    const bool raceState = mGarageState == STATE_GARAGE_RACE;
    mGarageState = STATE_NONE;
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    co_yield WaitForCoroutine(loader->Script(),
                              LoadNext(*loader, bundle, asset, raceState, Script().gameObject(), atlasGarageV2));
}

// Null names are passed on as null, not as empty strings, since ChooseNames fills in an unforced
// name where none was given.
void GarageUIManager::StartCloseUI(const char* bundle, const char* asset) {
    Script().StartCoroutine(CloseUI(bundle != nullptr ? Orvex::ManagedStringFromUTF8(bundle) : nullptr,
                                    asset != nullptr ? Orvex::ManagedStringFromUTF8(asset) : nullptr)
                                .ToManagedObject());
}

} // namespace Game
