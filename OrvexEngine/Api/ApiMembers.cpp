// OrvexEngine/Api/ApiMembers.cpp
#include "OrvexEngine/Api/ApiMembers.h"

namespace OrvexEngine {
namespace {

// Keeps the one list of registered API classes, created on first use so that registrations made
// during static initialisation find it ready.
std::vector<const ApiClassMembers*>& Registry() {
    static std::vector<const ApiClassMembers*> registry;
    return registry;
}

} // namespace

bool RegisterApiClass(const ApiClassMembers& members) {
    // Only the address is stored, so the members object must outlive the use of the list;
    // registering twice lists it twice.
    Registry().push_back(&members);
    return true;
}

const std::vector<const ApiClassMembers*>& RegisteredApiClasses() {
    return Registry();
}

} // namespace OrvexEngine
