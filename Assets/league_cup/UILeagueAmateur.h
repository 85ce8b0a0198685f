// Assets/league_cup/UILeagueAmateur.h
#pragma once
// The amateur league screen "UILeague"/"LeagueAmateur": the league screen's track tiles, standings
// with their rewards, track rank panel, slides and world rank button, shared with it; in place of
// the league class, the daily, class and season rewards, a record box with the player's times on
// the two tracks and the grade they earn, and the grade pop-up with its time limits and trophies.
// When the amateur league has ended, only its final result shows, and its OK opens the league.
#include "Assets/league_cup/UILeague.h"

#include <cstdint>
#include <vector>

namespace Game {

struct UILeagueAmateur : UILeague {
    OrvexEngine::GameObject goPanelAmateurReward;

    // The grade the record box shows for the player's times on the two tracks, against the
    // achievement grades' limits in their table order, and its trophy count: grade 5 and none
    // without two times, with either of them empty, or above every limit.
    struct Grade {
        int32_t grade;
        int32_t trophies;
    };
    struct Limit {
        int32_t grade;
        int32_t raceTime;
        // Whether the grade's items hold a trophy count, and the count.
        bool hasTrophies;
        int32_t trophies;
    };
    static Grade GradeOf(const std::vector<int32_t>& times, const std::vector<Limit>& limits);

    void Construct() { UILeague::Construct(); }
    void Start();
    void OnBackKey() { BackEvent(); }
    void BackEvent();

    Orvex::ManagedCoroutine LoadAtlas();
    void Start2();
    Orvex::ManagedCoroutine RequestSummary();
    void OnSummary(int32_t result);
    void OnClick(OrvexEngine::GameObject goButton);
    Orvex::ManagedCoroutine ClickRoutine(OrvexEngine::GameObject goButton);
    Orvex::ManagedCoroutine OnSetLeagueSummary();
    void InitRecord();

    void InitLeagueRewardInfo();
    Orvex::ManagedCoroutine ShowReward();
    Orvex::ManagedCoroutine CloseAmateurReward();
    void OnAmateurRewardClose();
    Orvex::ManagedCoroutine ShowFinalReward();
    void OnFinalRewardClose();
    Orvex::ManagedCoroutine ChangeFinalRewardOkButton();

    // Whether the final panel's way to the league has been taken; it is taken once.
    bool m_leavingFinal;
};

} // namespace Game
