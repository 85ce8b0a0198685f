#include "Runtime/ObjectModel/Serialize/LoadingServices.h"

#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

namespace {

LoadingServices g_NoLoading;
LoadingServices* g_Services = &g_NoLoading;

} // namespace

// Without the scene model an object owns nothing else.
void LoadingServices::CollectHierarchy(Object& object, std::set<int32_t>& instanceIDs) {
    instanceIDs.insert(object.GetInstanceID());
}

LoadingServices& GetLoadingServices() {
    return *g_Services;
}

void SetLoadingServices(LoadingServices* services) {
    g_Services = services != nullptr ? services : &g_NoLoading;
}

} // namespace Orvex
