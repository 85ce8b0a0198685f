#include "Assets/race_ui/results/ResultFlow.h"

#include "Assets/startup/TransitionManager.h"

namespace Game::ResultFlow {

void CloseResultUI(OnBackKeyEvent* onBackKey) {
    if (TransitionManager* transitions = TransitionManager::GetInstance())
        transitions->TransitionRaceToMain();
    if (BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
        keys != nullptr && onBackKey != nullptr)
        keys->remove_onBackKeyEvent(onBackKey);
}

} // namespace Game::ResultFlow
