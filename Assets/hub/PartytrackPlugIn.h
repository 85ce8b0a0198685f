// Assets/hub/PartytrackPlugIn.h
#pragma once
// The first-time milestones as the game reports them: each goes once per installation, recorded
// first, then to the hub's first-time statistics and to the install-attribution tracker.
#include "Assets/data/FirstTimeData.h"
#include "OrvexEngine/BehaviourClasses.h"

namespace Orvex {
class ManagedImage;
} // namespace Orvex

namespace Game {

struct PartytrackPlugIn : Orvex::ScriptBehaviourLayout {
    // Kept across scene loads; a second one is kept too.
    void Awake();

    static void SendEvent(Activity activityName);
};

void DefinePartytrackPlugIn(Orvex::ManagedImage& image, const char* nameSpace);

} // namespace Game
