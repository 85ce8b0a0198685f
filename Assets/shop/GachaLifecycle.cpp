// Assets/shop/GachaLifecycle.cpp: the screen's construction, set-up, subscriptions, backgrounds,
// back key, pop-up answers and the hand-back to the screen that opened it.
#include "Assets/shop/GachaUIManager.h"

#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {

void GachaUIManager::Construct() {
    kpm_to_mph = 1.0f;
    fullComment = Orvex::ManagedStringFromUTF8("");
    mIsTutorialComplete = true;
}

void GachaUIManager::Finalize() {
    mEngineerStateInfo.Release();
    mGachaInfo.Release();
    filterList.Release();
    specList.Release();
}

} // namespace Game
