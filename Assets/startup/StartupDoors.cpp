// Assets/startup/StartupDoors.cpp
// The defaults of the doors the start-up declares for the areas above it.
#include "Assets/startup/GameManager.h"
#include "Assets/startup/IABManager.h"
#include "Assets/startup/LocalizationDoor.h"
#include "Assets/startup/RequiredObject.h"

namespace Game {

void IABManager::InitStoreItemList() {
    RequiredObject(GameManager::GetInstance()).LoadStoreItemDataFail(kSkipped);
}

void LocalizationDoor::InitLoadTextAsset(const std::map<std::string, std::string>& /*languageFiles*/) {
    RequiredObject(GameManager::GetInstance()).OnLoadAssetTextCompleted();
}

} // namespace Game
