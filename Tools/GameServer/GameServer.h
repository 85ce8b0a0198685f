// Tools/GameServer/GameServer.h
#pragma once
#include "Tools/GameServer/PeerFrame.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {

// The local game-server peer: listeners on 127.0.0.1 at ports the kernel picks, each with its own
// link key and script. It records every frame it receives and answers as its script says, with
// real frames, sums and cipher; delays, silence, closes, split and coalesced writes are writes of
// the script. Runs in-process on its own threads until stopped.
class GameServer {
public:
    struct Write {
        std::vector<uint8_t> bytes;
        int delayMs = 0;
        bool closeAfter = false;
    };
    struct Script {
        // Sent to each client as it connects.
        std::vector<Write> onAccept;
        // The answers to one received frame; none means silence.
        std::function<std::vector<Write>(const PeerFrame& frame)> onFrame;
    };

    using Answerer = std::function<std::vector<Write>(const PeerFrame& frame)>;
    // Put round every listener's answers by the program that keeps what they confirm: it may answer in
    // the script's place, or act before the writes go out, and hears when they are out.
    struct Around {
        std::function<std::vector<Write>(const PeerFrame& frame, const Answerer& answer)> answer;
        std::function<void(const PeerFrame& frame)> answered;
    };

    GameServer() = default;
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // The port, or 0 when no listener could be opened.
    uint16_t Listen(std::optional<PeerFrame::Key> key, Script script);
    // The listeners opened from now on take these ports in turn, so that a peer started again is
    // found where its clients knew it; then the kernel picks.
    void ReservePorts(std::vector<uint16_t> ports);
    // Set before the first listener opens.
    void SetAround(Around around) { m_Around = std::move(around); }
    // Frames received on the listener's connections, in arrival order.
    std::vector<PeerFrame> GetReceived(uint16_t port);
    bool WaitForReceived(uint16_t port, size_t count, int timeoutMs);
    int GetAcceptCount(uint16_t port);
    // The listener's connections in order: "open" as one is accepted, "close" as one ends.
    std::vector<std::string> GetLinkEvents(uint16_t port);
    void Stop();

private:
    struct Listener {
        uint16_t port = 0;
        int handle = -1;
        std::optional<PeerFrame::Key> key;
        Script script;
        std::vector<PeerFrame> received;
        int accepted = 0;
        std::vector<std::string> linkEvents;
    };

    void AcceptLoop(Listener& listener);
    void Serve(Listener& listener, int connection);
    void Exchange(Listener& listener, int connection);
    // False when the connection is to close.
    bool Perform(int connection, const std::vector<Write>& writes);
    void Record(Listener& listener, const PeerFrame& frame);
    Listener* Find(uint16_t port);

    std::mutex m_Mutex;
    std::condition_variable m_Received;
    bool m_Stopping = false;
    std::list<Listener> m_Listeners;
    std::vector<uint16_t> m_ReservedPorts;
    Around m_Around;
    std::vector<int> m_Connections;
    std::vector<std::thread> m_Threads;
};

} // namespace Orvex
