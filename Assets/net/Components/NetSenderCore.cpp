// Assets/net/Components/NetSenderCore.cpp
#include "Assets/net/Components/NetSenderCore.h"

#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/LobbySenderExchange.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Assets/net/Components/NetSenderValues.h"
#include "Assets/net/Components/WrappedAnswer.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Wave/IObjectBase.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <cxxabi.h>

namespace Game {
namespace {

// The pair's completion keeps it: the pair lives while the sender or a retry offer holds the
// completion, and goes with its finalizer.
OnComplete* NewCompletion(std::shared_ptr<NetSenderCore> core) {
    return MakeDelegate<OnComplete>(std::move(core), [](NetSenderCore& pair, bool ret, int16_t code) {
        pair.OnRequestCompleted(ret, code);
    });
}

// True when the whole answer came out of the wrapper.
bool Decode(Tovrel::Network::MemStream& stream, Tovrel::Wave::IObjectBase& ans) {
    try {
        return DecodeWrappedAnswer(stream, ans);
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        // A stream that refused a read or an inflate that failed: as undecodable as a damaged
        // answer, and reported at once rather than left to the time-out.
        return false;
    }
}

} // namespace

NetSenderCore::NetSenderCore(const AnswerKind& kind, std::shared_ptr<Tovrel::Wave::IObjectBase> request)
    : m_Kind(kind), req(std::move(request)), ans(kind.create()) {}

bool NetSenderCore::Send(CallBack onComplete) {
    LobbySender* sender = LobbySender::GetInstance();
    if (sender == nullptr || req == nullptr) {
        Tovrel::Logging::Log::Error("[NetSender] no lobby sender to send the request");
        return false;
    }
    callBack = std::move(onComplete);
    const std::shared_ptr<NetSenderCore> held = shared_from_this();
    auto* func = Tovrel::Wave::DispatchFunctionHandle::New(
        [held](const std::shared_ptr<Tovrel::Wave::Link>& link, Tovrel::Network::MemStream& stream) {
            held->OnReceive(link, stream);
        });
    sender->Send(Tovrel::Wave::RecordHandle::New(req), m_Kind.typeId, func, NewCompletion(held));
    return true;
}

void NetSenderCore::OnReceive(const std::shared_ptr<Tovrel::Wave::Link>&,
                              Tovrel::Network::MemStream& stream) {
    if (ans == nullptr || !Decode(stream, *ans)) {
        ans = m_Kind.create();
        m_Kind.setResult(*ans, LobbySenderExchange::kRequestUndecodable);
    }
    if (LobbySender* sender = LobbySender::GetInstance())
        sender->OnReceived(m_Kind.typeId, m_Kind.getResult(*ans));
}

void NetSenderCore::OnRequestCompleted(bool, int16_t code) {
    const std::shared_ptr<NetSenderCore> keep = shared_from_this();
    if (ans == nullptr)
        return;
    m_Kind.setResult(*ans, code);
    if (callBack)
        callBack(ans);
    ReleaseSelf();
}

void NetSenderCore::ReleaseSelf() {
    req.reset();
    ans.reset();
    callBack = nullptr;
    Orvex::ManagedHeap::Collect();
}

} // namespace Game
