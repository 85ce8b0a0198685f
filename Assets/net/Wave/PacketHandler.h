// Assets/net/Wave/PacketHandler.h
#pragma once
#include "Assets/net/Wave/Dispatcher.h"
#include "Assets/net/Wave/UnknownIdLog.h"

#include <memory>

namespace Tovrel::Wave {

class Link;

// The receive pass of a link: cuts every complete frame from its read stream, checks and
// deciphers it on a keyed link and hands it to the handler of its id, one frame at a time.
class PacketHandler {
public:
    bool AddDispatcher(uint32_t key, DispatchFunction func) { return dispatcher_.Add(key, std::move(func)); }
    void RemoveDispatcher(uint32_t key) { dispatcher_.Remove(key); }
    void RemoveDispatcherAll() { dispatcher_.RemoveAll(); }

    // Runs inside the TCP link's received event, under its lock. A stream that cannot be cut any
    // further (another version, a backlog past the limit, a length below the header) closes the
    // link with an error line naming the cause; a frame whose sums disagree is dropped and the
    // next one taken.
    void ProcessReceiveStream(const std::shared_ptr<Link>& link);

private:
    Dispatcher dispatcher_;
    UnknownIdLog unknownIds_;
};

} // namespace Tovrel::Wave
