// Assets/garage_data/CarInfoPopupOpener.cpp
#include "Assets/garage_data/CarInfoPopupOpener.h"

namespace Game {
namespace {

// The table holds a function pointer, not a result, so whether the pop-up is installed is found
// out when the check is called.
const Orvex::ModuleDoor kCarInfoPopupDoors[] = {
    {"CarInfoPopupOpener", &Orvex::IsModuleInterfaceInstalled<CarInfoPopupOpener>},
};

} // namespace

const Orvex::ModuleAreaDoors& GetCarInfoPopupDoors() {
    static const Orvex::ModuleAreaDoors area{"the car information pop-up", kCarInfoPopupDoors, "OrvexGarage"};
    return area;
}

} // namespace Game
