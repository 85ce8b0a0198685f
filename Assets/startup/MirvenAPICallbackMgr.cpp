// Assets/startup/MirvenAPICallbackMgr.cpp
#include "Assets/startup/MirvenAPICallbackMgr.h"

#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/RequiredObject.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {

void MirvenAPICallbackMgr::onInitialize(Orvex::ManagedString*) {
    MirvenHubPlugin::MirvenStopSession();
    MirvenHubPlugin::MirvenStartSession();
    RequiredObject(GameManager::GetInstance()).CheckNetwork();
}

void MirvenAPICallbackMgr::onLogin(Orvex::ManagedString*) {
    MirvenHubPlugin::LocalUser();
}

void MirvenAPICallbackMgr::onLocalUser(Orvex::ManagedString*) {
    RequiredObject(GameManager::GetInstance()).SetDescription(Orvex::ManagedStringFromUTF8("Login Complete."));
    GameManager::SetCountryGroup(MirvenHubPlugin::GetCountry());
    MirvenHubPlugin::QueryInvitedUserReward();
}

void MirvenAPICallbackMgr::onQueryInvitedUserReward(Orvex::ManagedString*) {
    RequiredObject(GameManager::GetInstance()).CheckAssetBundle();
}

} // namespace Game
