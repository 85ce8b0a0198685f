// Assets/startup/DialogController.cpp
#include "Assets/startup/DialogController.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/Input.h"

namespace Game {

bool DialogController::BackKeyWentDown() {
    return OrvexEngine::Input::GetKeyDown(OrvexEngine::KeyCode::Escape);
}

void DialogController::Update() {
    if (BackKeyWentDown())
        ClickBackKey();
}

ORVEX_SCRIPT_CLASS(DialogController) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "DialogController")
        ORVEX_SERIALIZED_FIELD(selfGO)
        ORVEX_SERIALIZED_FIELD(noGO)
        ORVEX_SERIALIZED_FIELD(yesGO)
        ORVEX_SERIALIZED_FIELD(descGo)
        ORVEX_SERIALIZED_FIELD(bgGO)
        ORVEX_SERIALIZED_FIELD(noText)
        ORVEX_SERIALIZED_FIELD(yesText)
        ORVEX_SERIALIZED_FIELD(descText);
}

} // namespace Game
