// Assets/startup/DialogController.cpp
#include "Assets/startup/DialogController.h"

#include "OrvexEngine/Api/Input.h"

namespace Game {

bool DialogController::BackKeyWentDown() {
    return OrvexEngine::Input::GetKeyDown(OrvexEngine::KeyCode::Escape);
}

void DialogController::Update() {
    if (BackKeyWentDown())
        ClickBackKey();
}

} // namespace Game
