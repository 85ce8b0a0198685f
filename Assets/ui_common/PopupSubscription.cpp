// Assets/ui_common/PopupSubscription.cpp
#include "Assets/ui_common/PopupSubscription.h"

#include "Assets/kit/ValueDefinition.h"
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

void PopupSubscription::Define(Orvex::ManagedImage& image, const char* nameSpace) {
    DefineValue<PopupSubscription>(image, nameSpace, "PopupSubscription")
        .Field<&PopupSubscription::m_Popup>("m_Popup")
        .Field<&PopupSubscription::m_Single>("m_Single")
        .Field<&PopupSubscription::m_Close>("m_Close")
        .Field<&PopupSubscription::m_Left>("m_Left")
        .Field<&PopupSubscription::m_Right>("m_Right");
}

} // namespace Game
