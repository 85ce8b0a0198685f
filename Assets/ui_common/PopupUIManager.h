// Assets/ui_common/PopupUIManager.h
#pragma once
// The common pop-up on the result frame's "Popup/Panel-Popup": the one-button pop-up with its title,
// message and button text, the two-button pop-up with its title, message and two button texts,
// and the events their buttons and the close button raise. Subscribers are a target component and
// the name of its parameterless method, added once each; they read the open pop-up's popupType.
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>
#include <string>

namespace Game {

struct PopupUIManager : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject goSinglePopup;
    UILabel* labelSingleTitle;
    UILabel* labelSingleDesc;
    UILabel* labelSingleButton;
    // The Common.PopupType value the open pop-up was given; its events pass it on.
    int32_t popupType;
    EventDelegate::List* pushSinglePopupBtn;
    EventDelegate::List* pushPopupCloseBtn;
    OrvexEngine::GameObject goChoosePopup;
    UILabel* labelChooseTitle;
    UILabel* labelChooseDesc;
    UILabel* labelChooseLeftButton;
    UILabel* labelChooseRightButton;
    EventDelegate::List* pushChoosePopupLeftBtn;
    EventDelegate::List* pushChoosePopupRightBtn;

    void OpenSinglePopup(const std::string& title, const std::string& desc, const std::string& btn,
                         int32_t type);
    bool IsSinglePopupOpen() const;
    void OpenChoosePopup(const std::string& title, const std::string& desc, const std::string& leftBtn,
                         const std::string& rightBtn, int32_t type);
    bool IsChoosePopupOpen() const;
    // The buttons' and the close button's clicks: the pop-up closes, then the event's subscribers run.
    void PushSinglePopupBtn();
    void PushPopupCloseBtn();
    void PushChoosePopupLeftBtn();
    void PushChoosePopupRightBtn();

    void AddSinglePopupBtn(OrvexEngine::ScriptBehaviour target, const char* method);
    void RemoveSinglePopupBtn(OrvexEngine::ScriptBehaviour target, const char* method);
    void AddPopupCloseBtn(OrvexEngine::ScriptBehaviour target, const char* method);
    void RemovePopupCloseBtn(OrvexEngine::ScriptBehaviour target, const char* method);
    void AddChoosePopupLeftBtn(OrvexEngine::ScriptBehaviour target, const char* method);
    void RemoveChoosePopupLeftBtn(OrvexEngine::ScriptBehaviour target, const char* method);
    void AddChoosePopupRightBtn(OrvexEngine::ScriptBehaviour target, const char* method);
    void RemoveChoosePopupRightBtn(OrvexEngine::ScriptBehaviour target, const char* method);
    static int32_t Subscribers(EventDelegate::List* event) { return EventDelegate::Count(event); }

private:
    void Close();
};

} // namespace Game
