// Assets/shop/GachaOpenerView.cpp
#include "Assets/shop/GachaOpenerView.h"

namespace Game {
namespace {

const Orvex::ModuleDoor kShopDoors[] = {
    {"GachaOpenerView", &Orvex::IsModuleInterfaceInstalled<GachaOpenerView>},
};

} // namespace

const Orvex::ModuleAreaDoors& GetShopDoors() {
    static const Orvex::ModuleAreaDoors area{"the gacha's opener", kShopDoors, "OrvexGarage"};
    return area;
}

} // namespace Game
