// Assets/race/localmatch/LANDiscoverySocket.h
#pragma once
// The discovery's socket and what its completion thread hands to the main thread: the datagrams
// heard, in a locked queue of bounded length, and the discovery's state as the thread reads it.
#include "Platform/ManagedRuntime/ManagedUdpSocket.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Game {

struct HeardDatagram {
    std::string from;
    std::string payload;
};

struct LANDiscoverySocket {
    // Null while no session is open.
    std::shared_ptr<Orvex::ManagedUdpSocket> socket;
    // An enuState, written by the main thread.
    std::atomic<int32_t> state{0};
    std::mutex mutex;
    std::vector<HeardDatagram> queue;

    // Arms one receive whose completion queues the datagram and, while searching, arms the next.
    static void Arm(const std::shared_ptr<LANDiscoverySocket>& self);
    std::vector<HeardDatagram> TakeQueue();
    void ClearQueue();
};

} // namespace Game
