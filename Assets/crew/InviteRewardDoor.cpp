// Assets/crew/InviteRewardDoor.cpp
#include "Assets/crew/InviteRewardDoor.h"

#include "Assets/data/FriendDataManager.h"
#include "Assets/startup/GameManager.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

#include <utility>

namespace Game {

void InviteRewardDoor::RequestInviteRewardInfo(ReceptionCallback OnComplete) {
    FriendDataManager::instance().RequestInviteRewardInfo([OnComplete = std::move(OnComplete)](int32_t result) {
        // A failed answer keeps the rules, and so the offer, of the last one that came through.
        if (result == 1)
            GameManager::isEnableInviteFriend = FriendDataManager::instance().rewardPerInviteFriend != 0;
        if (OnComplete)
            OnComplete(result);
    });
}

void InviteRewardDoor::Install() {
    static InviteRewardDoor door;
    Orvex::InstallAreaDoor<InviteRewardRequests>("OrvexCrew", "InviteRewardRequests", &door);
}

} // namespace Game
