// Assets/garage_data/GarageDataManagerRequests.cpp
// The garage's requests, built with the car family's request forms, and their answer handlers: a
// failed answer changes nothing; a successful one is applied to the store in its steps' order,
// then reported through an event or the caller's completion.
#include "Assets/garage_data/GarageDataManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/account/gc_ls_player_ext_tutorial_set_ans.h"
#include "Assets/protocol/account/gc_ls_player_ext_tutorial_set_req.h"
#include "Assets/protocol/account/gc_ls_player_ping_test_ans.h"
#include "Assets/protocol/account/gc_ls_player_ping_test_req.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_level_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/clan/gc_ls_player_rent_car_table_ans.h"
#include "Assets/protocol/clan/gc_ls_player_rent_car_table_req.h"
#include "Assets/protocol/clan/player_clan_rent_car_table_info.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/garage/GarageRequests.h"
#include "Assets/protocol/garage/RequestForm.h"
#include "Assets/protocol/vocabulary/error_code.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace Game {

using namespace brask::protocol;
using brask::prop;

namespace {

// The only result treated as success; Failed and the two handlers that test the result themselves
// compare with it.
constexpr int32_t kSuccess = 1;

// The balances go with each request built here. The values are matched by position, so their order
// must follow the fields of PlayerBalances.
PlayerBalances Balances(const DataStore& data) {
    return {data.playerStar(),      data.playerCoin(),       data.playerGasolineTank(),
            data.playerClanBadge(), data.playerGachaPoint(), data.playerClover()};
}

// The built request goes out in a sender's own request object.
template <class Req, class Ans, class Handler>
void Send(const std::shared_ptr<Req>& built, Handler handler) {
    // Ans occurs in no parameter and cannot be deduced, which is why callers name both the request
    // and the answer type.
    NetSender<Req, Ans> sender;
    sender.GetReq()->CopyFrom(*built);
    sender.Send(std::move(handler));
}

// A missing info block reads as 0, so handlers can fetch a value without checking for the block
// first.
int32_t AnswerValue(const player_answer_info* info, int16_t key) {
    return info != nullptr ? info->GetPropTable(key) : 0;
}

template <class Ans>
void Achievement(const Ans& ans) {
    // 0 or less means the answer names no achievement, and nothing is sent.
    if (const int32_t achievement = AnswerValue(ans.GetAnswerInfo().get(), prop::google_achieve_no); achievement > 0)
        GoogleAchieveManager::SendAchievement(achievement);
}

template <class Ans>
void Level(DataStore& data, const Ans& ans) {
    // An answer without level info leaves the stored level as it was.
    if (ans.GetLevelInfo() != nullptr)
        data.UpdatePlayerLevelInfo(ans.GetLevelInfo()->GetPropTable());
}

template <class Ans>
void Money(DataStore& data, const Ans& ans) {
    // As with the level, balances change only when the answer brings money info.
    if (ans.GetMoneyInfo() != nullptr)
        data.UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
}

// The answer's cars merged into the player's, or in place of them: the server's word, even empty.
template <class Ans>
void Cars(DataStore& data, const Ans& ans, bool replace) {
    // Clearing does not depend on the table being present: with replace set and no table in the
    // answer, the player ends up with no cars.
    if (replace)
        data.playerCarDictionary.Clear();
    if (ans.GetCarTableInfo() != nullptr)
        data.UpdatePlayerCarInfoDic(ans.GetCarTableInfo()->GetCarTable());
}

template <class Ans>
void Cards(DataStore& data, const Ans& ans, bool replace) {
    // Handlers pass true where the answer's cards stand for the whole holding, and false where
    // cards it leaves out must stay.
    if (replace)
        data.playerCardDictionary.Clear();
    if (ans.GetCardTableInfo() != nullptr)
        data.UpdatePlayerCardInfoDic(ans.GetCardTableInfo()->GetCardTable());
}

// Card number to the change of its count against the cards held, before the answer is merged.
ValueMap CardGains(const DataStore& data, const player_card_table_info* answered) {
    // Held 3 and answered 5 gives 2, a new card answered with 1 gives 1, and held 2 answered 0
    // gives -2. Unchanged cards are left out, and so are held cards the answer does not mention.
    ValueMap gains;
    if (answered == nullptr)
        return gains;
    for (const auto& [cardNo, card] : answered->GetCardTable()) {
        const int32_t now = card != nullptr ? card->GetPropTable(prop::card_count) : 0;
        const std::shared_ptr<player_card_info>* held = data.playerCardDictionary.Find(cardNo);
        const int32_t before = held != nullptr && *held != nullptr ? (*held)->GetPropTable(prop::card_count) : 0;
        if (now != before)
            gains.Set(cardNo, now - before);
    }
    return gains;
}

} // namespace

// More than a test: any result but kSuccess is also passed to errorResult. Handlers put it first
// in their condition, so the error is reported even when there is no store.
bool GarageDataManager::Failed(int32_t result) {
    if (result == kSuccess)
        return false;
    InvokeIfSet(errorResult, result);
    return true;
}

// Checks a choice of cards before a request is built from it. The first card that falls short is
// logged, raises errorResult with card_not_held and ends the check, so at most one error is
// reported per call.
bool GarageDataManager::HoldsCards(const CardCountDic& cards) {
    for (const auto& [cardNo, count] : cards) {
        const int32_t held = GetCardCount(static_cast<int16_t>(cardNo));
        // The record is tested as well as the count, because a choice of 0 copies of an unknown
        // card would pass the count test alone while RawCardsOf needs the record.
        if (GetPlayerCardInfo(static_cast<int16_t>(cardNo)) == nullptr || count > held) {
            Tovrel::Logging::Log::Error("GarageDataManager: card " + std::to_string(cardNo) + " is held " +
                                        std::to_string(held) + " times, not " + std::to_string(count) +
                                        "; nothing is sent");
            InvokeIfSet(errorResult, static_cast<int32_t>(brask::error_code::client::card_not_held));
            return false;
        }
    }
    return true;
}

namespace {

// The caller's choice as the form takes it, with the held records it copies.
struct RawCards {
    // Card number and count pairs, in the order of the caller's dictionary.
    CardSelection selection;
    player_card_table_info owned;
};

// Expects a choice that HoldsCards has accepted. A card without a record would still enter the
// selection but be absent from owned.
RawCards RawCardsOf(const CardCountDic& cards, const DataStore& data) {
    RawCards raw;
    for (const auto& [cardNo, count] : cards) {
        const auto number = static_cast<int16_t>(cardNo);
        raw.selection.emplace_back(number, count);
        if (const std::shared_ptr<player_card_info>* held = data.playerCardDictionary.Find(number))
            raw.owned.SetCardTable(number, *held);
    }
    return raw;
}

} // namespace

// Without a store nothing is sent and no event follows. The handler keeps a plain this, so the
// manager has to be alive when the answer arrives.
void GarageDataManager::RequestChangeTitleCar(int32_t carNo) {
    if (DataStore* data = Data())
        Send<gc_ls_player_title_car_set_req, gc_ls_player_title_car_set_ans>(
            GarageRequests::TitleCarSet(carNo, Balances(*data)),
            [this](const std::shared_ptr<gc_ls_player_title_car_set_ans>& ans) { ChangeTitleCarResult(*ans); });
}

void GarageDataManager::ChangeTitleCarResult(const gc_ls_player_title_car_set_ans& ans) {
    DataStore* data = Data();
    if (Failed(static_cast<int16_t>(ans.GetResult())) || data == nullptr || ans.GetAnswerInfo() == nullptr)
        return;
    // The answer names the car under title_car_no; an answer without that key is read entry by
    // entry, the last one winning.
    const auto& entries = ans.GetAnswerInfo()->GetPropTable();
    // An answer with no entries names no car, so the title car stays and the success event is not
    // raised.
    if (entries.Empty())
        return;
    if (const int32_t* titleCar = entries.Find(prop::title_car_no))
        data->titleCarNo = *titleCar;
    else
        for (const auto& [key, value] : entries)
            data->titleCarNo = value;
    InvokeIfSet(changeTitleCarSuccess);
}

void GarageDataManager::StartBreakCar(int16_t carNo) {
    DataStore* data = Data();
    if (data == nullptr)
        return;
    // Kept for BreakCarResultHandler, which takes the car to remove from here and not from the
    // answer. There is one slot, so one split should be pending at a time.
    breakTargetCarNo = carNo;
    Send<gc_ls_player_car_split_req, gc_ls_player_car_split_ans>(
        GarageRequests::CarSplit(carNo, Balances(*data)),
        [this](const std::shared_ptr<gc_ls_player_car_split_ans>& ans) { BreakCarResultHandler(*ans); });
}

// Removes the split car, applies level and money, then adds the cards won. The success event
// carries the gains for display.
void GarageDataManager::BreakCarResultHandler(const gc_ls_player_car_split_ans& ans) {
    DataStore* data = Data();
    if (Failed(static_cast<int16_t>(ans.GetResult())) || data == nullptr)
        return;
    Achievement(ans);
    // The target is reset only if the car was really in the dictionary.
    if (data->playerCarDictionary.Remove(breakTargetCarNo))
        breakTargetCarNo = 0;
    Level(*data, ans);
    Money(*data, ans);
    // The gains must be taken before the cards are merged. Afterwards the held counts would equal
    // the answered ones and every difference would be 0.
    auto gains = std::make_shared<ValueMap>(CardGains(*data, ans.GetCardTableInfo().get()));
    // Merged, not replaced, so cards the answer does not list stay in the store.
    Cards(*data, ans, false);
    InvokeIfSet(breakResultSuccess, NewNativeBoxAs<CardGainDic>(std::move(gains)));
}

// Raises a car's limit with one card: the joker if isJokerCard is set, whatever isUniqueCard says,
// otherwise the card CapRaiseCard picks for the car.
void GarageDataManager::StartOverLimiteCar(int16_t carNo, int32_t cost, bool isJokerCard, bool isUniqueCard) {
    DataStore* data = Data();
    if (data == nullptr)
        return;
    // Remembered because the success event reports it once the answer has come.
    mIsUniqueCard = isUniqueCard;
    // The joker is the player's own card of the grade, found among the cards held.
    const int32_t rawCardNo = isJokerCard ? GetJokerCardNo(GetCarGrade(carNo))
                                          : GarageRequests::CapRaiseCard(carNo, false, isUniqueCard);
    Send<gc_ls_player_car_limit_req, gc_ls_player_car_limit_ans>(
        GarageRequests::CarLimit(carNo, cost, rawCardNo, Balances(*data)),
        [this](const std::shared_ptr<gc_ls_player_car_limit_ans>& ans) { OverLimitCarResultHandler(*ans); });
}

void GarageDataManager::OverLimitCarResultHandler(const gc_ls_player_car_limit_ans& ans) {
    DataStore* data = Data();
    if (Failed(static_cast<int16_t>(ans.GetResult())) || data == nullptr)
        return;
    Achievement(ans);
    Level(*data, ans);
    Money(*data, ans);
    // Cars and cards are both replaced here, so anything the answer leaves out disappears from the
    // store.
    Cars(*data, ans, true);
    Cards(*data, ans, true);
    InvokeIfSet(overLimitResultSuccess, mIsUniqueCard);
}

void GarageDataManager::RequestCompound(const CardCountDic& cardDic, int32_t totalCost) {
    DataStore* data = Data();
    // The store is tested first, so without one HoldsCards is not run and no error is raised. The
    // same guard opens the tuning and selling requests.
    if (data == nullptr || !HoldsCards(cardDic))
        return;
    const RawCards raw = RawCardsOf(cardDic, *data);
    Send<gc_ls_player_card_compound_req, gc_ls_player_card_compound_ans>(
        GarageRequests::CardCompound(totalCost, raw.selection, raw.owned, Balances(*data)),
        [this](const std::shared_ptr<gc_ls_player_card_compound_ans>& ans) { CompoundResultHandler(*ans); });
}

void GarageDataManager::CompoundResultHandler(const gc_ls_player_card_compound_ans& ans) {
    DataStore* data = Data();
    if (Failed(static_cast<int16_t>(ans.GetResult())) || data == nullptr)
        return;
    Achievement(ans);
    // The number of the card produced, handed to the success event; 0 if the answer has no info
    // block.
    const auto cardNo = static_cast<int16_t>(AnswerValue(ans.GetAnswerInfo().get(), prop::card_no));
    Level(*data, ans);
    Money(*data, ans);
    // The cards used up have to vanish from the store, so the answer's list takes the place of the
    // old one before the event is raised.
    Cards(*data, ans, true);
    InvokeIfSet(compoundResultSuccess, cardNo);
}

// Sends the chosen cards to be used on targetCarNo. Like RequestCompound, it stops before sending
// if a chosen card is not held in sufficient number.
void GarageDataManager::RequestTuning(int16_t targetCarNo, const CardCountDic& cardSlotDic, int32_t totalCost) {
    DataStore* data = Data();
    if (data == nullptr || !HoldsCards(cardSlotDic))
        return;
    const RawCards raw = RawCardsOf(cardSlotDic, *data);
    Send<gc_ls_player_car_tune_req, gc_ls_player_car_tune_ans>(
        GarageRequests::CarTune(targetCarNo, totalCost, raw.selection, raw.owned, Balances(*data)),
        [this](const std::shared_ptr<gc_ls_player_car_tune_ans>& ans) { TuningResultHandler(*ans); });
}

void GarageDataManager::TuningResultHandler(const gc_ls_player_car_tune_ans& ans) {
    DataStore* data = Data();
    if (Failed(static_cast<int16_t>(ans.GetResult())) || data == nullptr)
        return;
    Achievement(ans);
    // Tuning also moves the tutorial value. It is assigned on every success, so an answer without
    // an info block sets it to 0.
    data->tutorial = AnswerValue(ans.GetAnswerInfo().get(), prop::tutorial);
    Level(*data, ans);
    Money(*data, ans);
    // The cars are merged, so those the answer omits stay, while the cards are replaced, so used
    // ones go.
    Cars(*data, ans, false);
    Cards(*data, ans, true);
    InvokeIfSet(tuningResultSuccess);
}

// No check of held cards is made here; the request goes out as it is, and a refusal comes back
// through Failed.
void GarageDataManager::RequestBuildCard(int32_t cardNo) {
    if (DataStore* data = Data())
        Send<gc_ls_player_car_make_req, gc_ls_player_car_make_ans>(
            GarageRequests::CarMake(cardNo, Balances(*data)),
            [this](const std::shared_ptr<gc_ls_player_car_make_ans>& ans) { CarBuildResult(*ans); });
}

void GarageDataManager::CarBuildResult(const gc_ls_player_car_make_ans& ans) {
    DataStore* data = Data();
    if (Failed(static_cast<int16_t>(ans.GetResult())) || data == nullptr)
        return;
    Level(*data, ans);
    Money(*data, ans);
    Cars(*data, ans, false);
    // Replacing after the car has been merged means listeners of buildCardSuccess see the new car
    // and the reduced cards together.
    Cards(*data, ans, true);
    InvokeIfSet(buildCardSuccess);
}

// Passes the HoldsCards check, then sends the chosen cards and their held records with the given
// amount.
void GarageDataManager::RequestSellCard(int32_t cost, const CardCountDic& dic) {
    DataStore* data = Data();
    if (data == nullptr || !HoldsCards(dic))
        return;
    const RawCards raw = RawCardsOf(dic, *data);
    Send<gc_ls_player_card_sell_req, gc_ls_player_card_sell_ans>(
        GarageRequests::CardSell(cost, raw.selection, raw.owned, Balances(*data)),
        [this](const std::shared_ptr<gc_ls_player_card_sell_ans>& ans) { SellCardResultHandler(*ans); });
}

void GarageDataManager::SellCardResultHandler(const gc_ls_player_card_sell_ans& ans) {
    DataStore* data = Data();
    if (Failed(static_cast<int16_t>(ans.GetResult())) || data == nullptr)
        return;
    Level(*data, ans);
    Money(*data, ans);
    // Sold cards leave the store because the whole list is replaced; a merge would keep a card the
    // answer no longer mentions.
    Cards(*data, ans, true);
    InvokeIfSet(sellCardSuccess);
}

void GarageDataManager::RequestChargeGasoline(int16_t carNo, int32_t cost, int32_t tankValue) {
    if (DataStore* data = Data())
        Send<gc_ls_player_car_gasoline_charge_req, gc_ls_player_car_gasoline_charge_ans>(
            GarageRequests::GasolineCharge(carNo, cost, tankValue, Balances(*data)),
            [this](const std::shared_ptr<gc_ls_player_car_gasoline_charge_ans>& ans) {
                ChargeGasolineResultHandler(*ans);
            });
}

// Charging touches only the balances and the cars in the answer; level and cards are left alone.
void GarageDataManager::ChargeGasolineResultHandler(const gc_ls_player_car_gasoline_charge_ans& ans) {
    DataStore* data = Data();
    if (Failed(static_cast<int16_t>(ans.GetResult())) || data == nullptr)
        return;
    Money(*data, ans);
    Cars(*data, ans, false);
    InvokeIfSet(chargeGasolineSuccess);
}

// OnComplete runs only on success and gets the card number from the answer; a failure goes to
// errorResult instead. It must hold a function, since calling an empty std::function throws.
void GarageDataManager::RequestEvolveCar(int16_t carNo, int32_t cost, int32_t itemCount, int32_t boosterNo,
                                         std::function<void(int32_t cardNo)> OnComplete) {
    DataStore* data = Data();
    if (data == nullptr)
        return;
    Send<gc_ls_player_card_evolve_req, gc_ls_player_card_evolve_ans>(
        GarageRequests::CardEvolve(carNo, cost, itemCount, boosterNo, Balances(*data)),
        [this, OnComplete = std::move(OnComplete)](const std::shared_ptr<gc_ls_player_card_evolve_ans>& ans) {
            // The store is fetched again, because the one seen when sending may be gone by the
            // time the answer arrives.
            DataStore* store = Data();
            if (Failed(static_cast<int16_t>(ans->GetResult())) || store == nullptr)
                return;
            const int32_t cardNo = AnswerValue(ans->GetAnswerInfo().get(), prop::card_no);
            Level(*store, *ans);
            Money(*store, *ans);
            // The opposite of tuning: the cars are replaced, so one the answer omits is dropped,
            // and the cards are merged.
            Cars(*store, *ans, true);
            Cards(*store, *ans, false);
            OnComplete(cardNo);
        });
}

// Loads the rent cars that GetRentCarDictionary filters. On failure the previous lists stay and
// OnComplete is not called.
void GarageDataManager::RequestRentCarList(std::function<void(int32_t rentCount, int32_t maxRentCount)> OnComplete) {
    DataStore* data = Data();
    if (data == nullptr)
        return;
    Send<gc_ls_player_rent_car_table_req, gc_ls_player_rent_car_table_ans>(
        PlayerRequest<gc_ls_player_rent_car_table_req>({}, Balances(*data)),
        [this, OnComplete = std::move(OnComplete)](const std::shared_ptr<gc_ls_player_rent_car_table_ans>& ans) {
            if (Failed(static_cast<int16_t>(ans->GetResult())))
                return;
            const player_answer_info* info = ans->GetAnswerInfo().get();
            // Table and user list are built aside from the same entries, so they name the same
            // users, with the list in the answer's order. An answer without a table gives two
            // empty ones.
            auto table = std::make_shared<RentCarTable>();
            auto users = std::make_shared<std::vector<int64_t>>();
            if (ans->GetCarTableInfo() != nullptr) {
                for (const auto& [userNo, rent] : ans->GetCarTableInfo()->GetCarTable()) {
                    table->Set(userNo, rent);
                    users->push_back(userNo);
                }
            }
            // Both are swapped in before OnComplete, so the caller can read the new lists from
            // inside it.
            State().mRentCarTableDic = std::move(table);
            State().mRentCarUserList = std::move(users);
            OnComplete(AnswerValue(info, prop::clan_rent_count), AnswerValue(info, prop::clan_max_rent_count));
        });
}

// Any answer that reaches the handler completes the test: its result is not read and the store is
// not changed.
void GarageDataManager::RequestPingTest(std::function<void()> OnComplete) {
    DataStore* data = Data();
    if (data == nullptr)
        return;
    Send<gc_ls_player_ping_test_req, gc_ls_player_ping_test_ans>(
        PlayerRequest<gc_ls_player_ping_test_req>({}, Balances(*data)),
        [OnComplete = std::move(OnComplete)](const std::shared_ptr<gc_ls_player_ping_test_ans>&) { OnComplete(); });
}

void GarageDataManager::RequestTutorialTuning(bool isCancel, std::function<void(int32_t result)> OnComplete) {
    DataStore* data = Data();
    if (data == nullptr)
        return;
    // The value sent is 1 for a cancel and 2 otherwise.
    Send<gc_ls_player_ext_tutorial_set_req, gc_ls_player_ext_tutorial_set_ans>(
        PlayerRequest<gc_ls_player_ext_tutorial_set_req>({{prop::ext_tutorial, isCancel ? 1 : 2}}, Balances(*data)),
        [this, OnComplete = std::move(OnComplete)](const std::shared_ptr<gc_ls_player_ext_tutorial_set_ans>& ans) {
            const auto result = static_cast<int16_t>(ans->GetResult());
            DataStore* store = Data();
            // Failed is not used here, so errorResult stays silent and the caller learns of a
            // failure only from the result given to OnComplete. The store then keeps its
            // tutorialEx and cards.
            if (result == kSuccess && store != nullptr) {
                store->tutorialEx = AnswerValue(ans->GetAnswerInfo().get(), prop::ext_tutorial);
                Cards(*store, *ans, false);
            }
            OnComplete(result);
        });
}

// Loads the table GetCollectionCarList reads. OnComplete gets the result on success and on
// failure, and errorResult is not raised.
void GarageDataManager::RequestCollectionList(std::function<void(int32_t result)> OnComplete) {
    DataStore* data = Data();
    if (data == nullptr)
        return;
    Send<gc_ls_player_car_collection_req, gc_ls_player_car_collection_ans>(
        GarageRequests::CarCollection(Balances(*data)),
        [this, OnComplete = std::move(OnComplete)](const std::shared_ptr<gc_ls_player_car_collection_ans>& ans) {
            const auto result = static_cast<int16_t>(ans->GetResult());
            if (result == kSuccess) {
                // A successful answer without brand info still installs an empty collection in
                // place of the old one; a failed answer keeps the old one.
                auto collection = std::make_shared<CollectionTable>();
                if (ans->GetCarBrandCollectionInfo() != nullptr) {
                    for (const auto& [category, cars] : ans->GetCarBrandCollectionInfo()->GetCarBrandTable())
                        collection->Set(category, cars);
                }
                State().mCollectionDic = std::move(collection);
            }
            OnComplete(result);
        });
}

} // namespace Game
