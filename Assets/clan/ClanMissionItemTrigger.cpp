// Assets/clan/ClanMissionItemTrigger.cpp
#include "Assets/clan/ClanMissionItemTrigger.h"

#include "Assets/clan/ClanComponentAlive.h"
#include "Assets/clan/UIClanMissionMain.h"
#include "Assets/kit/ScriptRegistration.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

// Passes a touched row's mission number to the clan mission screen. The screen pointer is shared
// by all rows, so Start searches by name only when it is empty or its screen was destroyed;
// SelectItem tests it again because the screen may go later, and then does nothing.
void ClanMissionItemTrigger::Start() {
    if (ClanComponentAlive(uiClanMissionMain))
        return;
    const OrvexEngine::GameObject screen = OrvexEngine::GameObject::Find("ClanMission(Clone)");
    uiClanMissionMain = screen ? screen.GetComponent<UIClanMissionMain>() : nullptr;
}

void ClanMissionItemTrigger::SelectItem() {
    if (ClanComponentAlive(uiClanMissionMain))
        uiClanMissionMain->SelectMission(itemNo);
}

ORVEX_SCRIPT_CLASS(ClanMissionItemTrigger) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ClanMissionItemTrigger")
        ORVEX_FIELD(itemNo)
        ORVEX_METHOD(SelectItem);
}

} // namespace Game
