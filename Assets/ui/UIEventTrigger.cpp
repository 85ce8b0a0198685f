// Assets/ui/UIEventTrigger.cpp
#include "Assets/ui/UIEventTrigger.h"

#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

// Runs the onClick list for a click, but only while the component is enabled.
void UIEventTrigger::OnClick() {
    if (OrvexEngine::ScriptBehaviour(this).enabled())
        EventDelegate::Execute(onClick);
}

} // namespace Game
