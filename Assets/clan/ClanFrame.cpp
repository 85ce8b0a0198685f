// Assets/clan/ClanFrame.cpp
#include "Assets/clan/ClanFrame.h"

#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/UIHelp.h"
#include "OrvexEngine/Api/Debug.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {

// Carries out the steps a clan screen shares with the scene's common objects: its one-button
// pop-up, the help window and the panel loader. ErrorText picks the text and type, OpenSingle
// notes the type on the screen before opening, and TakeOwnPopup accepts the answer once. The note
// is the type plus one, so type 0 is stored as 1 and 0 can mean that nothing is open; an answer of
// another type leaves the note in place. When leaving, LoadUI reports through a shared flag
// whether a panel came, and StayAfterFailedLoad returns input if none did.
bool ClanScreenLayout::TakeOwnPopup(int32_t popupType) {
    if (m_openedPopup == 0 || m_openedPopup != popupType + 1)
        return false;
    m_openedPopup = 0;
    return true;
}

namespace ClanFrame {

PopupUIManager* FindPopup() {
    const OrvexEngine::GameObject popup = OrvexEngine::GameObject::Find(Orvex::ManagedStringFromUTF8("Panel-Popup"));
    return popup ? popup.GetComponent<PopupUIManager>() : nullptr;
}

// popupType goes in as the caller's choice and is replaced for two codes only: 23513 turns it into
// 37 and 23510 into 38, whatever was passed. ShowErrorResult calls this even when it has its own
// message, because the type chosen here decides where OK leads.
std::string ErrorText(int32_t resultCode, int32_t& popupType) {
    if (resultCode == kSeasonExpired) {
        popupType = kPopupSeasonExpired;
        return Localization::Localize("CLAN_CLANBATTLE_PHASECHANGE2");
    }
    if (resultCode == kNoClan) {
        popupType = kPopupNoClan;
        return Localization::Localize("CLAN_BAN_POPUP_DESC");
    }
    return LocalizeWithNumber("ERROR_CODE", resultCode);
}

void OpenSingle(ClanScreenLayout& screen, const char* title, const std::string& text, int32_t popupType) {
    // The stored pointer can outlast its component, so it is tested for null and for a destroyed
    // object, and looked up again in either case.
    if (screen.popupUIManager == nullptr || !OrvexEngine::ScriptBehaviour(screen.popupUIManager))
        screen.popupUIManager = FindPopup();
    if (screen.popupUIManager == nullptr)
        return;
    // Noted only once a pop-up manager is known, and before the call, so an answer is recognised
    // however soon it comes.
    screen.NoteOwnPopup(popupType);
    screen.popupUIManager->OpenSinglePopup(title != nullptr ? std::string(title)
                                                            : Localization::Localize("ERROR_POPUP_TITLE"),
                                           text, Localization::Localize("OK"), popupType, &screen);
}

void DestroyBeforeMenu(UIAtlas* atlas) {
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        return;
    // Without an atlas the object stays empty, and the loader is still called, with an empty name.
    const OrvexEngine::GameObject object =
        atlas != nullptr ? OrvexEngine::ScriptBehaviour(atlas).gameObject() : OrvexEngine::GameObject();
    loader->DestroyBeforeMenu(object ? object.name() : Orvex::ManagedStringFromUTF8(""));
}

UIHelp* MenuHelp() {
    const OrvexEngine::GameObject root = OrvexEngine::GameObject::Find(Orvex::ManagedStringFromUTF8("UI Root"));
    MainMenuManager* menus = root ? root.GetComponent<MainMenuManager>() : nullptr;
    return menus != nullptr && menus->uiHelp ? menus->uiHelp.GetComponent<UIHelp>() : nullptr;
}

void ShowFirstHelp(TIP tip, HELP_TITLE title, OrvexEngine::GameObject screen) {
    RankData* marks = RankData::get_instance();
    // The mark is set at the end of this method, so a later visit stops here; without the marks no
    // help is opened.
    if (marks == nullptr || marks->IsToolTipShow(tip))
        return;
    if (UIHelp* help = MenuHelp())
        help->Show(title, screen);
    marks->SetToolTipShow(tip);
}

void CloseHelp() {
    if (UIHelp* help = MenuHelp(); help != nullptr && help->isShowTip)
        help->OnClose();
}

void SendEntryEvent() {
    PartytrackPlugIn::SendEvent(Activity::FIRST_CLAN_ENTER);
}

void StayAfterFailedLoad(ClanScreenLayout& screen, const char* bundleName, const char* assetName) {
    OrvexEngine::Debug::LogWarning(Orvex::ManagedStringFromUTF8(
        (std::string("The clan screen cannot open ") + bundleName + "/" + assetName + ": it has no prefab").c_str()));
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance()) {
        // Emptied before DestroyBeforeMenu runs, so the loader no longer holds a panel there
        // during that call.
        loader->goBeforeMenu = OrvexEngine::GameObject();
        DestroyBeforeMenu(screen.atlasClan);
    }
    // Outside the loader test, so the screen takes input again even when there is no loader.
    screen.enableClick = true;
}

Orvex::ManagedCoroutine LoadUI(ClanScreenLayout& screen, const char* bundleName, const char* assetName,
                               std::shared_ptr<bool> shown) {
    // With no loader the routine ends with the flag still false, which LoadPanel treats like a
    // panel that did not come.
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    const OrvexEngine::ScriptBehaviour self(&screen);
    // The delegate holds its own share of the flag, so setting it stays valid whichever of the two
    // routines ends first.
    OnMenuLoaded* noted = MakeDelegate<OnMenuLoaded>(shown, [](bool& came, OrvexEngine::GameObject) { came = true; });
    // LoadPanel reads the flag after this wait, so the loader's routine must have ended by then.
    co_yield WaitForCoroutine(self, loader->LoadUI(Orvex::ManagedStringFromUTF8(bundleName),
                                                   Orvex::ManagedStringFromUTF8(assetName), self.gameObject(),
                                                   screen.atlasClan, nullptr, true, noted));
}

} // namespace ClanFrame

ORVEX_SCRIPT_CLASS(ClanScreenLayout) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "ClanScreen")
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(popupUIManager)
        ORVEX_SERIALIZED_FIELD(atlasClan)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_openedPopup);
}

} // namespace Game
