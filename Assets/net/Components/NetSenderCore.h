// Assets/net/Components/NetSenderCore.h
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace Tovrel::Network {
class MemStream;
}

namespace Tovrel::Wave {
class IObjectBase;
class Link;
} // namespace Tovrel::Wave

namespace Game {

// What a request pair needs of its answer class.
struct AnswerKind {
    uint32_t typeId;
    std::shared_ptr<Tovrel::Wave::IObjectBase> (*create)();
    int16_t (*getResult)(const Tovrel::Wave::IObjectBase& ans);
    void (*setResult)(Tovrel::Wave::IObjectBase& ans, int16_t code);
};

// The untyped body of one request pair (NetSender): the request, the answer decoded into on the
// socket thread, and the caller's callback, which receives the answer on the main thread. The
// lobby sender holds it through the script values it passes on, so that it lives while a retry
// offer keeps them. Released, it drops its references: a record the callback kept stays filled.
class NetSenderCore : public std::enable_shared_from_this<NetSenderCore> {
public:
    using CallBack = std::function<void(const std::shared_ptr<Tovrel::Wave::IObjectBase>& ans)>;

    NetSenderCore(const AnswerKind& kind, std::shared_ptr<Tovrel::Wave::IObjectBase> req);

    const std::shared_ptr<Tovrel::Wave::IObjectBase>& GetReq() const { return req; }
    // Main thread. False, with an error logged and the callback never called, without a lobby sender.
    bool Send(CallBack onComplete);
    // Socket thread, inside the sender's claim of the request: unwraps and decodes the answer; what
    // cannot be unwrapped, inflated or decoded is an empty answer with the undecodable code.
    void OnReceive(const std::shared_ptr<Tovrel::Wave::Link>& link, Tovrel::Network::MemStream& stream);
    // Main thread: the final code into the answer, the callback, the release.
    void OnRequestCompleted(bool ret, int16_t code);
    void ReleaseSelf();

private:
    const AnswerKind& m_Kind;
    std::shared_ptr<Tovrel::Wave::IObjectBase> req;
    std::shared_ptr<Tovrel::Wave::IObjectBase> ans;
    CallBack callBack;
};

} // namespace Game
