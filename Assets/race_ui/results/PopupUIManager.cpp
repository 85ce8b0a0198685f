/*
 * Fills and shows a one-button popup and passes its presses on to subscribers. Opening writes the
 * texts before the object is activated; a press hides the object and then runs one of two separate
 * lists, one for the button and one for closing. Screens join a list with a target and a method
 * name, and leave it by giving the same pair.
 */
#include "Assets/race_ui/results/PopupUIManager.h"

#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/ui/UIList.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

using ResultWidgets::SetLabel;

// Walks from the last entry down, so a removal never shifts an entry still to be checked: with
// matches at 1 and 2, removing 2 leaves 1 in place. Duplicates all go; entries holding a direct
// callback are passed over.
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

void PopupUIManager::Close() {
    if (goSinglePopup)
        goSinglePopup.SetActive(false);
}

// Closes before running the subscribers, so one that opens the popup again from its callback keeps
// it open.
void PopupUIManager::PushSinglePopupBtn() {
    Close();
    EventDelegate::Execute(pushSinglePopupBtn);
}

void PopupUIManager::PushPopupCloseBtn() {
    Close();
    EventDelegate::Execute(pushPopupCloseBtn);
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

} // namespace Game
