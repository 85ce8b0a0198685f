// Assets/race_ui/hud/CrewPortrait.h
#pragma once
// A crew member's portrait from the "CrewIcon" bundle on a texture widget of the race's display
// (the crew bonus panel's blocks, the team-skill banner): the widget gets a material of the kit's
// unlit shader over the loaded picture, when it still exists once the picture arrives.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct UITexture;

// Run on the owner and waited for; ends at once without the bundle manager, a portrait name or the
// bundle in the server's bundle list.
Orvex::ManagedCoroutine LoadCrewPortrait(OrvexEngine::ScriptBehaviour owner, UITexture* widget, int32_t crewNo);

} // namespace Game
