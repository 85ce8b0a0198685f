// Assets/data/DataScripts.h
#pragma once
// The data store's assembly, "Assembly-Data.dll": the store component and the plain managers.

namespace Game {

constexpr const char* kDataAssemblyName = "Assembly-Data.dll";
constexpr const char* kDataNamespace = "";

// Registers the kit's assembly and this one with the domain; the classes are defined when the
// domain opens it.
void RegisterDataScripts();

} // namespace Game
