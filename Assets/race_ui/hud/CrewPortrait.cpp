// Assets/race_ui/hud/CrewPortrait.cpp
#include "Assets/race_ui/hud/CrewPortrait.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/race_ui/results/ResultTextures.h"

namespace Game {
namespace {

constexpr const char* kCrewIconBundle = "CrewIcon";

} // namespace

// Only turns the crew number into a texture name and hands back the shared loader's coroutine;
// nothing is waited for or checked in this function itself.
Orvex::ManagedCoroutine LoadCrewPortrait(OrvexEngine::ScriptBehaviour owner, UITexture* widget, int32_t crewNo) {
    return LoadTextureOnto(owner, widget, kCrewIconBundle, CrewDataManager::GetCrewTextureNameString(crewNo), false);
}

} // namespace Game
