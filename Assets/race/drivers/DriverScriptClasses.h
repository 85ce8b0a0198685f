// Assets/race/drivers/DriverScriptClasses.h
#pragma once
// The drivers' classes in the drivers' assembly: the player's and the computer's drivers, the
// steering slider, the lines' manager, the wall sensor and the computer drivers' trigger volumes.

namespace Orvex {
class ManagedImage;
}

namespace Game {

void DefineDriverScripts(Orvex::ManagedImage& image);
// The cars' door to the computer's driver.
void InstallComputerDrivers();

} // namespace Game
