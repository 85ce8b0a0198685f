// Assets/league_cup/UILeagueHistoryDetail.h
#pragma once
// The league history's detail "UILeague"/"LeagueHistoryDetail": the final standings of the
// player's group in one past league, up to six rows with rank, name, points, car grade, level,
// car picture and flag, the player's own row highlighted. Its back leads to the list again; a
// failed request's OK asks again.
#include "Assets/data/LeagueManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/league_cup/LeagueHistoryFrame.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <map>

namespace Game {

struct PopupUIManager;

struct UILeagueHistoryDetail : LeagueHistoryScreen<UILeagueHistoryDetail> {
    static inline LeagueManager* leagueManager = nullptr;
    // Where the row of each rank stands under the list.
    static const std::map<int32_t, OrvexEngine::Vector3>& leagueRankDetailPos();

    PopupUIManager* popupUIManager;
    bool clickEnable;
    OrvexEngine::GameObject prefHistoryDetailRank;
    OrvexEngine::GameObject goPanelHistoryList;
    OrvexEngine::GameObject goPanelTop;
    UIAtlas* atlasLeague;
    int32_t leagueNo;
    int32_t classNo;
    PopupSubscription m_popupSubscription;

    void Update() {}
    void OnBackKey() { BackEvent(); }

    void Start2();
    void OnRankSummary(int32_t result);
    Orvex::ManagedCoroutine SetRankSummary();
    void OnBack();
    void BackEvent() { OnBack(); }
    Orvex::ManagedCoroutine ChangeBackButton(OrvexEngine::GameObject goButton);
    Orvex::ManagedCoroutine LoadPanel(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);
    void ShowErrorResult(int32_t resultCode);
    void OnOkBtn(int32_t popupType);

private:
    void Request();
};

} // namespace Game
