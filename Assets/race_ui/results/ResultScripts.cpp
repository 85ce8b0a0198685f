/*
 * Registers the race results' script classes with the managed domain as one assembly. A single
 * class list is expanded twice, once to declare the classes and once inside the function that
 * defines them on an image. RegisterRaceResultScripts is the entry point: it sees to the
 * assemblies this one builds on, then hands the domain the defining function together with the
 * assembly's name. The domain's own record of assemblies is the only state consulted, so there is
 * no separate flag to keep in step.
 */
#include "Assets/race_ui/results/ResultScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/race_ui/results/ClanAttackResultHandler.h"
#include "Assets/race_ui/results/ClanDefenceResultHandler.h"
#include "Assets/race_ui/results/ClanMissionResultHandler.h"
#include "Assets/race_ui/results/ClanRecordResultHandler.h"
#include "Assets/race_ui/results/CupRankChange.h"
#include "Assets/race_ui/results/CupResultHandler.h"
#include "Assets/race_ui/results/LeagueRaceRankChange.h"
#include "Assets/race_ui/results/LeagueRankChange.h"
#include "Assets/race_ui/results/LeagueResultHandler.h"
#include "Assets/race_ui/results/LevelupAnimationHandler.h"
#include "Assets/race_ui/results/MissionGainPartsManager.h"
#include "Assets/race_ui/results/MissionResultHandler.h"
#include "Assets/race_ui/results/PracticeResultHandler.h"
#include "Assets/race_ui/results/RaceResultAnimationHandler.h"
#include "Assets/race_ui/results/RankChangeAnimationHandler.h"
#include "Assets/race_ui/results/SpecialMissionResultHandler.h"
#include "Assets/race_ui/results/WorldRank.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {

// The classes other classes' fields refer to come first.
#define RACE_RESULT_CLASSES(X)                                                                               \
    X(RankChangeAnimationHandler)                                                                            \
    X(RaceResultAnimationHandler)                                                                            \
    X(LevelupAnimationHandler)                                                                               \
    X(MissionResultHandler)                                                                                  \
    X(MissionGainPartsManager)                                                                               \
    X(SpecialMissionResultHandler)                                                                           \
    X(WorldRank)                                                                                             \
    X(LeagueRankChange)                                                                                      \
    X(LeagueRaceRankChange)                                                                                  \
    X(CupRankChange)                                                                                         \
    X(CupResultHandler)                                                                                      \
    X(LeagueResultHandler)                                                                                   \
    X(PracticeResultHandler)                                                                                 \
    X(ClanAttackResultHandler)                                                                               \
    X(ClanDefenceResultHandler)                                                                              \
    X(ClanMissionResultHandler)                                                                              \
    X(ClanRecordResultHandler)

// Stands at namespace scope ahead of DefineRaceResultScripts, which expands the same list again. A
// class added to the list reaches both expansions, and its header must be included above.
RACE_RESULT_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

namespace {

// Its address goes to RegisterImage, so its signature has to stay the one the domain expects. The
// list's order matters here: a class that others' fields refer to has to be placed before them.
void DefineRaceResultScripts(Orvex::ManagedImage& image) {
    // Declared before the list so that the code each entry expands to can see it, as it can see
    // the image parameter.
    const char* const nameSpace = "";
    RACE_RESULT_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace

void RegisterRaceResultScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    // Looks for this assembly's own name, so a repeated call returns before it touches the other
    // registrations.
    if (domain->OpenAssembly(kRaceResultsAssemblyName) != nullptr)
        return;
    RegisterKitAssembly();
    // The widget and start-up assemblies may already have been registered by another route, so
    // each is looked up by name and registered only when the domain lacks it.
    if (domain->OpenAssembly(kUIAssemblyName) == nullptr)
        RegisterUIScripts();
    if (domain->OpenAssembly(kStartupAssemblyName) == nullptr)
        RegisterStartupScripts();
    // Called without a lookup here, as is RegisterKitAssembly, so both run on each call that gets
    // past the first return.
    RegisterUICommonScripts();
    // Comes last, after the assemblies it builds on. The image goes by the name without the
    // suffix, while the assembly name must be the constant that the check at the top looks for.
    domain->RegisterImage("Assembly-RaceResults", kRaceResultsAssemblyName, &DefineRaceResultScripts);
}

} // namespace Game
