// Assets/startup/StartupDoors.cpp
// The defaults of the doors the start-up declares for the areas above it.
#include "Assets/startup/StartupDoors.h"

#include "Assets/startup/GameManager.h"
#include "Assets/startup/GarageCarCalls.h"
#include "Assets/startup/IABManager.h"
#include "Assets/startup/ReceptionDoors.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/RequiredObject.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

namespace Game {

void IABManager::InitStoreItemList() {
    RequiredObject(GameManager::GetInstance()).LoadStoreItemDataFail(kSkipped);
}

namespace {

const Orvex::ModuleDoor kRequestErrorDoors[] = {
    {"RequestErrorHandler", &Orvex::IsModuleInterfaceInstalled<RequestErrorHandler>},
};
const Orvex::ModuleDoor kStoreDoors[] = {
    {"IABManager", &Orvex::IsModuleInterfaceInstalled<IABManager>},
    {"CoinShopRequests", &Orvex::IsModuleInterfaceInstalled<CoinShopRequests>},
};
const Orvex::ModuleDoor kFriendDoors[] = {
    {"InviteRewardRequests", &Orvex::IsModuleInterfaceInstalled<InviteRewardRequests>},
};
const Orvex::ModuleDoor kGarageDoors[] = {
    {"GarageCarCalls", &Orvex::IsModuleInterfaceInstalled<GarageCarCalls>},
};

} // namespace

const Orvex::ModuleAreaDoors& GetRequestErrorDoors() {
    static const Orvex::ModuleAreaDoors area{"the request-error pop-ups", false, kRequestErrorDoors};
    return area;
}

const Orvex::ModuleAreaDoors& GetStoreDoors() {
    static const Orvex::ModuleAreaDoors area{"the store", false, kStoreDoors};
    return area;
}

const Orvex::ModuleAreaDoors& GetFriendDoors() {
    static const Orvex::ModuleAreaDoors area{"crew and friends", false, kFriendDoors};
    return area;
}

const Orvex::ModuleAreaDoors& GetGarageDoors() {
    static const Orvex::ModuleAreaDoors area{"the garage data", false, kGarageDoors};
    return area;
}

} // namespace Game
