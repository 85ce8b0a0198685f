// Assets/clan/UIClanMember.h
#pragma once
// The clan's members, "UIClan"/"ClanMember": one row a member in the server's order with level,
// name, role, last login and title car, and an edit button the viewer's role opens (the master for
// every other role, a sub-master for the high class and normal members, nobody for their own row);
// the invite button for the master, sub-masters and the high class. The invite and management
// pop-ups open over it and report back. Its widgets are declared in UIClanMemberScreen.h.
#include "Assets/clan/ClanFrame.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>

namespace Game {

struct ClanManager;
struct UILabel;

struct UIClanMember : ClanScreen<UIClanMember> {
    static constexpr int32_t kSecondsPerDay = 86400;

    ClanManager* clanMgr;
    OrvexEngine::Transform trGrid;
    OrvexEngine::GameObject goScroll;
    OrvexEngine::GameObject prefMemberItem;
    OrvexEngine::GameObject goPanel;
    OrvexEngine::GameObject goPanelTop;
    UILabel* labelMemberCount;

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
    Orvex::ManagedCoroutine AddPopup(const char* assetName, OrvexEngine::GameObject& added);
};

} // namespace Game
