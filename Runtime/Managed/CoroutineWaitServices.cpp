// Runtime/Managed/CoroutineWaitServices.cpp
#include "Runtime/Managed/CoroutineWaitServices.h"

namespace Orvex {
namespace {

CoroutineWaitServices g_BaseServices;
CoroutineWaitServices* g_Services = &g_BaseServices;

} // namespace

CoroutineWaitServices& GetCoroutineWaitServices() {
    return *g_Services;
}

void SetCoroutineWaitServices(CoroutineWaitServices* services) {
    // Null puts the base services back, so the pointer is never null and the getter can
    // dereference it without a check.
    g_Services = services != nullptr ? services : &g_BaseServices;
}

} // namespace Orvex
