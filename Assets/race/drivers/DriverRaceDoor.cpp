/*
 * Hands callers the race door, looked up afresh at each call.
 */
#include "Assets/race/drivers/DriverRaceDoor.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {

IDriverRace& GetDriverRace() {
    return Orvex::GetModuleInterface<IDriverRace>();
}

} // namespace Game
