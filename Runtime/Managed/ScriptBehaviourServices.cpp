#include "Runtime/Managed/ScriptBehaviourServices.h"

#include <atomic>

namespace Orvex {

namespace {

ScriptBehaviourServices g_NoServices;
ScriptBehaviourServices* g_Services = &g_NoServices;
// Read by script binding on the loading thread too.
std::atomic<bool> g_WorldPlaying{false};

} // namespace

ScriptBehaviourServices& GetScriptBehaviourServices() {
    return *g_Services;
}

void SetScriptBehaviourServices(ScriptBehaviourServices* services) {
    g_Services = services != nullptr ? services : &g_NoServices;
}

bool IsWorldPlaying() {
    return g_WorldPlaying.load(std::memory_order_relaxed);
}

void SetWorldPlaying(bool playing) {
    g_WorldPlaying.store(playing, std::memory_order_relaxed);
}

} // namespace Orvex
