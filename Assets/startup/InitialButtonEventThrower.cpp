// Assets/startup/InitialButtonEventThrower.cpp
#include "Assets/startup/InitialButtonEventThrower.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/InitialDialogController.h"

namespace Game {

// Passes a button's click to the dialog it serves, together with the button's own answer number; a
// button that has no listener set ignores the click.
void InitialButtonEventThrower::OnClick() {
    if (listener != nullptr)
        listener->OnClick(type);
}

ORVEX_SCRIPT_CLASS(InitialButtonEventThrower) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "InitialButtonEventThrower")
        ORVEX_SERIALIZED_FIELD(type)
        ORVEX_SERIALIZED_FIELD(listener)
        ORVEX_METHOD(OnClick);
}

} // namespace Game
