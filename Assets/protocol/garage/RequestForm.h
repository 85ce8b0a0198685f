// Assets/protocol/garage/RequestForm.h
#pragma once
// The one way every family fills a request: the operation's header keys in the order the server
// reads them, then compressing = 1 last; a player request also a fresh money record.
#include "Assets/protocol/garage/GarageRequests.h"
#include "Assets/protocol/vocabulary/prop.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace brask::protocol {

using RequestKeys = std::vector<std::pair<int16_t, int32_t>>;

template <typename R>
std::shared_ptr<R> GameRequest(const RequestKeys& keys) {
    auto request = R::New();
    for (const auto& [key, value] : keys)
        request->GetRequestInfo()->SetPropTable(key, value);
    request->GetRequestInfo()->SetPropTable(prop::compressing, 1);
    return request;
}

template <typename R>
std::shared_ptr<R> PlayerRequest(const RequestKeys& keys, const PlayerBalances& balances) {
    auto request = GameRequest<R>(keys);
    request->SetMoneyInfo(GarageRequests::MoneyRecord(balances));
    return request;
}

} // namespace brask::protocol
