// Assets/hub/PartytrackPlugIn.cpp
#include "Assets/hub/PartytrackPlugIn.h"

#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>

namespace Game {
namespace {

std::vector<PartytrackPlugIn::Activity>& Sent() {
    static std::vector<PartytrackPlugIn::Activity> sent;
    return sent;
}

} // namespace

void PartytrackPlugIn::SendEvent(Activity activityName) {
    std::vector<Activity>& sent = Sent();
    if (std::find(sent.begin(), sent.end(), activityName) != sent.end())
        return;
    sent.push_back(activityName);
    Orvex::PrintfConsole("Tracking event: %d\n", int(activityName));
}

const std::vector<PartytrackPlugIn::Activity>& PartytrackPlugIn::SentEvents() {
    return Sent();
}

void PartytrackPlugIn::Reset() {
    Sent().clear();
}

} // namespace Game
