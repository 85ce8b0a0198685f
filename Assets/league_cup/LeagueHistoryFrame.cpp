// Assets/league_cup/LeagueHistoryFrame.cpp
#include "Assets/league_cup/LeagueHistoryFrame.h"

#include "Assets/data/LocalizedNumber.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game::LeagueHistoryFrame {

// Finds the common pop-up by its object's name and opens it with one OK button for a result code.
// FindPopup gives null when the object or its component is missing, and OpenErrorPopup takes that
// null as it comes, dropping the error without a message.
PopupUIManager* FindPopup() {
    const OrvexEngine::GameObject popup = OrvexEngine::GameObject::Find("Panel-Popup");
    return popup ? popup.GetComponent<PopupUIManager>() : nullptr;
}

void OpenErrorPopup(PopupUIManager* popup, int32_t resultCode, int32_t popupType,
                    Orvex::ScriptBehaviourLayout* over) {
    if (popup != nullptr)
        popup->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"),
                               LocalizeWithNumber("ERROR_CODE", resultCode), Localization::Localize("OK"),
                               popupType, over);
}

} // namespace Game::LeagueHistoryFrame
