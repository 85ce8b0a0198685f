/*
 * Maps class names to factory functions in one process-wide table behind a mutex. Register fills
 * the table, and Create later looks a name up and calls the factory it finds. Names match exactly,
 * case included. Duplicate and unknown names are logged as well as reported through the return
 * value.
 */
#include "Platform/AppFramework/ApplicationDelegateRegistry.h"

#include "Platform/AppFramework/ApplicationDelegate.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

#include <map>
#include <mutex>
#include <string>

namespace Orvex {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, ApplicationDelegateRegistry::Factory> factories;
};

// Built on first use: registrations run from static initialisers in any order.
Registry& GetRegistry() {
    // Allocated and never deleted, so the table outlives static destruction and can still be used
    // by code running at exit.
    static Registry* registry = new Registry();
    return *registry;
}

} // namespace

bool ApplicationDelegateRegistry::Register(const char* className, Factory factory) {
    if (className == nullptr || *className == '\0' || factory == nullptr)
        return false;
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // emplace leaves an existing entry untouched and gives false in second, which is how a
    // duplicate is detected with a single lookup.
    if (!registry.factories.emplace(className, factory).second) {
        ReportError(0, Format("Application delegate class '%s' is registered already", className).c_str());
        return false;
    }
    return true;
}

bool ApplicationDelegateRegistry::IsRegistered(const char* className) {
    if (className == nullptr)
        return false;
    Registry& registry = GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.factories.count(className) != 0;
}

std::unique_ptr<ApplicationDelegate> ApplicationDelegateRegistry::Create(const char* className) {
    // The pointer is copied out under the lock and called after the inner block ends, so a
    // delegate constructor may use the registry without deadlocking on the non-recursive mutex.
    Factory factory = nullptr;
    {
        Registry& registry = GetRegistry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        // A null name takes the not-found path, since building a std::string from null is
        // undefined.
        auto it = className ? registry.factories.find(className) : registry.factories.end();
        if (it != registry.factories.end())
            factory = it->second;
    }
    if (factory == nullptr) {
        ReportError(0,
                    Format("No application delegate class named '%s'", className ? className : "").c_str());
        return nullptr;
    }
    return factory();
}

} // namespace Orvex
