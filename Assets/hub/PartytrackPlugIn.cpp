// Assets/hub/PartytrackPlugIn.cpp
#include "Assets/hub/PartytrackPlugIn.h"

#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/AttributionTracker/AttributionTracker.h"
#include "Runtime/Core/Utilities/Log.h"

namespace Game {

void PartytrackPlugIn::Awake() {
    OrvexEngine::Object::DontDestroyOnLoad(OrvexEngine::ScriptBehaviour(this).gameObject());
}

void PartytrackPlugIn::SendEvent(Activity activityName) {
    if (!Party::PartytrackData::instance().IsFirstTime(activityName))
        return;
    const auto eventId = static_cast<int32_t>(activityName);
    Orvex::PrintfLogFile("Tracking event: %d\n", eventId);
    MirvenHubPlugin::FirstTimeExperienceEvent("", std::string(ActivityName(activityName)), "", 1);
    Orvex::AttributionTracker::Instance().SendEvent(eventId);
}

void DefinePartytrackPlugIn(Orvex::ManagedImage& image, const char* nameSpace) {
    DefineClass<PartytrackPlugIn, Orvex::ScriptBehaviourLayout>(image, nameSpace, "PartytrackPlugIn")
        .Message<&PartytrackPlugIn::Awake>(Messages::Awake);
}

} // namespace Game
