// Assets/startup/ScreenControllerLayout.cpp
#include "Assets/startup/ScreenControllerLayout.h"

#include "Assets/kit/ScriptRegistration.h"

namespace Game {

// Without a BackKeyEventHandler nothing is stored, so a later call can still subscribe. Once
// m_onBackKey is set, further handlers are ignored.
void ScreenControllerLayout::AddBackKey(OnBackKeyEvent* handler) {
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    if (m_onBackKey != nullptr || keys == nullptr)
        return;
    m_onBackKey = handler;
    keys->add_onBackKeyEvent(handler);
}

// The guard is repeated here because the inner AddBackKey does not report whether it subscribed.
// Without it a second call would register the pop-ups again and overwrite m_onOwnPopupsBackKey,
// leaving the first registration with no pointer to remove it by.
void ScreenControllerLayout::AddBackKey(OnBackKeyEvent* handler, const ScreenDescription& own) {
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    if (m_onBackKey != nullptr || keys == nullptr)
        return;
    AddBackKey(handler);
    m_onOwnPopupsBackKey = keys->AddOwnPopups(own, *this, handler);
}

// Each subscription is removed with the same delegate pointer that was kept when it was added.
void ScreenControllerLayout::RemoveBackKey() {
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    if (keys != nullptr && m_onBackKey != nullptr)
        keys->remove_onBackKeyEvent(m_onBackKey);
    if (keys != nullptr && m_onOwnPopupsBackKey != nullptr)
        keys->remove_onPopupBackKeyEvent(m_onOwnPopupsBackKey);
    // Both fields are cleared even when the key handler is already gone, so a repeated call does
    // nothing and AddBackKey can subscribe afresh.
    m_onBackKey = nullptr;
    m_onOwnPopupsBackKey = nullptr;
}

ORVEX_SCRIPT_CLASS(ScreenControllerLayout) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ScreenController")
        ORVEX_FIELD(m_clickEnable) ORVEX_FIELD(m_onBackKey) ORVEX_FIELD(m_onOwnPopupsBackKey);
}

} // namespace Game
