// Assets/clan/UIClanInfoPopup.h
#pragma once
// One clan's card, "UIClan"/"ClanInfoPopup": name, welcome, points, rank, public or closed, battle
// attendance, record, members and the lowest level allowed, with a Join button that asks to join,
// withdraws a pending request, or, opened from a mailbox invitation, accepts the invitation. The
// search, the ranking and the mailbox open it over themselves and hear when it closes; it never
// switches panels. Its widgets are declared in UIClanInfoPopupScreen.h.
#include "Assets/kit/NativeBox.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>

namespace brask::protocol {
class clan_info;
}

namespace Game {

struct ClanManager;
struct OnBackKeyEvent;
struct PopupUIManager;
struct UIAtlas;
struct UIClanRanking;
struct UIClanRecommend;

// A clan record as a script value.
struct ClanInfoBox : NativeBoxOf<brask::protocol::clan_info> {};

struct UIClanInfoPopup : Orvex::ScriptBehaviourLayout {
    static constexpr int32_t kReplyAccept = 0;
    static constexpr int32_t kPopupError = 1;

    // The search and ranking screens' door to the pop-up they add, installed when the class is
    // defined.
    static void InstallOpener();

    ClanManager* clanMgr;
    ClanInfoBox* clanInfo;
    OrvexEngine::GameObject goPanel;
    PopupUIManager* popupUIManager;
    UIClanRecommend* uiClanRecommend;
    UIClanRanking* uiClanRanking;
    Orvex::ScriptBehaviourLayout* uiMessageManager;
    UIAtlas* atlasClan;
    int32_t messageNo;
    bool enableClick;
    bool mIsJoinRequested;
    // OnOkBtn on the error pop-up's button and close button, while one is open.
    PopupSubscription m_popupSubscription;
    OnBackKeyEvent* m_onBackKey;
    // Set by Close: a second close, or an answer after it, does nothing.
    bool m_closed;

    void Start();
    void Start2();
    void Update() {}
    void OnDestroy();

    void OnJoin();
    void OnClose();
    void BackEvent() { OnClose(); }
    void OnOkBtn(int32_t popupType);
    void RemovePopupDelegate();

    Orvex::ManagedCoroutine ChangeJoinButton();
    Orvex::ManagedCoroutine ChangeCloseButton();
    void OnJoinComplete(int32_t result, int32_t clanJoinRemainTime, bool isJoinRequest);
    // The wait before the player may join again: whole hours from an hour on, else whole minutes.
    static std::string GetClanJoinRemainTime(int32_t clanJoinRemainTime);
    // The join answer's text for a result other than 1; empty for a code the pop-up does not name.
    static std::string JoinFailureText(int32_t result, int32_t clanJoinRemainTime);
    void ShowErrorResult(int32_t resultCode, const std::string& popUpTitle, const std::string& popUpMsg);
    void Close();

    // Whether Join shows: always for an invitation; otherwise for a public clan, a player without
    // a clan and a level of at least the clan's lowest.
    bool JoinShown() const;

private:
    bool FromMailbox() const;
    void SendJoin();
};

} // namespace Game
