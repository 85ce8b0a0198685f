// Assets/garage_data/GarageDataScripts.h
#pragma once
// The garage's assembly, "Assembly-Garage.dll": the garage data manager and its result events.

namespace Game {

constexpr const char* kGarageAssemblyName = "Assembly-Garage.dll";
constexpr const char* kGarageNamespace = "";

// Registers the data store's assemblies (unless the start-up did) and this one with the domain,
// once, and installs the manager behind the data store's garage door.
void RegisterGarageDataScripts();

} // namespace Game
