// Assets/net/Wave/Dispatcher.h
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Tovrel::Network {
class MemStream;
}

namespace Tovrel::Wave {

class Link;

// A handler of one message id: the link that received the frame and a stream over its body.
using DispatchFunction = std::function<void(const std::shared_ptr<Link>& link, Network::MemStream& stream)>;

// The handlers by message id. Registrations on the main thread and removals on closing threads
// meet lookups on receive threads, so the table has a lock; a handler runs outside it, since it
// may register or remove handlers itself.
class Dispatcher {
public:
    // A second registration of an id replaces the first, with an error trace.
    bool Add(uint32_t id, DispatchFunction func);
    void Remove(uint32_t id);
    void RemoveAll();
    // True when a handler ran; a missing handler writes an error line when reportMissing is set.
    bool Dispatch(uint32_t id, const std::shared_ptr<Link>& link, Network::MemStream& stream, bool reportMissing);

private:
    std::mutex m_Mutex;
    std::unordered_map<uint32_t, DispatchFunction> functors_;
};

} // namespace Tovrel::Wave
