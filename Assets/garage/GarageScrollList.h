// Assets/garage/GarageScrollList.h
#pragma once
// The garage's paged list on the grid below a scroll view: groups of eight item slots built from
// one prefab, for the player's cars, the race's cars, clan members' rent cars, the tutorial's car
// and the card grid. Each build replaces the last and ends with scrollListComplete; the race
// list's gasoline bar drains step by step on the game clock and ends with spendGasSuccess.
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <vector>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct UISlider;
struct UITexture;

struct GarageScrollList : Orvex::ScriptBehaviourLayout {
    struct ScrollListComplete : Delegate<void()> {};
    struct SpendGasSuccess : Delegate<void()> {};

    // Item slots per group.
    static constexpr int32_t GarageScrollGroupNum = 8;
    // Filled on first use, cleared when any list goes.
    static inline GarageDataManager* garageDataManager = nullptr;

    OrvexEngine::GameObject Item;
    ListOf<OrvexEngine::GameObject>* mScrollList;
    float ratioScaleX;
    float ratioScaleY;
    int32_t scrollItemCount;
    int32_t curScrollItemIndex;
    // A built list whose completion waits for its icons.
    bool m_isBuilt;
    UISlider* changeSlider;
    int32_t mMaxGas;
    int32_t mBeforeCurGas;
    int32_t mTargetGas;
    SpendGasSuccess* spendGasSuccess;
    ScrollListComplete* scrollListComplete;

    void add_scrollListComplete(ScrollListComplete* value) { AddHandler(scrollListComplete, value); }
    void remove_scrollListComplete(ScrollListComplete* value) { RemoveHandler(scrollListComplete, value); }
    void add_spendGasSuccess(SpendGasSuccess* value) { AddHandler(spendGasSuccess, value); }
    void remove_spendGasSuccess(SpendGasSuccess* value) { RemoveHandler(spendGasSuccess, value); }

    // Car lists
    void InitInstance();
    void OnDestroy();
    void RemoveScrollList();
    Orvex::ManagedCoroutine LoadCarIcon(UITexture* texture, Orvex::ManagedString* fileName);
    void ShowCarScrollList(const std::vector<int16_t>& carList);
    void SetTitleCar(int16_t carNo);
    bool ChangeOverLimitCount(int16_t carNo);
    bool AttachCarItem(int16_t carNo);
    void DetachCarItem(bool ignored);
    void ShowRaceCarScrollList(const std::vector<int16_t>& carList, const std::vector<int32_t>& trackTypeList);
    void ShowRaceCarDummyScollList(const std::vector<int16_t>& carList, const std::vector<int32_t>& trackTypeList);
    void ShowRentCarScrollList(const RentCarTable& rentCarDic, const std::vector<int32_t>& trackTypeList);
    void AttachRentItem(int64_t userNo);
    void DetachRentItem();
    void SpendGasBar(int32_t maxGas, int32_t targetGas, int32_t beforeGas, int16_t carNo);
    void RunGasolineTimer();
    // The steps every list build shares: the frame after InitInstance and RemoveScrollList, one
    // group a call, and the grid's reposition with the completion test.
    void BeginList(int32_t entries);
    void PlaceListFrame();
    OrvexEngine::GameObject AddGroup();
    void EndList(bool raiseComplete);
    // The least number of groups that holds the entries, at least one.
    static int32_t GroupCount(int32_t entries);
    void StartIconLoad(UITexture* icon, int32_t iconNo);
    void CenterOnGroup(const OrvexEngine::GameObject& group);
    // A gauge's value; 0 for a capacity that is not above 0.
    static float GasRatio(int32_t gas, int32_t maxGas);
    void BuildCarList(const std::vector<int16_t>& carList, bool raceList, const std::vector<int32_t>& trackTypeList);

    // Card grid
    void ShowCardScrollList(const std::vector<int16_t>& cardList, const CardCountDic& spendParts);
    void ChangeItemCount(int32_t cardNo, int32_t count);
    bool AttachCardItem(int16_t cardNo, bool isNew);
    void ShowDummyCardScrollList(const std::vector<int16_t>& cardList);
    void ChangeDummuCount();
};

} // namespace Game
