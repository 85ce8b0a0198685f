// Assets/race_ui/results/WorldRank.h
#pragma once
// The world ranking pop-up of one race of a stage: the three best players and the three rows
// around the local player, each with rank, name and time, the player's own rows highlighted; its
// detail panel shows the whole ranking and the ranking around the player in two scroll lists. The
// server is asked through the stage manager and the answer read from the tables it stores.
#include "Assets/ui_common/PopupSubscription.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui/UIPanel.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct WorldRank : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject goWorldRankDetail;
    UIPanel* panelWorldRankScrollView;
    UIPanel* panelPlayerRankScrollView;
    // The grids "Grid" under the two scroll views, whose ranking lists are the rankings' area's;
    // found on first use.
    OrvexEngine::GameObject worldRankingScrollList;
    OrvexEngine::GameObject playerRankingScrollList;
    OrvexEngine::GameObject worldRankPopup;
    PopupUIManager* popupUIManager;
    // OnOkBtn on the error pop-up's button while it shows.
    PopupSubscription m_popupSubscription;
    int32_t m_stageNo;
    int32_t m_raceNo;

    void Start();
    // Rows of "topRanker" and "localRanker" emptied.
    void Init();
    void OpenWorldRankPopup(int32_t stage_no, int32_t race_no);
    // The ranking's answer: the rows filled and the pop-up shown, or the error pop-up.
    void OnWorldRank(int32_t result);
    void OnWorldRankDetailButtonClicked();
    void CloseWorldRank();
    void ShowRaceErrorResult(int32_t result);
    // The error pop-up's OK: only its own subscription goes.
    void OnOkBtn(int32_t popupType);
    void RemovePopupDelegate();
};

} // namespace Game
