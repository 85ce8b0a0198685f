// Assets/clan/UIClanRanking.h
#pragma once
// The clan ranking "UIClan"/"ClanRanking": the clans by rank, one server page at a time, each page
// a fresh list that replaces the last. A drag past the list's end asks for the next page, past its
// top for the one before; one page is asked at a time. A row's search button opens the clan's card.
#include "Assets/clan/ClanFrame.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct ClanManager;
struct UIScrollView;

struct UIClanRanking : ClanScreen<UIClanRanking> {
    static constexpr int32_t RANK_CLAN_INFO = 0;
    // Where each page's list stands, and how far past its ends a drag must pull it.
    static constexpr float kListY = -40.0f;
    static constexpr float kPastEndY = 1200.0f;

    ClanManager* clanMgr;
    OrvexEngine::GameObject goScroll;
    OrvexEngine::GameObject prefRankingItem;
    OrvexEngine::Transform trPanel;
    OrvexEngine::Transform trPanelTop;
    OrvexEngine::GameObject prefScroll;
    OrvexEngine::Transform trGrid;
    bool viewMore;
    // The page shown; the first until a page is filled.
    int32_t scrollPage;
    bool isRequestRank;

    void Start2();
    // OK on a failed page asks again for the page shown, not the one that failed.
    void Refill() { RequestPage(scrollPage); }
    void BackEvent() { OnBack(); }

    void OnBack();
    void OnDragFinish();
    void OnClanInfo(OrvexEngine::GameObject go);
    void OnClanInfoClose();
    void OnClanRankingList(int32_t result, int32_t currentPage, bool more);

    Orvex::ManagedCoroutine SetRankInfo(int32_t currentPage, bool more);
    Orvex::ManagedCoroutine ChangeClanInfoButton(OrvexEngine::GameObject goButton);
    Orvex::ManagedCoroutine ChangeBackButton() { return LoadPanel(kClanBundle, kClannerAsset); }

private:
    void RequestPage(int32_t page);
    void FillRow(OrvexEngine::GameObject row, int32_t index);
    UIScrollView* ScrollView() const;
};

} // namespace Game
