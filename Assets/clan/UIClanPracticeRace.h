// Assets/clan/UIClanPracticeRace.h
#pragma once
// The clan's record races before a battle, "UIClan"/"PracticeRace": the battle's track, the
// members' recorded times with the player's own highlighted, how many members have a time, and
// the start that hands the record race to the dual garage. Its widgets are declared in
// UIClanPracticeRaceScreen.h.
#include "Assets/clan/ClanFrame.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct ClanManager;

struct UIClanPracticeRace : ClanScreen<UIClanPracticeRace> {
    // The player's own time, (225, 174, 46).
    static constexpr Orvex::ColorLayout kActiveYellow{0.88235f, 0.68235f, 0.18039f, 1};

    ClanManager* clanMgr;
    OrvexEngine::Transform trGrid;
    OrvexEngine::GameObject goScroll;
    OrvexEngine::GameObject prefRecordItem;
    OrvexEngine::Transform trRaceInfo;
    OrvexEngine::Transform trRemainTime;
    OrvexEngine::Transform trEntryCount;
    OrvexEngine::Transform trPanel;
    OrvexEngine::Transform trPanelTop;
    OrvexEngine::Transform trPanelDummy;
    OrvexEngine::Transform trPanelBack;
    Orvex::ColorLayout colorActiveYellow;
    bool initScrollRegion;

    void Start();
    void Start2();
    void Refill() { RequestRecords(); }
    void BackEvent() { OnBack(); }
    void BeforeLeave();

    void OnClanMatchRecordList(int32_t result);
    Orvex::ManagedCoroutine SetMatchItem();
    void OnRaceInfo() { Gated<&UIClanPracticeRace::ChangeGoButton>(); }
    Orvex::ManagedCoroutine ChangeGoButton() { return SelectRaceCar(); }
    Orvex::ManagedCoroutine SelectRaceCar();
    void OnBack() { Gated<&UIClanPracticeRace::ChangeBackButton>(); }
    Orvex::ManagedCoroutine ChangeBackButton();
    // 23521 (the battle began) reloads the clan main screen like the season's end.
    void ShowErrorResult(int32_t resultCode);

private:
    void RequestRecords();
};

} // namespace Game
