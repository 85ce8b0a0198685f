// Assets/missions/MissionStageItemManager.h
#pragma once
// One race of the stage screen's list: its thumbnail, track, laps, mode and goal, recommended car,
// road and weather, obstacle and new-track marks, best rank, Go and reset buttons, in one of five
// looks; the race-clear and turn-on chains played once the list stands. It reports once, when its
// thumbnail has come, so that the screen waits for every entry before it animates.
#include "Assets/kit/Delegate.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace brask::protocol {
class game_mission_race_info;
class game_stage_race_info;
class player_mission_progress_race_info;
class player_stage_current_info;
} // namespace brask::protocol

namespace Game {

struct OnItemReady : Delegate<void()> {};

struct MissionStageItemManager : Orvex::ScriptBehaviourLayout {
    enum ItemState : int32_t {
        NEED_ANIMATION_CLEARED = 0,
        NEED_ANIMATION_TURN_ON = 1,
        CLEARED = 2,
        TURN_ON = 3,
        DISABLE = 4,
    };

    // The race's properties and the player's best rank on it, read when the fill starts: the
    // thumbnail arrives frames later and the coroutine's frame holds plain values only.
    struct RaceDetails {
        int32_t raceNo = 0;
        int32_t modeNo = 0;
        int32_t trackNo = 0;
        int32_t weather = 0;
        int32_t road = 0;
        int32_t direction = 0;
        int32_t lap = 0;
        int32_t recommendGrade = 0;
        int32_t recommendLevel = 0;
        int32_t hurdle = 0;
        int32_t rank = 0;
        int32_t state = 0;
        bool specialMission = false;
    };

    UISprite* m_spStageBgClear;
    UISprite* m_spStageBgOn;
    UISprite* m_spStageBgDisable;
    UISprite* m_spMapAttribLeft;
    UISprite* m_spMapAttribRight;
    UILabel* m_lbTrackName;
    UILabel* m_lbTrackLapCnt;
    UILabel* m_lbTrackLap;
    UITexture* m_txTrackThumb;
    UISprite* m_spHurdle;
    UISprite* m_spRain;
    UISprite* m_spNew;
    UILabel* m_lbMissionMode;
    UILabel* m_lbMissionDetail;
    UISprite* m_spCarRecomGrade;
    UILabel* m_lbCarRecomLvCnt;
    UILabel* m_lbCarRecomLv;
    UILabel* m_lbCarRecom;
    UISprite* m_spButtonDisable;
    OrvexEngine::GameObject m_goButtonGo;
    UISprite* m_spButtonGoBg;
    UISprite* m_spResultRankBg;
    UISprite* m_spResultRank;
    OrvexEngine::GameObject m_goReset;
    int32_t m_raceNo;
    OnItemReady* onItemReady;

    void Construct();
    void Start() {}
    void Update() {}

    int32_t get_raceNo() { return m_raceNo; }
    void add_onItemReady(OnItemReady* value) { AddHandler(onItemReady, value); }
    void remove_onItemReady(OnItemReady* value) { RemoveHandler(onItemReady, value); }

    // Run by the screen and waited for; current_info may be null.
    Orvex::ManagedCoroutine SetMissionRaceInfo(int32_t raceNo, const brask::protocol::game_stage_race_info* raceInfo,
                                               const brask::protocol::player_stage_current_info* current_info,
                                               ItemState state);
    Orvex::ManagedCoroutine SetSpMissionRaceInfo(int32_t raceNo,
                                                 const brask::protocol::game_mission_race_info* raceInfo,
                                                 const brask::protocol::player_mission_progress_race_info* current_info,
                                                 ItemState state);
    void SetMissionStageAnimation(ItemState state, int32_t rank);
    static bool IsNewTrack(int32_t trackNo);

    void StartRaceCompleteAnimation();
    void StartTurnOnRaceAnimation();
    void StartCompleteRankEffect();
    void PlayCompleteRankSound();
    void StartDisableButtonEffect();
    void StartGoButtonEffect();

    void OnStartButtonClicked();
    void OnResetButtonClicked();

    // The thumbnail's arrival: the details shown over it.
    void ApplyRaceDetails(const RaceDetails& details, OrvexEngine::Texture2D texture);

private:
    Orvex::ManagedCoroutine LoadThumbnail(RaceDetails details);
    void ShowRoadAndWeather(int32_t road, int32_t weather);
    // The rank badge as a whole: the widget above the badge's background.
    UIWidget* RankBadge() const;
};

} // namespace Game
