// Assets/race_ui/results/LeagueRankChange.h
#pragma once
// The league standings after a race that moved the player: the six rows of the player's class with
// rank, name, points, flag and movement, the player's row first at its previous rank and then
// climbing a slot at a time to its new one. Next and the back key leave. Its widgets are declared
// in LeagueRankChangeScreen.h.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/race_ui/results/RankChangeAnimationHandler.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace brask::protocol {
class player_league_rank_table_info;
} // namespace brask::protocol

namespace Game {

struct LeagueRankChange : ScreenController<LeagueRankChange> {
    UILabel* labelSubTitle;
    UISprite* spriteNextButtonPressed;
    RankChangeAnimationHandler* aniRankChangeEnd;
    ArrayOf<OrvexEngine::GameObject>* m_RowTable;
    int32_t m_playerCurrentRank;
    int32_t m_playerLastRank;
    int32_t m_rivalRowNum;
    ArrayOf<int32_t>* m_row_Y_Value;

    void Construct();
    void ShowResult(const brask::protocol::player_league_rank_table_info* rankTable);
    void StartChangeAnimation();
    Orvex::ManagedCoroutine PlaySound(float time);
    void OnTweenPosEnded();

    void OnNextButtonClicked();
    void OnBackKey();
    Orvex::ManagedCoroutine NextButtonEffect();
    void NextButtonAction();
    void CloseResultUI();
};

} // namespace Game
