// Assets/league_cup/UILeagueHistory.h
#pragma once
// The league history "UILeague"/"LeagueHistory": one row a past league of the player, newest
// first, with the final rank letter, the season, the move up, stay or move down and the class, and
// a detail button that opens that season's standings. Its back leads to the league screen; the
// league-ended pop-up to the lobby.
#include "Assets/data/LeagueManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/league_cup/LeagueHistoryFrame.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct PopupUIManager;

struct UILeagueHistory : LeagueHistoryScreen<UILeagueHistory> {
    static inline LeagueManager* leagueManager = nullptr;

    PopupUIManager* popupUIManager;
    bool mIsEnableKey;
    OrvexEngine::GameObject prefLeagueHistoryRank;
    OrvexEngine::GameObject prefHistoryDetailRank;
    OrvexEngine::GameObject goPanelHistoryList;
    OrvexEngine::GameObject goPanelTop;
    OrvexEngine::GameObject goScroll;
    OrvexEngine::Transform trGrid;
    UIAtlas* atlasLeague;
    PopupSubscription m_popupSubscription;

    void OnBackKey() { BackEvent(); }

    void Start2();
    Orvex::ManagedCoroutine RequestHistory();
    void OnSummary(int32_t result);
    Orvex::ManagedCoroutine SetSummary();
    void OnClick(OrvexEngine::GameObject goButton);
    Orvex::ManagedCoroutine ChangeBackButton(OrvexEngine::GameObject goButton);
    Orvex::ManagedCoroutine ChangeButtonBG(int32_t leagueNo, int32_t classNo, OrvexEngine::GameObject goButton);
    void SelectLeagueHistoryDetail(int32_t leagueNo, int32_t classNo);
    Orvex::ManagedCoroutine LoadPanel(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);
    Orvex::ManagedCoroutine LoadLeagueHistoryPanel(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);
    void BackEvent();
    void ShowErrorResult(int32_t resultCode, bool isBack);
    void OnOkBtn(int32_t popupType);

    // The row's "UpDown" picture and rating key for a class rating; none for another rating.
    struct Rating {
        const char* picture;
        const char* key;
    };
    static Rating RatingOf(int32_t classRating);

private:
    void StartPanel(const char* bundleName, const char* assetName);
    void ScreenReady();
};

} // namespace Game
