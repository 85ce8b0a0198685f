// Assets/ui_common/PopupSubscription.cpp
#include "Assets/ui_common/PopupSubscription.h"

#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

void PopupSubscription::Add() {
    if (m_Single != nullptr)
        m_Popup->add_pushSinglePopupBtn(m_Single);
    if (m_Close != nullptr)
        m_Popup->add_pushPopupCloseBtn(m_Close);
    if (m_Left != nullptr)
        m_Popup->add_pushChoosePopupLeftBtn(m_Left);
    if (m_Right != nullptr)
        m_Popup->add_pushChoosePopupRightBtn(m_Right);
}

void PopupSubscription::Unsubscribe() {
    // A pop-up destroyed with its scene keeps no list to take anything off.
    if (m_Popup != nullptr && OrvexEngine::ScriptBehaviour(m_Popup)) {
        m_Popup->remove_pushSinglePopupBtn(m_Single);
        m_Popup->remove_pushPopupCloseBtn(m_Close);
        m_Popup->remove_pushChoosePopupLeftBtn(m_Left);
        m_Popup->remove_pushChoosePopupRightBtn(m_Right);
    }
    *this = {};
}

} // namespace Game
