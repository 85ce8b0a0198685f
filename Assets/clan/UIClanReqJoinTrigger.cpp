// Assets/clan/UIClanReqJoinTrigger.cpp
#include "Assets/clan/UIClanReqJoinTrigger.h"

#include "Assets/clan/ClanComponentAlive.h"
#include "Assets/clan/UIClanMember.h"
#include "Assets/kit/ScriptRegistration.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

// The member screen's panel as the panel loader names its copy.
constexpr const char* kClanMemberPanel = "ClanMember(Clone)";

UIClanMember* UIClanReqJoinTrigger::Screen() {
    if (!ClanComponentAlive(uiClanMember)) {
        const OrvexEngine::GameObject panel = OrvexEngine::GameObject::Find(OrvexEngine::String(kClanMemberPanel));
        uiClanMember = panel ? panel.GetComponent<UIClanMember>() : nullptr;
    }
    return uiClanMember;
}

void UIClanReqJoinTrigger::Start() {
    Screen();
}

// A press that finds no screen standing has no one to ask.
void UIClanReqJoinTrigger::AcceptPlayer() {
    if (UIClanMember* screen = Screen())
        screen->AcceptPlayer(selectedPlayerNo);
}

void UIClanReqJoinTrigger::DenyPlayer() {
    if (UIClanMember* screen = Screen())
        screen->DenyPlayer(selectedPlayerNo);
}

ORVEX_SCRIPT_CLASS(UIClanReqJoinTrigger) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIClanReqJoinTrigger")
        ORVEX_FIELD(selectedPlayerNo)
        ORVEX_METHOD(Start)
        ORVEX_METHOD(AcceptPlayer)
        ORVEX_METHOD(DenyPlayer);
}

} // namespace Game
