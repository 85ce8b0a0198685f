// Assets/startup/StartupDoors.h
#pragma once
// The doors the start-up leaves for the areas above it, declared as not built until each area
// installs its part: the start-up's report of its run then names what is still missing.
namespace Orvex {
struct ModuleAreaDoors;
} // namespace Orvex

namespace Game {

const Orvex::ModuleAreaDoors& GetRequestErrorDoors();
const Orvex::ModuleAreaDoors& GetStoreDoors();
const Orvex::ModuleAreaDoors& GetStorePurchaseDoors();
const Orvex::ModuleAreaDoors& GetFriendDoors();

} // namespace Game
