/*
 * Keeps one current ScriptHostServices pointer that starts at a do-nothing instance and returns to
 * it on null, so GetScriptHostServices dereferences it without a check.
 */
#include "Runtime/Managed/ScriptHostServices.h"

namespace Orvex {

namespace {

ScriptHostServices g_NoScripts;
ScriptHostServices* g_Services = &g_NoScripts;

} // namespace

ScriptHostServices& GetScriptHostServices() {
    return *g_Services;
}

void SetScriptHostServices(ScriptHostServices* services) {
    g_Services = services != nullptr ? services : &g_NoScripts;
}

} // namespace Orvex
