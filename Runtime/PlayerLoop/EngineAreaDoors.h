// Runtime/PlayerLoop/EngineAreaDoors.h
#pragma once

namespace Orvex {

struct ModuleAreaDoors;

// The engine start-up's own install entry fills these: the doors it installs itself and those of the
// calls it makes before the first level.
const ModuleAreaDoors& GetEngineStartupDoors();

// Declares every engine area the player links, for the check at the end of start-up: the areas
// whose install entries fill doors, and those not built yet, whose doors keep their defaults.
void DeclareEngineAreaDoors();

} // namespace Orvex
