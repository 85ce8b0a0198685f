// Assets/startup/StartupDoors.cpp
// The defaults of the doors the start-up declares for the areas above it.
#include "Assets/startup/StartupDoors.h"

#include "Assets/data/RequestClosure.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/account/game_request_info.h"
#include "Assets/protocol/account/gc_ls_game_store_code_ans.h"
#include "Assets/protocol/account/gc_ls_game_store_code_req.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/IIABManager.h"
#include "Assets/startup/ReceptionDoors.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/RequiredObject.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

namespace Game {
namespace {

constexpr int16_t kPlatformNoKey = 101;

} // namespace

void IIABManager::InitStoreItemList() {
    // This platform's store adds no products, so the code list received ends the store's step.
    RequestStoreCode([](int32_t result) {
        if (result == kResultSuccess)
            GameManager::TransitionToMainMenu();
        else
            RequiredObject(GameManager::GetInstance()).LoadStoreItemDataFail(result);
    });
}

void IIABManager::RequestStoreCode(std::function<void(int32_t result)> OnComplete) {
    RequestClosure<brask::protocol::gc_ls_game_store_code_req, brask::protocol::gc_ls_game_store_code_ans>::
        SendOnOwnHeader({{kPlatformNoKey, AuthConnector::platformNo}}, false, {}, std::move(OnComplete));
}

namespace {

const Orvex::ModuleDoor kRequestErrorDoors[] = {
    {"RequestErrorHandler", &Orvex::IsModuleInterfaceInstalled<RequestErrorHandler>},
};
const Orvex::ModuleDoor kStoreDoors[] = {
    {"CoinShopRequests", &Orvex::IsModuleInterfaceInstalled<CoinShopRequests>},
};
const Orvex::ModuleDoor kStorePurchaseDoors[] = {
    {"IABManager", &Orvex::IsModuleInterfaceInstalled<IIABManager>},
};
const Orvex::ModuleDoor kFriendDoors[] = {
    {"InviteRewardRequests", &Orvex::IsModuleInterfaceInstalled<InviteRewardRequests>},
};

} // namespace

const Orvex::ModuleAreaDoors& GetRequestErrorDoors() {
    // Every scene carries the pop-up, whose handler fills the door when it starts.
    static const Orvex::ModuleAreaDoors area{"the request-error pop-ups", kRequestErrorDoors,
                                             "OrvexUICommon", Orvex::DoorCheck::FirstScene};
    return area;
}

// The coin shop's requests: the gacha data manager of the shop's library fills it when its scripts
// are registered.
const Orvex::ModuleAreaDoors& GetStoreDoors() {
    static const Orvex::ModuleAreaDoors area{"the store", kStoreDoors, "OrvexShop"};
    return area;
}

// The shop's library fills it when its scripts are registered.
const Orvex::ModuleAreaDoors& GetStorePurchaseDoors() {
    static const Orvex::ModuleAreaDoors area{"the store's purchases", kStorePurchaseDoors, "OrvexShop"};
    return area;
}

const Orvex::ModuleAreaDoors& GetFriendDoors() {
    static const Orvex::ModuleAreaDoors area{"crew and friends", kFriendDoors, "OrvexCrew"};
    return area;
}

} // namespace Game
