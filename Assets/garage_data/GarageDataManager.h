// Assets/garage_data/GarageDataManager.h
#pragma once
// The one object the garage, collection, gacha, mission, clan and race set-up screens ask about the
// player's cars and cards. It keeps no copy of them: every answer comes from the data store it
// reaches through dataMan. Beside the store it holds the rent-car and collection tables of their
// answers, the flags that carry a choice from one screen to the next, and nine result events
// through which the garage requests' answers reach the screens. A plain manager, made on first
// access and never replaced.
#include "Assets/data/DataStore.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/NativeBox.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
class game_car_info;
class game_car_level_limit_info;
class game_crew_level_stat_info;
class gc_ls_player_car_gasoline_charge_ans;
class gc_ls_player_car_limit_ans;
class gc_ls_player_car_make_ans;
class gc_ls_player_car_split_ans;
class gc_ls_player_car_tune_ans;
class gc_ls_player_card_compound_ans;
class gc_ls_player_card_sell_ans;
class gc_ls_player_title_car_set_ans;
class player_car_collection_info;
class player_car_info;
class player_card_info;
class player_clan_rent_car_info;
} // namespace brask::protocol

namespace Game {

struct DataManager;
struct ErrorResult;

// The cards a break gained: card number to the change of its count, as a script value.
struct CardGainDic : NativeBoxOf<ValueMap> {};

struct ChangeTitleCarSuccess : Delegate<void()> {};
struct OverLimitResultSuccess : Delegate<void(bool)> {};
struct BreakResultSuccess : Delegate<void(CardGainDic*)> {};
struct SellCardSuccess : Delegate<void()> {};
struct BuildCardSuccess : Delegate<void()> {};
struct ChargeGasolineSuccess : Delegate<void()> {};
struct TuningResultSuccess : Delegate<void()> {};
struct CompoundResultSuccess : Delegate<void(int16_t)> {};

using RentCarTable = OrderedMap<int64_t, std::shared_ptr<brask::protocol::player_clan_rent_car_info>>;
using CollectionTable = OrderedMap<int16_t, std::shared_ptr<brask::protocol::player_car_collection_info>>;
// Card number to the number of those cards a request spends or sells, in the player's order.
using CardCountDic = OrderedMap<int32_t, int32_t>;

// The tables the answers fill; each is absent until its first successful answer.
struct GarageState {
    std::shared_ptr<std::vector<int64_t>> mRentCarUserList;
    std::shared_ptr<RentCarTable> mRentCarTableDic;
    std::shared_ptr<CollectionTable> mCollectionDic;
};

struct GarageDataManager : Singleton<GarageDataManager> {
    // The choices one screen leaves for the next; they keep their values across scene changes.
    static inline int32_t carAnimationEffectType = 0;
    static inline int16_t targetEffectCarNo = 0;
    static inline bool isCollectionFromGarage = false;
    // The level of the rent car chosen for the next race, read by the race set-up.
    static inline int32_t rentCarLevel = 0;
    static inline bool isStartTuningTutorial = false;
    // Regional model names of the partner brand's cars, by car number.
    static const std::map<int16_t, std::vector<std::string>>& carNameDic();

    // Road types as cars and tracks number them; the garage's filters number them apart (SpecType).
    enum CarType : int32_t { kOnRoad = 0, kOnRoadRain = 1, kOffRoad = 2, kOffRoadRain = 3 };
    enum SpecType : int32_t { kSpecOnRoad = 1, kSpecOffRoad = 2, kSpecOnRoadRain = 3, kSpecOffRoadRain = 4 };
    // The car record's road properties (onroad_spec, onroadrain_spec, offroad_spec, offroadrain_spec
    // and so on) in car-type order and in spec-type order.
    static constexpr std::array<int16_t, 4> kCarTypeKeys = {472, 474, 473, 475};
    static constexpr std::array<int16_t, 4> kSpecKeys = {472, 473, 474, 475};

    DataManager* dataMan;
    int32_t mCollectionCarFromGacha;
    int16_t breakTargetCarNo;
    bool mIsUniqueCard;
    ChangeTitleCarSuccess* changeTitleCarSuccess;
    OverLimitResultSuccess* overLimitResultSuccess;
    BreakResultSuccess* breakResultSuccess;
    SellCardSuccess* sellCardSuccess;
    BuildCardSuccess* buildCardSuccess;
    ChargeGasolineSuccess* chargeGasolineSuccess;
    TuningResultSuccess* tuningResultSuccess;
    CompoundResultSuccess* compoundResultSuccess;
    ErrorResult* errorResult;
    NativeHandle<GarageState> m_State;

    static GarageDataManager* get_instance() { return GetInstance(); }
    void Construct();
    void Finalize() { m_State.Release(); }
    GarageState& State() { return m_State.Get(); }

    const std::shared_ptr<std::vector<int64_t>>& get_rentCarUserList() { return State().mRentCarUserList; }
    const std::shared_ptr<RentCarTable>& get_rentCarTableDic() { return State().mRentCarTableDic; }

    // The events, joined and left as scripts do ("event +=", "event -=").
    void add_changeTitleCarSuccess(ChangeTitleCarSuccess* value);
    void remove_changeTitleCarSuccess(ChangeTitleCarSuccess* value);
    void add_overLimitResultSuccess(OverLimitResultSuccess* value);
    void remove_overLimitResultSuccess(OverLimitResultSuccess* value);
    void add_breakResultSuccess(BreakResultSuccess* value);
    void remove_breakResultSuccess(BreakResultSuccess* value);
    void add_sellCardSuccess(SellCardSuccess* value);
    void remove_sellCardSuccess(SellCardSuccess* value);
    void add_buildCardSuccess(BuildCardSuccess* value);
    void remove_buildCardSuccess(BuildCardSuccess* value);
    void add_chargeGasolineSuccess(ChargeGasolineSuccess* value);
    void remove_chargeGasolineSuccess(ChargeGasolineSuccess* value);
    void add_tuningResultSuccess(TuningResultSuccess* value);
    void remove_tuningResultSuccess(TuningResultSuccess* value);
    void add_compoundResultSuccess(CompoundResultSuccess* value);
    void remove_compoundResultSuccess(CompoundResultSuccess* value);
    void add_errorResult(ErrorResult* value);
    void remove_errorResult(ErrorResult* value);

    // Item numbers: the grade is the thousands, the brand the hundreds digit, the kind the last.
    static int32_t GetCarGrade(int16_t itemNo) { return itemNo / 1000; }
    static int32_t GetCarBrand(int16_t itemNo) { return itemNo / 100 - itemNo / 1000 * 10; }
    int32_t GetCarLevel(int16_t itemNo);
    std::shared_ptr<brask::protocol::player_car_info> GetPlayerCarInfo(int16_t carNo);
    bool IsExistCar(int16_t carNo) { return GetPlayerCarInfo(carNo) != nullptr; }
    // The car table's record, or null.
    std::shared_ptr<brask::protocol::game_car_info> GetGameCarInfo(int16_t carNo);
    std::shared_ptr<brask::protocol::player_card_info> GetPlayerCardInfo(int16_t cardNo);
    // The player's card_count of the card; 0 without it.
    int32_t GetCardCount(int16_t itemNo);
    int32_t GetCarCardCount(int16_t itemNo) { return GetCardCount(itemNo); }
    // Null before the rent-car answer or for a user it did not list.
    std::shared_ptr<brask::protocol::player_clan_rent_car_info> GetRentCarInfo(int64_t key);
    // The car types whose property is 1, in type order; empty (logged) without a record.
    static std::vector<int32_t> GetCarTypeList(const brask::protocol::game_car_info* info);

    static bool IsUniqueCard(int16_t cardNo) { return cardNo % 10 == 2; }
    bool IsPartsCard(int16_t cardNo);
    // Experience cards are exactly 1998, 2998, 3998, 4998 and 5998; jokers one a grade, 1999 to 6999.
    static bool IsExpCard(int16_t cardNo);
    static int32_t GetExpValue(int16_t cardNo);
    static bool IsJokerCard(int16_t cardNo);
    // No experience or joker card, and in the game card table.
    bool IsValidCarCard(int16_t cardNo);
    // The first of the player's cards, in the store's order, ending in 9 of the grade.
    int32_t GetJokerCardCount(int16_t carNo);
    int16_t GetJokerCardNo(int32_t grade);

    // The key of the car's name; a partner car's regional model name instead.
    static std::string GetCarName(int16_t cardNo);
    // The same, with the key localized.
    static std::string GetCardName(int32_t cardNo);
    // The car's partner model name for the player's market; a car carNameDic lacks (logged) reads as
    // its localized name, or its family's generic one, never as its key.
    static std::string GetTarvikCarName(int16_t carNo);
    static std::string GetCardBGName(int16_t cardNo);
    static std::string GetScrollCardIconName(int16_t cardNo);
    static std::string GetCarTypeIconSpriteName(int32_t carType);
    static std::string GetTrackName(int32_t trackNo, int32_t reverse, int32_t rain, int32_t hurdle);
    static std::string GetJokerPartsName(int16_t cardNo);
    static std::string GetExpPartsName(int16_t cardNo);
    static std::string GetExpName(int16_t cardNo);

    // Costs and yields; crewPlus is a crew bonus in ten-thousandths. A missing record is logged and
    // gives 0 (-1 where the rule answers -1).
    int32_t GetCardPrice(int16_t cardNo, int32_t crewPlus);
    int32_t CalculateTuningCost(int16_t carNo, int16_t cardNo, int32_t crewPlus);
    int32_t CalculateTuningExp(int16_t cardNo, int32_t crewPlus);
    int32_t GetMinExpect(int32_t lvl);
    int32_t GetExpectLevel(int32_t totalExp);
    int32_t GetExpectBreakExp(int16_t carNo, int32_t crewPlus);
    int32_t GetCarMaxOverLimitCount(int16_t carNo);
    int32_t GetCarOverLimitCount(int16_t carNo);
    int32_t GetRentCarOverLimitCount(int16_t carNo, int32_t maxLvl);
    int32_t GetCarEnableOverLimit(int16_t carNo);
    int32_t GetFullMaxLevel(int16_t carNo);
    int32_t GetOverLimiteCost(int16_t carNo, int32_t crewPlus);
    int32_t IsEnableOverLimit(int16_t carNo, const brask::protocol::game_crew_level_stat_info* engineerInfo);
    bool IsEnableEvolveCar(int16_t carNo);
    int32_t GetEvolveCost(int16_t carNo);
    int32_t GetEvolveItemCount(int16_t carNo);
    static int16_t GetBoosterItem(int32_t index);
    int32_t GetEvolveBusterItemCount(int32_t index);
    static std::vector<int32_t> GetEvolveCarType(const brask::protocol::game_car_info* info);

    // The cars that may enter a race and the rent cars, under the screen's grade and spec filters.
    std::vector<int16_t> GetEnableCarList(const std::vector<int32_t>& filterList, const std::vector<int32_t>& specList);
    std::vector<int16_t> GetChallengeAllCarList(const std::vector<int32_t>& filterList,
                                                const std::vector<int32_t>& specList, int32_t maxGrade);
    // By grade, then level, both descending; equal cars keep their order.
    std::vector<int16_t> AllCarSortList(const std::vector<int16_t>& list);
    RentCarTable GetRentCarDictionary(const std::vector<int32_t>& filterList, const std::vector<int32_t>& specList);
    int16_t GetConformCar(const std::vector<int16_t>& carList, const std::vector<int32_t>& trackTypeList);
    bool IsMatchingRentCar(int64_t userNo, const std::vector<int32_t>& trackTypeList);

    // The card lists and the compound odds.
    std::vector<int16_t> GetPlayerCardList(const std::vector<int32_t>& filterList, const std::vector<int32_t>& specList);
    std::vector<int16_t> GetCompoundCardList(int32_t grade);
    // The same lists and the race-entry order over a store, which the manager's own calls pass.
    static std::vector<int16_t> PlayerCardList(const DataStore& data, const std::vector<int32_t>& filterList,
                                               const std::vector<int32_t>& specList);
    static std::vector<int16_t> CompoundCardList(const DataStore& data, int32_t grade);
    static std::vector<int16_t> SortByGradeAndLevel(const DataStore& data, const std::vector<int16_t>& list);
    static std::array<int32_t, 2> GetCompoundPercent(int32_t count, int32_t uniqueCount, bool isSameCard, int32_t grade);
    static int32_t GetCompoundPlusPercent(int32_t count, int32_t uniqueCount, bool isSameCard, int32_t grade);
    int32_t GetExpectConsumeGas(int16_t carNo);

    // Car number to collection state (2 when its unique version is collected); empty before the
    // collection answer or for a category it lacks.
    OrderedMap<int16_t, int32_t> GetCollectionCarList(int16_t category, const std::vector<int32_t>& filterList,
                                                      const std::vector<int32_t>& specList);

    // The garage requests; each returns at once and changes nothing before its answer.
    void RequestChangeTitleCar(int32_t carNo);
    void StartBreakCar(int16_t carNo);
    void StartOverLimiteCar(int16_t carNo, int32_t cost, bool isJokerCard, bool isUniqueCard);
    // A card the player no longer holds in that count sends nothing and raises errorResult with
    // card_not_held.
    void RequestCompound(const CardCountDic& cardDic, int32_t totalCost);
    void RequestTuning(int16_t targetCarNo, const CardCountDic& cardSlotDic, int32_t totalCost);
    void RequestBuildCard(int32_t cardNo);
    void RequestSellCard(int32_t cost, const CardCountDic& dic);
    void RequestChargeGasoline(int16_t carNo, int32_t cost, int32_t tankValue);
    void RequestEvolveCar(int16_t carNo, int32_t cost, int32_t itemCount, int32_t boosterNo,
                          std::function<void(int32_t cardNo)> OnComplete);
    void RequestRentCarList(std::function<void(int32_t rentCount, int32_t maxRentCount)> OnComplete);
    void RequestPingTest(std::function<void()> OnComplete);
    void RequestTutorialTuning(bool isCancel, std::function<void(int32_t result)> OnComplete);
    void RequestCollectionList(std::function<void(int32_t result)> OnComplete);

    // The answer handlers of the eight requests that report through the events.
    void ChangeTitleCarResult(const brask::protocol::gc_ls_player_title_car_set_ans& ans);
    void BreakCarResultHandler(const brask::protocol::gc_ls_player_car_split_ans& ans);
    void OverLimitCarResultHandler(const brask::protocol::gc_ls_player_car_limit_ans& ans);
    void CompoundResultHandler(const brask::protocol::gc_ls_player_card_compound_ans& ans);
    void TuningResultHandler(const brask::protocol::gc_ls_player_car_tune_ans& ans);
    void CarBuildResult(const brask::protocol::gc_ls_player_car_make_ans& ans);
    void SellCardResultHandler(const brask::protocol::gc_ls_player_card_sell_ans& ans);
    void ChargeGasolineResultHandler(const brask::protocol::gc_ls_player_car_gasoline_charge_ans& ans);

private:
    DataStore* Data();
    bool InCardTable(int16_t cardNo);
    // The car's level caps in their order, or null (logged).
    const OrderedMap<int16_t, std::shared_ptr<brask::protocol::game_car_level_limit_info>>* LevelLimits(int16_t carNo);
    int32_t OverLimitCount(int16_t carNo, int32_t maxLevel);
    int32_t CardBasis(int16_t cardNo, const char* rule);
    // Whether the car's record has the spec type (1 to 4) or car type (0 to 3).
    static bool FitsSpec(const DataStore& data, int16_t carNo, const std::vector<int32_t>& specList);
    bool FitsSpec(int16_t carNo, const std::vector<int32_t>& specList);
    bool FitsTrack(int16_t carNo, const std::vector<int32_t>& trackTypeList);
    std::vector<int16_t> OwnedCarList(const std::vector<int32_t>& filterList, const std::vector<int32_t>& specList,
                                      const int32_t* maxGrade);
    // Whether the player holds every card in at least its count; raises card_not_held otherwise.
    bool HoldsCards(const CardCountDic& cards);
    // errorResult with the code, when the answer failed; true then.
    bool Failed(int32_t result);
};

} // namespace Game
