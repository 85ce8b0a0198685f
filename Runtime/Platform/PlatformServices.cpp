#include "Runtime/Platform/PlatformServices.h"

namespace Orvex {

namespace {

PlatformServices g_NoShell;
PlatformServices* g_Services = &g_NoShell;

} // namespace

PlatformServices& GetPlatformServices() {
    return *g_Services;
}

void SetPlatformServices(PlatformServices* services) {
    g_Services = services != nullptr ? services : &g_NoShell;
}

} // namespace Orvex
