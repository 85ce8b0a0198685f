// Assets/clan/UIClanCreate.h
#pragma once
// The clan creation screen "UIClan"/"ClanCreate": a clan's name, the lowest level that may join,
// public or private, in the clan battles or not, and the coins founding costs. The name and the
// level are checked on the device before the founding goes to the server; too few coins offer the
// crew system's screen instead. A clan founded hands over to the clan main screen.
#include "Assets/clan/ClanFrame.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Orvex {
struct ManagedString;
}

namespace Game {

struct ClanManager;
struct UIInput;
struct UILabel;
struct UIToggle;

struct UIClanCreate : ClanScreen<UIClanCreate> {
    static constexpr int32_t POPUP_ERROR = 1;
    static constexpr int32_t POPUP_INSUFFICIENT_COIN = 3;
    static constexpr int32_t POPUP_ERROR_BACK = 15;
    static constexpr int32_t kClanNameDuplicated = 23501;
    static constexpr int32_t kYouAlreadyHaveClan = 23503;

    UILabel* labelClanName;
    UILabel* labelClanRank;
    UILabel* labelCoin;
    UILabel* labelClanMakeCostCoin;
    UIToggle* togglePublic;
    UIToggle* togglePrivate;
    UIToggle* toggleAttendance;
    UIToggle* toggleAbsence;
    OrvexEngine::GameObject goPanel;
    OrvexEngine::Transform trPanelBack;
    UIInput* inputRank;
    UIInput* inputName;
    ClanManager* clanMgr;
    Orvex::ManagedString* initClanName;

    void Start2();
    void Refill() {}
    void BackEvent() { OnBack(); }

    void OnBack();
    void OnClanCreateBtn();
    void OnClanNameSubmit() {}
    void OnClanLimitLevelSubmit();
    void OnOkBtn(int32_t popupType);
    void OnRightBtn(int32_t popupType);
    char16_t NameValidate(Orvex::ManagedString* text, int32_t charIndex, char16_t ch);
    char16_t RankValidate(Orvex::ManagedString* text, int32_t charIndex, char16_t ch);
    // Every notice here is an error whose OK only gives input back.
    void ShowErrorResult(int32_t resultCode, bool isBack, const char* message);
    void OnClanMake(int32_t result);

    Orvex::ManagedCoroutine ChangeBackButton() { return LoadPanel(kClanBundle, kNonClannerAsset); }
    Orvex::ManagedCoroutine ChangeCreateButton();
    Orvex::ManagedCoroutine GoCrewPage() { return LoadPanel("UICrewSystem", "CrewSystemMain"); }
};

} // namespace Game
