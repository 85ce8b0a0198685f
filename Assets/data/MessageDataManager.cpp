// Assets/data/MessageDataManager.cpp
#include "Assets/data/MessageDataManager.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/DataManager.h"
#include "Assets/kit/Delegate.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/account/gc_ls_player_message_box_all_read_ans.h"
#include "Assets/protocol/account/gc_ls_player_message_box_all_read_req.h"
#include "Assets/protocol/account/gc_ls_player_message_box_ans.h"
#include "Assets/protocol/account/gc_ls_player_message_box_read_ans.h"
#include "Assets/protocol/account/gc_ls_player_message_box_read_req.h"
#include "Assets/protocol/account/gc_ls_player_message_box_req.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_message_box_info.h"
#include "Assets/protocol/account/player_message_box_table_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/garage/player_car_table_info.h"
#include "Assets/protocol/garage/player_card_table_info.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

using namespace brask::protocol;

// Sends the mailbox requests and handles each answer in a fixed order, state first and event
// second, so that listeners run after the changes are made. A fetch sorts the messages into two
// new dictionaries, while both kinds of read go through one shared step that books the rewards in
// the store. Removing and counting work on the dictionaries of the last successful fetch and send
// nothing. The result handlers touch no state and only pass codes other than success to the error
// event.
constexpr int16_t kMessageNo = 571;
constexpr int16_t kGoogleAchieveNo = 15235;

MessageItemInfo* ItemsOf(const std::shared_ptr<game_item_info>& items) {
    return NewNativeBoxAs<MessageItemInfo>(items);
}

} // namespace

void MessageDataManager::Construct() {
    dataMan = DataManager::get_instance();
}

DataStore* MessageDataManager::Data() {
    // The manager may be made before the data manager exists, so a null pointer from Construct is
    // looked up again on each call. Callers must still expect null.
    if (dataMan == nullptr)
        dataMan = DataManager::get_instance();
    if (dataMan == nullptr)
        Tovrel::Logging::Log::Error("MessageDataManager: no data store has woken");
    return dataMan != nullptr ? &dataMan->Store() : nullptr;
}

void MessageDataManager::add_messageBoxInfoResultSuccess(MessageBoxInfoResultSuccess* value) {
    AddHandler(messageBoxInfoResultSuccess, value);
}
void MessageDataManager::remove_messageBoxInfoResultSuccess(MessageBoxInfoResultSuccess* value) {
    RemoveHandler(messageBoxInfoResultSuccess, value);
}
void MessageDataManager::add_messageBoxReadResultSuccess(MessageBoxReadResultSuccess* value) {
    AddHandler(messageBoxReadResultSuccess, value);
}
void MessageDataManager::remove_messageBoxReadResultSuccess(MessageBoxReadResultSuccess* value) {
    RemoveHandler(messageBoxReadResultSuccess, value);
}
void MessageDataManager::add_messageBoxReadAllResultSuccess(MessageBoxReadAllResultSuccess* value) {
    AddHandler(messageBoxReadAllResultSuccess, value);
}
void MessageDataManager::remove_messageBoxReadAllResultSuccess(MessageBoxReadAllResultSuccess* value) {
    RemoveHandler(messageBoxReadAllResultSuccess, value);
}
void MessageDataManager::add_errorResult(ErrorResult* value) { AddHandler(errorResult, value); }
void MessageDataManager::remove_errorResult(ErrorResult* value) { RemoveHandler(errorResult, value); }

void MessageDataManager::RequestMessageBox() {
    RequestClosure<gc_ls_player_message_box_req, gc_ls_player_message_box_ans>::SendPlayer(
        {},
        [this](const std::shared_ptr<gc_ls_player_message_box_ans>& ans) {
            auto ordinary = std::make_shared<MessageDic>();
            auto exchange = std::make_shared<MessageDic>();
            for (const auto& [messageNo, message] : ans->GetMessageBoxTable()->GetMsgTable()) {
                // A message of category 5 goes to the exchange dictionary; category 1, or any
                // other value, goes to the ordinary one. Each number therefore sits in just one of
                // the two.
                const bool isExchange = message->GetPropTable(kMessageCategory) == kExchangeMessage;
                (isExchange ? exchange : ordinary)->Set(messageNo, message);
            }
            // Both dictionaries are swapped in only after the whole table is sorted, so no reader
            // meets a half-filled one. Anyone still holding an old pointer keeps the old
            // dictionary alive.
            MessageState& state = m_State.Get();
            state.mMessageInfoDic = std::move(ordinary);
            state.mMessageExchangeInfoDic = std::move(exchange);
            InvokeIfSet(messageBoxInfoResultSuccess);
        },
        [this](int32_t result) {
            if (result != kResultSuccess)
                InvokeIfSet(errorResult, result);
        });
}

// Shared by the single read and the read of all messages, whose answers offer the same getters.
// The achievement goes out before the store is looked up, so it is sent even when there is no
// store; money, cars and cards are then skipped.
template <typename Answer>
void MessageDataManager::ApplyRewards(const Answer& ans, bool exchangeRead) {
    if (const int32_t achievement = ans.GetAnswerInfo()->GetPropTable(kGoogleAchieveNo); achievement >= 1)
        GoogleAchieveManager::SendAchievement(achievement);
    DataStore* store = Data();
    if (store == nullptr)
        return;
    store->UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
    store->UpdatePlayerCarInfoDic(ans.GetCarTableInfo()->GetCarTable());
    const auto& cards = ans.GetCardTableInfo()->GetCardTable();
    // The effect car takes the key of the first card entry. The count check must come first, since
    // an empty table has no first entry to read.
    if (exchangeRead && cards.Count() > 0)
        Orvex::GetModuleInterface<IGarageDataManager>().targetEffectCarNo(cards.begin()->first);
    store->UpdatePlayerCardInfoDic(cards);
}

void MessageDataManager::RequestMessageRead(int32_t messageNo, bool isNormalBox) {
    RequestClosure<gc_ls_player_message_box_read_req, gc_ls_player_message_box_read_ans>::SendPlayer(
        {{kMessageNo, messageNo}},
        [this, isNormalBox](const std::shared_ptr<gc_ls_player_message_box_read_ans>& ans) {
            // The flag is inverted here: a read from the normal box must not set the effect car,
            // and a read from the exchange box may.
            ApplyRewards(*ans, !isNormalBox);
            // Checked by hand instead of through InvokeIfSet because the item box is built as an
            // argument; without a listener no script object is made.
            if (messageBoxReadResultSuccess != nullptr)
                messageBoxReadResultSuccess->Invoke(ItemsOf(ans->GetItemTableInfo()));
        },
        [this](int32_t result) {
            if (result != kResultSuccess)
                InvokeIfSet(errorResult, result);
        });
}

void MessageDataManager::RequestMessageReadAll() {
    RequestClosure<gc_ls_player_message_box_all_read_req, gc_ls_player_message_box_all_read_ans>::SendPlayer(
        {},
        [this](const std::shared_ptr<gc_ls_player_message_box_all_read_ans>& ans) {
            ApplyRewards(*ans, false);
            if (messageBoxReadAllResultSuccess != nullptr)
                messageBoxReadAllResultSuccess->Invoke(ItemsOf(ans->GetItemTableInfo()));
        },
        [this](int32_t result) {
            if (result != kResultSuccess)
                InvokeIfSet(errorResult, result);
        });
}

void MessageDataManager::RemoveMessage(int32_t messageNo) {
    MessageState& state = m_State.Get();
    // Either pointer is null before the first fetch, hence the check below. The list copies the
    // pointers, not the dictionaries, so the removal is seen by every holder of the same
    // dictionary. A number found in neither changes nothing.
    for (const std::shared_ptr<MessageDic>& dic : {state.mMessageInfoDic, state.mMessageExchangeInfoDic}) {
        if (dic != nullptr && dic->Find(messageNo) != nullptr) {
            dic->Remove(messageNo);
            return;
        }
    }
}

int32_t MessageDataManager::GetRewardMessageCount() {
    const std::shared_ptr<MessageDic>& dic = m_State.Get().mMessageInfoDic;
    int32_t count = 0;
    if (dic != nullptr) {
        // The comparison adds 1 or 0, so categories 1, 2, 1 give a count of 2.
        for (const auto& [messageNo, message] : *dic)
            count += message->GetPropTable(kMessageCategory) == kRewardMessage;
    }
    return count;
}

} // namespace Game
