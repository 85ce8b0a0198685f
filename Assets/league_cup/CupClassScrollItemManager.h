// Assets/league_cup/CupClassScrollItemManager.h
#pragma once
// One item of the cup class list: a class of the basic or the expert cup, or a past cup of the
// history. It shows the track's conditions and the marks of suited cars, the remaining chances, the
// player's rank with its change since the last showing, the prize, the lock, the remaining time, and
// the looks of a selected, a history-selected and a just-joined class. The list fills it with one
// of its three fills and counts its one ready report.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/TweenRotation.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class game_cup_class_info;
class game_expert_cup_class_info;
class player_cup_history_rank_summary_info;
class player_cup_rank_table_info;
class player_expert_cup_rank_table_info;
} // namespace brask::protocol

namespace OrvexEngine {
class Texture2D;
}

namespace Game {

struct CupClassScrollItemTriger;

struct CupItemReady : Delegate<void()> {};

struct CupClassScrollItemManager : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject m_goChanceCounter;
    ArrayOf<UISprite*>* m_splRemainParts;
    UILabel* m_lbRemainCnt;
    OrvexEngine::GameObject m_goRetryButton;
    OrvexEngine::GameObject m_goLocked;
    TweenRotation* m_trLockerPivot;
    UISprite* m_spLocker;
    OrvexEngine::GameObject m_goPrizeInfo;
    UISprite* m_spContent;
    UILabel* m_lbPrizeCnt;
    OrvexEngine::GameObject m_goT1CouponLimit;
    UILabel* m_lbT1CouponRemainCnt;
    OrvexEngine::GameObject m_goRankInfo;
    UISprite* m_spRankArrow;
    UILabel* m_lbRankNum;
    UILabel* m_lbRankDiff;
    UISprite* m_spTrackAttrib_Left;
    UISprite* m_spTrackAttrib_Right;
    UISprite* m_spSuite_Left;
    UISprite* m_spSuite_Right;
    UISprite* m_spHurdle;
    UISprite* m_spRain;
    UILabel* m_lbHoure;
    UILabel* m_lbMinuite;
    UILabel* m_lbLap;
    UILabel* m_lbLapCnt;
    UILabel* m_lbTrackName;
    UILabel* m_lbDate;
    UISprite* m_spCostInfo;
    UILabel* m_lbCostCnt;
    UISprite* m_spClassShield;
    UISprite* m_spJoined;
    UISprite* m_spSelectedLine;
    UISprite* m_spClass;
    UITexture* m_txTrackThumb;
    UISprite* m_spSendClock;
    UISprite* m_spTimerBgNormal;
    UISprite* m_spTimerBgHistory;
    UILabel* m_lbLimitLv;
    UISprite* m_spPrizeIcon;
    UISprite* m_spDim;
    UILabel* m_lbClassNo;
    UISprite* m_spExpertMidBg;
    UISprite* m_spExpertBotBg;
    VuxSoundEffect::UISoundEffectPlayer* m_sePlayer;
    CupClassScrollItemTriger* m_triger;
    int32_t m_closeTime;
    CupItemReady* onItemReady;
    // The cup whose thumbnail the callback names the track of.
    int32_t m_thumbTrackNo;
    int32_t m_thumbDirection;
    int32_t m_thumbWeather;
    int32_t m_thumbHurdle;

    void Awake();
    void OnEnable();
    void Start() {}
    void Update() {}

    Orvex::ManagedCoroutine SetCupInfo(int32_t classNo, std::shared_ptr<brask::protocol::game_cup_class_info> classInfo);
    Orvex::ManagedCoroutine SetExpertCupInfo(int32_t classNo,
                                             std::shared_ptr<brask::protocol::game_expert_cup_class_info> classInfo);
    Orvex::ManagedCoroutine SetHistoryInfo(std::shared_ptr<brask::protocol::player_cup_history_rank_summary_info> history);
    Orvex::ManagedCoroutine RefreshCloseTime();

    void SetCarAttrib(int32_t road, int32_t weather);
    void SetRemainChance(int32_t remainChance);
    void SetJoinedInfo(int32_t classNo, int32_t cupNo,
                       const std::shared_ptr<brask::protocol::player_cup_rank_table_info>& playerCupRankTable);
    void SetExpertJoinedInfo(int32_t classNo, int32_t cupNo,
                             const std::shared_ptr<brask::protocol::player_expert_cup_rank_table_info>& playerCupRankTable);
    void SetSelectedState(int32_t closeTime);
    void SetSelectedHistoryState();
    void SetJoinedState();
    void OnThumbnailLoaded(OrvexEngine::Texture2D texture);

    void add_onItemReady(CupItemReady* value) { AddHandler(onItemReady, value); }
    void remove_onItemReady(CupItemReady* value) { RemoveHandler(onItemReady, value); }

    // The listeners told once, then dropped.
    void RaiseItemReady();
    // The screen three levels up, which the item's messages reach.
    OrvexEngine::GameObject Screen() const;
    // The item's time refresh and the first cycle of its clock, on the item.
    void StartClock();
    void StartThumbnailLoad(int32_t trackNo, int32_t direction, int32_t weather, int32_t hurdle,
                            Orvex::ManagedObject*& wait);
    // The item shown and touchable, its message bound to the screen.
    void BindMessage(const char* method, bool setCollider);
};

} // namespace Game
