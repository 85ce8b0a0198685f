// Assets/clan/UIClanMember.h
#pragma once
// The clan's members, "UIClan"/"ClanMember": one row a member in the server's order with level,
// name, role, last login and title car, and an edit button the viewer's role opens (the master for
// every other role, a sub-master for the high class and normal members, nobody for their own row);
// the invite button for the master, sub-masters and the high class. The invite and management
// pop-ups open over it and report back. The master has a second tab, the players asking to join,
// six to a page, each accepted (while the clan has room) or denied. Its widgets are declared in
// UIClanMemberScreen.h.
#include "Assets/clan/ClanFrame.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>

namespace Game {

struct ClanManager;
struct UIButton;
struct UILabel;
struct UIToggle;

struct UIClanMember : ClanScreen<UIClanMember> {
    static constexpr int32_t kSecondsPerDay = 86400;

    ClanManager* clanMgr;
    OrvexEngine::Transform trGrid;
    OrvexEngine::GameObject goScroll;
    OrvexEngine::GameObject prefMemberItem;
    OrvexEngine::GameObject goPanel;
    OrvexEngine::GameObject goPanelTop;
    UILabel* labelMemberCount;
    // The tabs: the member list and the join requests.
    UIToggle* toggleMemberTab;
    UIToggle* toggleJoinTab;
    OrvexEngine::GameObject goClanJoin;
    bool mIsShowRequestJoinList;
    int32_t clanJoinPageIndex;

    void Start2();
    void Refill() { RequestMembers(); }
    void BackEvent() { OnBack(); }
    void OnBack() { Gated<&UIClanMember::ChangeBackButton>(); }
    Orvex::ManagedCoroutine ChangeBackButton() { return LoadPanel(kClanBundle, kClannerAsset); }
    // Type 0 gives input back here instead of filling again; the rest as every clan screen.
    void OnOkBtn(int32_t popupType);

    void OnClanMemberList(int32_t result, int32_t lastVisitTime);
    Orvex::ManagedCoroutine SetMemberInfo(int32_t lastVisitTime);
    // "CLAN_REMAINTIME" with the whole days since the time, or "CLAN_TODAY" within a day.
    static std::string GetLastLogin(int64_t lastLoginTime);
    void ShowClanInvite();

    void ChangeClanMemberToggle();
    void OpenClanMemberList();
    void ShowClanMemberList();
    void OpenClanJoinList();
    Orvex::ManagedCoroutine RefreshJoinPage();
    void PrevJoinPage();
    void NextJoinPage();
    void AcceptPlayer(int64_t playerNo);
    void DenyPlayer(int64_t playerNo);
    void OnJoinReqComplete(int32_t result, int32_t lastVisitTime, bool isDeny);

    void OnInvite();
    Orvex::ManagedCoroutine ChangeInviteButton();
    void OnInvitePopupClose() { enableClick = true; }
    void ShowClanInviteResult(int32_t resultCode, const std::string& nickname);

    void OnClanMember(OrvexEngine::GameObject go);
    Orvex::ManagedCoroutine ChangeEditButton(OrvexEngine::GameObject goButton);
    void Reload();
    void Destroy();

private:
    void RequestMembers();
    void ShowMemberCount();
    void SendJoinDecision(int64_t playerNo, bool deny);
    void TurnPage(int32_t step);
    // The page button of the join-request page: 0 the previous, 1 the next.
    UIButton* PageButton(int32_t index);
    Orvex::ManagedCoroutine AddPopup(const char* assetName, OrvexEngine::GameObject& added);
};

} // namespace Game
