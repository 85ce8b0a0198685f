// Assets/net/Wave/Dispatcher.cpp
#include "Assets/net/Wave/Dispatcher.h"

#include "Assets/net/Network/TCP/LinkTrace.h"

namespace Tovrel::Wave {

using Lock = std::lock_guard<std::mutex>;

bool Dispatcher::Add(uint32_t id, DispatchFunction func) {
    bool duplicated = false;
    {
        Lock lock(m_Mutex);
        duplicated = functors_.erase(id) != 0;
        functors_.emplace(id, std::move(func));
    }
    if (duplicated)
        Network::TCP::LinkTrace::Error("[Dispatcher.Add] duplicated id {0}", id);
    return true;
}

void Dispatcher::Remove(uint32_t id) {
    Lock lock(m_Mutex);
    functors_.erase(id);
}

void Dispatcher::RemoveAll() {
    Lock lock(m_Mutex);
    functors_.clear();
}

bool Dispatcher::Dispatch(uint32_t id, const std::shared_ptr<Link>& link, Network::MemStream& stream,
                          bool reportMissing) {
    DispatchFunction handler;
    {
        Lock lock(m_Mutex);
        const auto found = functors_.find(id);
        if (found != functors_.end())
            handler = found->second;
    }
    if (!handler) {
        if (reportMissing)
            Network::TCP::LinkTrace::Error("[Dispatcher.Dispatch] Message dispatch failed id {0}", id);
        return false;
    }
    Network::TCP::LinkTrace::Info("[Dispatcher.Dispatch] Dispatched message {0}.", id);
    handler(link, stream);
    return true;
}

} // namespace Tovrel::Wave
