// Assets/startup/ScreenControllerLayout.cpp
#include "Assets/startup/ScreenControllerLayout.h"

#include "Assets/kit/ScriptClass.h"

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

void DefineScreenControllerLayout(Orvex::ManagedImage& image) {
    using S = ScreenControllerLayout;
    DefineClass<S, Orvex::ScriptBehaviourLayout>(image, "", "ScreenController")
        .Field<&S::m_clickEnable>("m_clickEnable")
        .Field<&S::m_onBackKey>("m_onBackKey");
}

} // namespace Game
