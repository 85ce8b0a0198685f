// Assets/clan/UIClanRecommend.h
#pragma once
// The clan search "UIClan"/"ClanRecommend" of a player without a clan: the clans the server
// recommends, or those a search by name finds, each with whether the player's join request is
// pending; a row's detail button opens the clan's card, from which the player asks to join.
#include "Assets/clan/ClanFrame.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct ClanManager;
struct UIInput;

struct UIClanRecommend : ClanScreen<UIClanRecommend> {
    static constexpr int32_t RECOMMEND_CLAN_INFO = 1;
    static constexpr int32_t POPUP_ERROR = 1;

    ClanManager* clanMgr;
    OrvexEngine::Transform trGrid;
    OrvexEngine::GameObject goScroll;
    OrvexEngine::GameObject prefRecommendItem;
    OrvexEngine::GameObject goPanel;
    UIInput* inputClanName;
    bool initScrollRegion;

    void Start2();
    // OK on an error asks for the recommendations again, whatever failed.
    void Refill() { RequestClans(nullptr); }
    void BackEvent() { OnBack(); }

    void OnBack();
    void OnSearch();
    void OnClanInfo(OrvexEngine::GameObject go);
    void OnClanInfoClose(bool isJoinRequested);
    void OnRecommendClan(int32_t result);
    // The clan info pop-up leaves for the joined clan: this screen goes with its list and its
    // atlas's texture.
    void Destroy();

    Orvex::ManagedCoroutine SetRankInfo();
    Orvex::ManagedCoroutine ChangeSearchButton(Orvex::ManagedString* clanName);
    Orvex::ManagedCoroutine ChangeClanInfoButton(OrvexEngine::GameObject goButton);
    Orvex::ManagedCoroutine ChangeBackButton() { return LoadPanel(kClanBundle, kNonClannerAsset); }

private:
    void RequestClans(const std::u16string* name);
    void FillRow(OrvexEngine::GameObject row, int32_t index);
};

} // namespace Game
