/*
 * Switches the whole race between paused and running, keeping the shared flag, the settings, the
 * time scale, the controller and the HUD in step. A call that repeats the current state does
 * nothing, so each change runs its steps once.
 */
#include "Assets/race/control/GlobalEventController.h"

#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Resources.h"
#include "OrvexEngine/Api/Time.h"

namespace Game {

void GlobalEventController::PauseGame(bool flag) {
    if (flag == isGamePaused)
        return;
    isGamePaused = flag;
    if (GameSettings* settings = GameSettings::GetInstance())
        settings->isPaused = flag;
    GameUIHandler* hud = BaseGameLogic::gameUIHandler != nullptr && OrvexEngine::Object(BaseGameLogic::gameUIHandler)
                             ? BaseGameLogic::gameUIHandler
                             : nullptr;
    if (flag) {
        OrvexEngine::Time::timeScale(0.0f);
        BaseGameLogic::Pause();
        if (hud != nullptr)
            hud->PauseUI();
        return;
    }
    BaseGameLogic::Resume();
    if (hud != nullptr)
        hud->UnpauseUI();
    // Requested while the time scale is still 0; game time starts again only as the last step.
    OrvexEngine::Resources::UnloadUnusedAssets();
    OrvexEngine::Time::timeScale(1.0f);
}

} // namespace Game
