#include "Assets/race/localmatch/LANDiscoverySocket.h"

#include "Assets/race/localmatch/LANBroadcastService.h"

namespace Game {

void LANDiscoverySocket::Arm(const std::shared_ptr<LANDiscoverySocket>& self) {
    std::shared_ptr<Orvex::ManagedUdpSocket> socket;
    {
        std::lock_guard<std::mutex> lock(self->mutex);
        socket = self->socket;
    }
    if (socket == nullptr)
        return;
    // The completion keeps the state alive past the component's release, and leaves it alone once
    // the socket is closed or the discovery stopped.
    socket->BeginReceive([self](Orvex::ManagedSocket::Error error, const uint8_t* data, size_t count,
                                const Orvex::ManagedSocket::EndPoint& from) {
        if (error != Orvex::ManagedSocket::kNone || self->state.load() == int32_t(enuState::NotActive))
            return;
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            if (self->queue.size() < LANBroadcastService::kMaxReceivedMessages)
                self->queue.push_back({from.address, std::string(reinterpret_cast<const char*>(data), count)});
        }
        // An announcing device does not keep listening.
        if (self->state.load() == int32_t(enuState::Searching))
            Arm(self);
    });
}

std::vector<HeardDatagram> LANDiscoverySocket::TakeQueue() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<HeardDatagram> taken;
    taken.swap(queue);
    return taken;
}

void LANDiscoverySocket::ClearQueue() {
    std::lock_guard<std::mutex> lock(mutex);
    queue.clear();
}

} // namespace Game
