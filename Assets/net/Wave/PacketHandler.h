// Assets/net/Wave/PacketHandler.h
#pragma once
#include "Assets/net/Wave/Dispatcher.h"
#include "Assets/net/Wave/Link.h"
#include "Assets/net/Wave/UnknownIdLog.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tovrel::Wave {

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
    // A keyed frame's body: checks the sum as received, deciphers in place and checks the plain
    // sum; false, with the checksum error line, when either disagrees.
    static bool OpenBody(const Link::Key& key, uint32_t id, uint32_t crc1, uint32_t crc2, std::vector<uint8_t>& body);

private:
    Dispatcher dispatcher_;
    UnknownIdLog unknownIds_;
};

} // namespace Tovrel::Wave
