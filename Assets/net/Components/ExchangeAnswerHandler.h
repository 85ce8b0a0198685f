// Assets/net/Components/ExchangeAnswerHandler.h
#pragma once
// The dispatch function a connector registers for the wrapped answer of its exchange: it runs on the
// socket thread, writes only while the exchange's ticket is still open, and releases pendingReq last.
#include "Assets/net/Components/ConnectorEvents.h"
#include "Assets/net/Wave/Link.h"
#include "Assets/protocol/account/gc_compressed_ans.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Game {

template <class Exchange, class Kind>
Tovrel::Wave::DispatchFunction MakeExchangeAnswerHandler(std::shared_ptr<Exchange> exchange,
                                                         std::weak_ptr<Tovrel::Wave::ConnectorEvents> events,
                                                         uint32_t ticket, Kind kind) {
    return [exchange = std::move(exchange), events = std::move(events), ticket,
            kind](const std::shared_ptr<Tovrel::Wave::Link>&, Tovrel::Network::MemStream& stream) {
        if (!exchange->Claim(ticket))
            return;
        exchange->Take(kind, stream);
        if (const auto owner = events.lock())
            owner->GetPacketHandler().RemoveDispatcher(brask::protocol::gc_compressed_ans::kMessageId);
        exchange->Release();
    };
}

} // namespace Game
