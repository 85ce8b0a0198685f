#include "Assets/ui_common/PopupUIManager.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/ui/UIList.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

void SetLabel(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

void RemoveSubscriber(EventDelegate::List* event, OrvexEngine::ScriptBehaviour target, const char* method) {
    for (int32_t index = EventDelegate::Count(event) - 1; index >= 0; --index) {
        const EventDelegate* entry = UIList::At(event, index);
        if (entry != nullptr && entry->m_Callback == nullptr && entry->target == target &&
            Orvex::ManagedStringToUTF8(entry->methodName) == method)
            UIList::RemoveAt(event, index);
    }
}

} // namespace

void PopupUIManager::OpenSinglePopup(const std::string& title, const std::string& desc,
                                     const std::string& btn, int32_t type) {
    SetLabel(labelSingleTitle, title);
    SetLabel(labelSingleDesc, desc);
    SetLabel(labelSingleButton, btn);
    popupType = type;
    if (goSinglePopup)
        goSinglePopup.SetActive(true);
}

bool PopupUIManager::IsSinglePopupOpen() const {
    return goSinglePopup && goSinglePopup.activeSelf();
}

void PopupUIManager::OpenChoosePopup(const std::string& title, const std::string& desc, const std::string& leftBtn,
                                     const std::string& rightBtn, int32_t type) {
    SetLabel(labelChooseTitle, title);
    SetLabel(labelChooseDesc, desc);
    SetLabel(labelChooseLeftButton, leftBtn);
    SetLabel(labelChooseRightButton, rightBtn);
    popupType = type;
    if (goChoosePopup)
        goChoosePopup.SetActive(true);
}

bool PopupUIManager::IsChoosePopupOpen() const {
    return goChoosePopup && goChoosePopup.activeSelf();
}

void PopupUIManager::Close() {
    for (const OrvexEngine::GameObject* popup : {&goSinglePopup, &goChoosePopup})
        if (*popup)
            popup->SetActive(false);
}

void PopupUIManager::PushSinglePopupBtn() {
    Close();
    EventDelegate::Execute(pushSinglePopupBtn);
}

void PopupUIManager::PushPopupCloseBtn() {
    Close();
    EventDelegate::Execute(pushPopupCloseBtn);
}

void PopupUIManager::PushChoosePopupLeftBtn() {
    Close();
    EventDelegate::Execute(pushChoosePopupLeftBtn);
}

void PopupUIManager::PushChoosePopupRightBtn() {
    Close();
    EventDelegate::Execute(pushChoosePopupRightBtn);
}

void PopupUIManager::AddSinglePopupBtn(OrvexEngine::ScriptBehaviour target, const char* method) {
    EventDelegate::Add(pushSinglePopupBtn, target, method);
}

void PopupUIManager::RemoveSinglePopupBtn(OrvexEngine::ScriptBehaviour target, const char* method) {
    RemoveSubscriber(pushSinglePopupBtn, target, method);
}

void PopupUIManager::AddPopupCloseBtn(OrvexEngine::ScriptBehaviour target, const char* method) {
    EventDelegate::Add(pushPopupCloseBtn, target, method);
}

void PopupUIManager::RemovePopupCloseBtn(OrvexEngine::ScriptBehaviour target, const char* method) {
    RemoveSubscriber(pushPopupCloseBtn, target, method);
}

void PopupUIManager::AddChoosePopupLeftBtn(OrvexEngine::ScriptBehaviour target, const char* method) {
    EventDelegate::Add(pushChoosePopupLeftBtn, target, method);
}

void PopupUIManager::RemoveChoosePopupLeftBtn(OrvexEngine::ScriptBehaviour target, const char* method) {
    RemoveSubscriber(pushChoosePopupLeftBtn, target, method);
}

void PopupUIManager::AddChoosePopupRightBtn(OrvexEngine::ScriptBehaviour target, const char* method) {
    EventDelegate::Add(pushChoosePopupRightBtn, target, method);
}

void PopupUIManager::RemoveChoosePopupRightBtn(OrvexEngine::ScriptBehaviour target, const char* method) {
    RemoveSubscriber(pushChoosePopupRightBtn, target, method);
}

ORVEX_SCRIPT_CLASS(PopupUIManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "PopupUIManager")
        ORVEX_SERIALIZED_FIELD(goSinglePopup)
        ORVEX_SERIALIZED_FIELD(labelSingleTitle)
        ORVEX_SERIALIZED_FIELD(labelSingleDesc)
        ORVEX_SERIALIZED_FIELD(labelSingleButton)
        ORVEX_FIELD(popupType)
        ORVEX_FIELD(pushSinglePopupBtn)
        ORVEX_FIELD(pushPopupCloseBtn)
        ORVEX_SERIALIZED_FIELD(goChoosePopup)
        ORVEX_SERIALIZED_FIELD(labelChooseTitle)
        ORVEX_SERIALIZED_FIELD(labelChooseDesc)
        ORVEX_SERIALIZED_FIELD(labelChooseLeftButton)
        ORVEX_SERIALIZED_FIELD(labelChooseRightButton)
        ORVEX_FIELD(pushChoosePopupLeftBtn)
        ORVEX_FIELD(pushChoosePopupRightBtn)
        ORVEX_METHOD(PushSinglePopupBtn)
        ORVEX_METHOD(PushPopupCloseBtn)
        ORVEX_METHOD(PushChoosePopupLeftBtn)
        ORVEX_METHOD(PushChoosePopupRightBtn);
}

} // namespace Game
