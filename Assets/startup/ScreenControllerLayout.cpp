// Assets/startup/ScreenControllerLayout.cpp
#include "Assets/startup/ScreenControllerLayout.h"

#include "Assets/kit/ScriptRegistration.h"

namespace Game {

void ScreenControllerLayout::AddBackKey(OnBackKeyEvent* handler) {
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    if (m_onBackKey != nullptr || keys == nullptr)
        return;
    m_onBackKey = handler;
    keys->add_onBackKeyEvent(handler);
}

void ScreenControllerLayout::RemoveBackKey() {
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    if (keys != nullptr && m_onBackKey != nullptr)
        keys->remove_onBackKeyEvent(m_onBackKey);
    m_onBackKey = nullptr;
}

ORVEX_SCRIPT_CLASS(ScreenControllerLayout) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ScreenController")
        ORVEX_FIELD(m_clickEnable)
        ORVEX_FIELD(m_onBackKey);
}

} // namespace Game
