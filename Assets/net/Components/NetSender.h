// Assets/net/Components/NetSender.h
#pragma once
#include "Assets/net/Components/NetSenderCore.h"

#include <functional>
#include <memory>
#include <utility>

namespace Game {

// One lobby request and its answer, for one pair of protocol classes: fill GetReq(), then Send with
// the callback that receives the decoded answer on the main thread. A pair serves one request; the
// callback may keep the answer or any record of it.
template <class reqT, class ansT>
class NetSender {
public:
    NetSender() : m_Core(std::make_shared<NetSenderCore>(kKind, reqT::New())) {}

    std::shared_ptr<reqT> GetReq() const { return std::static_pointer_cast<reqT>(m_Core->GetReq()); }
    bool Send(std::function<void(const std::shared_ptr<ansT>& ans)> callBack) {
        return m_Core->Send(
            [callBack = std::move(callBack)](const std::shared_ptr<Tovrel::Wave::IObjectBase>& ans) {
                callBack(std::static_pointer_cast<ansT>(ans));
            });
    }
    static uint32_t GetAnsTypeId() { return kKind.typeId; }

private:
    static inline const AnswerKind kKind{
        ansT::kMessageId,
        [] { return std::shared_ptr<Tovrel::Wave::IObjectBase>(ansT::New()); },
        [](const Tovrel::Wave::IObjectBase& ans) { return static_cast<const ansT&>(ans).GetResult(); },
        [](Tovrel::Wave::IObjectBase& ans, int16_t code) { static_cast<ansT&>(ans).SetResult(code); },
    };

    std::shared_ptr<NetSenderCore> m_Core;
};

} // namespace Game
