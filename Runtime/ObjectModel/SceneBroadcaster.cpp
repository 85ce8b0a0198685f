#include "Runtime/ObjectModel/SceneBroadcaster.h"

namespace Orvex {

namespace {

SceneBroadcaster g_NoScene;
SceneBroadcaster* g_Broadcaster = &g_NoScene;

} // namespace

SceneBroadcaster& GetSceneBroadcaster() {
    return *g_Broadcaster;
}

void SetSceneBroadcaster(SceneBroadcaster* broadcaster) {
    g_Broadcaster = broadcaster != nullptr ? broadcaster : &g_NoScene;
}

} // namespace Orvex
