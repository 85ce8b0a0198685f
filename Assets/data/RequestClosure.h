// Assets/data/RequestClosure.h
#pragma once
// The one shape of every manager request: fill the request, send it through the lobby sender and
// return at once; on the main thread the answer's success is applied to the store first, then the
// caller's callback runs once with the result, success or not.
#include "Assets/data/PlayerDataManager.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/protocol/account/game_request_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/account/player_request_info.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace Game {

// The caller's callback: 1 for success, else the protocol's or the sender's failure code.
using ResultCallback = std::function<void(int32_t result)>;
using HeaderProperties = std::initializer_list<std::pair<int16_t, int32_t>>;

inline constexpr int16_t kCompressingKey = 5;
inline constexpr int32_t kResultSuccess = 1;

template <class reqT, class ansT>
class RequestClosure {
public:
    // Applies a successful answer; the answer's records may be kept, uncopied.
    using AnswerHandler = std::function<void(const std::shared_ptr<ansT>& ans)>;

    // Game-table form: the request's own header, compressing only.
    static void SendGameTable(AnswerHandler onSuccess, ResultCallback callback) {
        NetSender<reqT, ansT> sender;
        sender.GetReq()->GetRequestInfo()->SetPropTable(kCompressingKey, 1);
        Send(sender, std::move(onSuccess), std::move(callback));
    }
    // Player form: the money snapshot, a new header with the request's properties in order, then
    // compressing.
    static void SendPlayer(HeaderProperties properties, AnswerHandler onSuccess, ResultCallback callback) {
        NetSender<reqT, ansT> sender;
        const std::shared_ptr<reqT> req = sender.GetReq();
        req->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
        auto header = brask::protocol::player_request_info::New();
        for (const auto& [key, value] : properties)
            header->SetPropTable(key, value);
        req->SetRequestInfo(std::move(header));
        req->GetRequestInfo()->SetPropTable(kCompressingKey, 1);
        Send(sender, std::move(onSuccess), std::move(callback));
    }
    // Player form on the header the request already holds: its properties, the money snapshot where
    // asked, then compressing (the stage and cup requests).
    static void SendOnOwnHeader(HeaderProperties properties, bool money, AnswerHandler onSuccess,
                                ResultCallback callback) {
        NetSender<reqT, ansT> sender;
        FillOwnHeader(*sender.GetReq(), properties, money);
        Send(sender, std::move(onSuccess), std::move(callback));
    }
    // The same, for answers that change state or reach their caller whatever their result: the
    // handler takes every answer and calls the caller itself.
    static void SendOnOwnHeaderEveryResult(HeaderProperties properties, bool money, AnswerHandler onAnswer) {
        NetSender<reqT, ansT> sender;
        FillOwnHeader(*sender.GetReq(), properties, money);
        sender.Send(std::move(onAnswer));
    }
    // An answer's result as the callers receive it.
    static int32_t ResultOf(const ansT& ans) { return static_cast<int16_t>(ans.GetResult()); }

private:
    static void FillOwnHeader(reqT& req, HeaderProperties properties, bool money) {
        for (const auto& [key, value] : properties)
            req.GetRequestInfo()->SetPropTable(key, value);
        if constexpr (requires { req.SetMoneyInfo(PlayerDataManager::MoneySnapshot()); }) {
            if (money)
                req.SetMoneyInfo(PlayerDataManager::MoneySnapshot());
        }
        req.GetRequestInfo()->SetPropTable(kCompressingKey, 1);
    }
    static void Send(NetSender<reqT, ansT>& sender, AnswerHandler onSuccess, ResultCallback callback) {
        sender.Send([onSuccess = std::move(onSuccess), callback = std::move(callback)](
                        const std::shared_ptr<ansT>& ans) {
            const int32_t result = ResultOf(*ans);
            if (result == kResultSuccess && onSuccess)
                onSuccess(ans);
            callback(result);
        });
    }
};

} // namespace Game
