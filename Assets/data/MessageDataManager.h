// Assets/data/MessageDataManager.h
#pragma once
// The player's mailbox and its three requests: fetch it, read one message, read all. Reads apply
// the messages' rewards to the store. Answers reach the mailbox screen through four events rather
// than callbacks. Exchange messages (category 5) are kept apart from the others; the dictionaries
// hold the answer's own records. A plain manager, made on first access.
#include "Assets/data/DataStore.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/NativeBox.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class game_item_info;
class player_message_box_info;
} // namespace brask::protocol

namespace Game {

struct DataManager;

// A read's item table as a script value.
struct MessageItemInfo : NativeBoxOf<brask::protocol::game_item_info> {};

struct MessageBoxInfoResultSuccess : Delegate<void()> {};
struct MessageBoxReadResultSuccess : Delegate<void(MessageItemInfo*)> {};
struct MessageBoxReadAllResultSuccess : Delegate<void(MessageItemInfo*)> {};

using MessageDic = OrderedMap<int32_t, std::shared_ptr<brask::protocol::player_message_box_info>>;

struct MessageState {
    // Null until the first successful fetch; each fetch replaces both.
    std::shared_ptr<MessageDic> mMessageInfoDic;
    std::shared_ptr<MessageDic> mMessageExchangeInfoDic;
};

struct MessageDataManager : Singleton<MessageDataManager> {
    static constexpr int16_t kMessageCategory = 575;
    static constexpr int32_t kRewardMessage = 1;
    static constexpr int32_t kExchangeMessage = 5;

    DataManager* dataMan;
    MessageBoxInfoResultSuccess* messageBoxInfoResultSuccess;
    MessageBoxReadResultSuccess* messageBoxReadResultSuccess;
    MessageBoxReadAllResultSuccess* messageBoxReadAllResultSuccess;
    ErrorResult* errorResult;
    NativeHandle<MessageState> m_State;

    static MessageDataManager* get_instance() { return GetInstance(); }
    void Construct();
    void Finalize() { m_State.Release(); }

    const std::shared_ptr<MessageDic>& messageInfoDic() { return m_State.Get().mMessageInfoDic; }
    const std::shared_ptr<MessageDic>& messageExchangeInfoDic() { return m_State.Get().mMessageExchangeInfoDic; }

    void add_messageBoxInfoResultSuccess(MessageBoxInfoResultSuccess* value);
    void remove_messageBoxInfoResultSuccess(MessageBoxInfoResultSuccess* value);
    void add_messageBoxReadResultSuccess(MessageBoxReadResultSuccess* value);
    void remove_messageBoxReadResultSuccess(MessageBoxReadResultSuccess* value);
    void add_messageBoxReadAllResultSuccess(MessageBoxReadAllResultSuccess* value);
    void remove_messageBoxReadAllResultSuccess(MessageBoxReadAllResultSuccess* value);
    void add_errorResult(ErrorResult* value);
    void remove_errorResult(ErrorResult* value);

    void RequestMessageBox();
    // A read leaves its message in the dictionaries; the screen removes it when done.
    void RequestMessageRead(int32_t messageNo, bool isNormalBox);
    void RequestMessageReadAll();

    void RemoveMessage(int32_t messageNo);
    // Reward messages (category 1) among the ordinary ones; exchange messages are not counted.
    int32_t GetRewardMessageCount();

private:
    DataStore* Data();
    // Money, cars, the effect car of an exchange read, then cards.
    template <typename Answer>
    void ApplyRewards(const Answer& ans, bool exchangeRead);
};

} // namespace Game
