// Runtime/Loading/ResourcesByPath.h
#pragma once
#include <vector>

namespace Orvex {

class Object;

// The native bodies of the script-side loads by resource path. The caller's test decides what a
// loaded resource answers for the requested type: the object itself, a component of a game object
// or null; the scripting layer tests managed classes, native callers test class IDs.
using ResourceTypeTest = Object* (*)(Object& resource, const void* request);

// The object itself when its class derives from the class ID at *request (an int32_t); for a game
// object, its first component of that class.
Object* TestResourceClassID(Object& resource, const void* request);

// The first entry stored under the lower-cased path that loads and passes the test, tried in
// stored order, each with its dependencies loaded first; null when none does or there are no
// resources.
Object* LoadResourceAtPath(const char* path, ResourceTypeTest test, const void* request);
// Every entry, in key order, whose key lies at or under the path ignoring ASCII case ("ui"
// matches "ui" and "ui/a", not "uix"; "" and "ui/" match as prefixes), handled as one load each.
void LoadAllResourcesAtPath(const char* path, ResourceTypeTest test, const void* request,
                            std::vector<Object*>& results);

} // namespace Orvex
