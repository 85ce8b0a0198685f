// Assets/clan/UIClanRace.h
#pragma once
// The running clan battle, "UIClan"/"ClanRace": the attack tab lists the enemy's entries with
// their results and attempts left, a "Go" on those the player may race; the defence tab shows the
// player's defence car and track and the enemy's attacks on it, a revenge button on each lost
// defence. A choice stores the race in the clan manager and opens the dual garage. A player not
// entered in the match sees only the notice. Its widgets are declared in UIClanRaceScreen.h.
#include "Assets/clan/ClanFrame.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>

namespace Game {

struct ClanManager;

struct UIClanRace : ClanScreen<UIClanRace> {
    static constexpr float kAttackFirstY = 80;
    static constexpr float kDefenceFirstY = 200;
    static constexpr float kDefenceX = 390;
    static constexpr float kItemStep = 100;

    ClanManager* clanMgr;
    OrvexEngine::GameObject prefAttackItem;
    OrvexEngine::GameObject prefDefenceItem;
    OrvexEngine::Transform trAttackRaceInfo;
    OrvexEngine::Transform trDefenceRaceInfo;
    OrvexEngine::Transform trPanel;
    OrvexEngine::Transform trPanelTop;
    OrvexEngine::Transform trPanelBack;
    OrvexEngine::Transform trGrid;
    OrvexEngine::GameObject goScroll;
    bool isRequestAttack;
    bool initScrollRegion;

    void Start();
    void Start2();
    void Refill();
    void BackEvent() { OnBack(); }
    void BeforeLeave();

    void OnAttack();
    void OnDefence();
    void OnRequestAttack(int32_t result);
    void OnRequestDefence(int32_t result);
    Orvex::ManagedCoroutine SetAttackInfo();
    Orvex::ManagedCoroutine SetDefenceInfo();
    // The localized result text of an entry of either tab; empty for a value no tab knows.
    static std::string GetMatchResult(int32_t matchResult, bool attack);

    void OnAttackRaceClick(OrvexEngine::GameObject go);
    Orvex::ManagedCoroutine ChangeGoButton(OrvexEngine::GameObject item);
    void OnRevengeRaceClick(OrvexEngine::GameObject go);
    Orvex::ManagedCoroutine ChangeRevengeButton(OrvexEngine::GameObject button);
    Orvex::ManagedCoroutine SelectRaceCar(int32_t raceMode);

    void OnClanDetail() { Gated<&UIClanRace::ChangeClanDetailButton>(); }
    Orvex::ManagedCoroutine ChangeClanDetailButton();
    void OnBack() { Gated<&UIClanRace::ChangeBackButton>(); }
    Orvex::ManagedCoroutine ChangeBackButton();

private:
    void RequestAttack();
    void RequestDefence();
    void ShowAnswerFrame(bool attack);
};

} // namespace Game
