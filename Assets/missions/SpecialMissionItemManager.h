// Assets/missions/SpecialMissionItemManager.h
#pragma once
// One special mission in the special-mission screen's list: its difficulty, the time left until it
// closes with a running clock, its trophy slots checked for the trophies earned today, and one slot
// per race with the track's thumbnail, a check on each race run in the current series and the next
// race highlighted. Back from the series' last race it plays the uncheck animation over the race
// slots and then the check of the newly earned trophy.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class game_mission_info;
class player_mission_progress_info;
} // namespace brask::protocol

namespace Game {

struct OnChangeSprite;
struct OnStopAnimation;
struct SPMUnCheckAnimationHandler;

struct SpecialMissionItemManager : Orvex::ScriptBehaviourLayout {
    UISprite* m_spBgPressed;
    OrvexEngine::GameObject m_goBg;
    UISprite* m_spDifficultyNo;
    UILabel* m_lbDifficultyNo;
    ArrayOf<OrvexEngine::GameObject>* m_goRaceList;
    ArrayOf<OrvexEngine::GameObject>* m_goTrophyList;
    UILabel* m_lbHoure;
    UILabel* m_lbMinuite;
    UISprite* m_spSendClock;
    UISprite* m_spTimerBgNormal;
    int32_t m_closeTime;
    int32_t m_missionNo;
    int32_t m_todayCount;
    // The fourth slot's uncheck handlers while the clear animation runs.
    ::Game::OnChangeSprite* m_onChangeSprite;
    ::Game::OnStopAnimation* m_onStopUnCheck;

    void Start();
    void Update() {}

    Orvex::ManagedCoroutine SetMissionItem(std::shared_ptr<brask::protocol::game_mission_info> missionInfo);
    // The first race run fewer times than the one before it; race 1 when none is.
    static int32_t FindCurrentRaceNo(const brask::protocol::player_mission_progress_info& progressInfo);
    Orvex::ManagedCoroutine RefreshCloseTime();
    Orvex::ManagedCoroutine ClickedEffect();
    Orvex::ManagedCoroutine StartUnCheckAnimation();
    void OnChangeSprite();
    void OnStopUnCheckAnimation();

private:
    // The race slot or trophy slot at that index; none past the array's end.
    OrvexEngine::GameObject RaceSlot(int32_t index) const;
    OrvexEngine::GameObject TrophySlot(int32_t index) const;
    SPMUnCheckAnimationHandler* UnCheckHandler(int32_t index) const;
    int32_t RaceSlotCount() const;
    void ShowRaceSlot(int32_t index, int32_t raceNo, int32_t currentRace);
};

} // namespace Game
