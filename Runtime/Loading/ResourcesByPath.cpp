/*
 * Answers loads by resource path, either the first match at one path or every match at and below
 * it. Both go through the same step, which resolves the object, preloads its dependencies and lets
 * the caller's test choose the answer. The single load uses the ordered lookup of the table, while
 * the load of all scans every entry.
 */
#include "Runtime/Loading/ResourcesByPath.h"

#include "Runtime/Core/Utilities/StringUtility.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <cstring>

namespace Orvex {

namespace {

// Case is ignored on both sides, so the path needs no lowering first.
bool KeyLiesUnderPath(const EngineString& key, const char* path, size_t pathLength) {
    if (key.size() < pathLength)
        return false;
    for (size_t i = 0; i < pathLength; ++i) {
        if (ToLowerASCII(key[i]) != ToLowerASCII(path[i]))
            return false;
    }
    // The order of the tests guards the indexing: key[pathLength] is read only when the key is
    // longer, and path[pathLength - 1] only when the path is not empty. For "ui/" and "ui/a",
    // key[3] is 'a', so the slash that ends the path decides.
    return key.size() == pathLength || key[pathLength] == '/' || pathLength == 0 ||
           path[pathLength - 1] == '/';
}

// The resource's dependencies are loaded before its type is tested, whatever the test answers.
Object* LoadAndTest(const PPtr<Object>& reference, ResourceTypeTest test, const void* request,
                    const ResourceManager& manager) {
    Object* resource = ResolvePPtr(reference.GetInstanceID());
    if (resource == nullptr)
        return nullptr;
    manager.PreloadDependencies(resource->GetInstanceID());
    return test(*resource, request);
}

} // namespace

Object* TestResourceClassID(Object& resource, const void* request) {
    const int32_t classID = *static_cast<const int32_t*>(request);
    if (Object::IsDerivedFrom(resource.GetClassID(), classID))
        return &resource;
    // A request for the game object class itself was already answered above, so only component
    // classes get this far.
    if (resource.GetClassID() == GameObject::kClassID)
        return static_cast<GameObject&>(resource).QueryComponentDerivedFrom(classID);
    return nullptr;
}

Object* LoadResourceAtPath(const char* path, ResourceTypeTest test, const void* request) {
    const ResourceManager* manager = GetResourceManager();
    if (manager == nullptr)
        return nullptr;
    const ResourceManager::Range range = manager->GetPathRange(path);
    // A null or unknown path gives an empty range and so a null result.
    for (auto entry = range.first; entry != range.second; ++entry) {
        if (Object* found = LoadAndTest(entry->second, test, request, *manager))
            return found;
    }
    return nullptr;
}

void LoadAllResourcesAtPath(const char* path, ResourceTypeTest test, const void* request,
                            std::vector<Object*>& results) {
    // Cleared before the early return, so the caller never sees results of an earlier call.
    results.clear();
    const ResourceManager* manager = GetResourceManager();
    if (manager == nullptr || path == nullptr)
        return;
    const size_t pathLength = std::strlen(path);
    const ResourceManager::Range range = manager->GetAllResources();
    for (auto entry = range.first; entry != range.second; ++entry) {
        if (!KeyLiesUnderPath(entry->first, path, pathLength))
            continue;
        if (Object* found = LoadAndTest(entry->second, test, request, *manager))
            results.push_back(found);
    }
}

} // namespace Orvex
