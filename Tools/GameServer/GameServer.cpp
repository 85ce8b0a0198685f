// Tools/GameServer/GameServer.cpp
#include "Tools/GameServer/GameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace Orvex {

using Lock = std::unique_lock<std::mutex>;

// The threads use this object's members, so they must be joined before the members go.
GameServer::~GameServer() {
    Stop();
}

// Returns the bound port, or 0 when any socket call fails. A reserved port is used up even if
// binding to it fails; with none reserved the port stays 0, the system picks a free one, and
// getsockname reads it back.
uint16_t GameServer::Listen(std::optional<PeerFrame::Key> key, Script script) {
    const int handle = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    {
        Lock lock(m_Mutex);
        if (!m_ReservedPorts.empty()) {
            address.sin_port = htons(m_ReservedPorts.front());
            m_ReservedPorts.erase(m_ReservedPorts.begin());
        }
    }
    // A killed peer's connections linger on its ports; its successor binds them all the same.
    const int reuse = 1;
    if (handle >= 0)
        ::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    socklen_t length = sizeof address;
    if (handle < 0 || ::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(handle, 8) != 0 || ::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (handle >= 0)
            ::close(handle);
        return 0;
    }
    Lock lock(m_Mutex);
    // The accept and connection threads keep a reference to this element, so m_Listeners must not
    // move its elements as it grows.
    Listener& listener = m_Listeners.emplace_back();
    listener.port = ntohs(address.sin_port);
    listener.handle = handle;
    listener.key = key;
    listener.script = std::move(script);
    m_Threads.emplace_back([this, &listener] { AcceptLoop(listener); });
    return listener.port;
}

void GameServer::ReservePorts(std::vector<uint16_t> ports) {
    Lock lock(m_Mutex);
    m_ReservedPorts = std::move(ports);
}

void GameServer::AcceptLoop(Listener& listener) {
    for (;;) {
        const int connection = ::accept(listener.handle, nullptr, nullptr);
        Lock lock(m_Mutex);
        // Stop sets the flag under the same lock. A connection is therefore either listed in time
        // for Stop to shut it down, or closed here without being served.
        if (connection < 0 || m_Stopping) {
            if (connection >= 0)
                ::close(connection);
            return;
        }
        ++listener.accepted;
        listener.linkEvents.emplace_back("open");
        m_Connections.push_back(connection);
        m_Threads.emplace_back([this, &listener, connection] { Serve(listener, connection); });
    }
}

// The close is recorded before the peer can see it, so a reconnect's open always comes after it.
void GameServer::Serve(Listener& listener, int connection) {
    // However the exchange ends, the handle is only shut down here. It stays in m_Connections
    // until Stop closes it, so its number can't be reused while Stop may still act on it.
    Exchange(listener, connection);
    {
        Lock lock(m_Mutex);
        listener.linkEvents.emplace_back("close");
    }
    ::shutdown(connection, SHUT_RDWR);
}

void GameServer::Exchange(Listener& listener, int connection) {
    if (!Perform(connection, listener.script.onAccept))
        return;
    std::vector<uint8_t> pending;
    uint8_t chunk[4096];
    for (;;) {
        const ssize_t count = ::recv(connection, chunk, sizeof chunk, 0);
        if (count <= 0)
            break;
        pending.insert(pending.end(), chunk, chunk + count);
        PeerFrame frame;
        long taken = 0;
        // A positive result is the number of bytes the frame took, 0 waits for more input and a
        // negative one ends the connection. If one recv brings a frame and a half, the first is
        // handled and the half stays in pending for the next recv.
        while ((taken = PeerFrame::Cut(pending, listener.key, frame)) > 0) {
            pending.erase(pending.begin(), pending.begin() + taken);
            // Recorded before the reply is sent, so a client that has its answer can count on the
            // frame being in GetReceived.
            Record(listener, frame);
            if (!listener.script.onFrame)
                continue;
            // When set, m_Around.answer gets the frame and the script's handler and supplies the
            // writes itself. m_Around.answered runs only if all of them went out and none closed
            // the connection.
            const bool around = static_cast<bool>(m_Around.answer);
            if (!Perform(connection, around ? m_Around.answer(frame, listener.script.onFrame) : listener.script.onFrame(frame)))
                return;
            if (around)
                m_Around.answered(frame);
        }
        if (taken < 0)
            break;
    }
}

// False means the connection is finished, whether a send failed or a write asked to close; later
// writes are then dropped.
bool GameServer::Perform(int connection, const std::vector<Write>& writes) {
    for (const Write& write : writes) {
        if (write.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(write.delayMs));
        size_t sent = 0;
        while (sent < write.bytes.size()) {
            // send may take only part of the bytes: if 4 of 10 go out, the next call starts at
            // offset 4. MSG_NOSIGNAL turns a closed connection into an error return instead of a
            // SIGPIPE that would end the process.
            const ssize_t count = ::send(connection, write.bytes.data() + sent, write.bytes.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                return false;
            sent += static_cast<size_t>(count);
        }
        if (write.closeAfter)
            return false;
    }
    return true;
}

void GameServer::Record(Listener& listener, const PeerFrame& frame) {
    Lock lock(m_Mutex);
    listener.received.push_back(frame);
    m_Received.notify_all();
}

// Call with m_Mutex held, and use the pointer only while holding it, since Stop clears the list.
GameServer::Listener* GameServer::Find(uint16_t port) {
    for (Listener& listener : m_Listeners)
        if (listener.port == port)
            return &listener;
    return nullptr;
}

std::vector<PeerFrame> GameServer::GetReceived(uint16_t port) {
    Lock lock(m_Mutex);
    const Listener* listener = Find(port);
    return listener != nullptr ? listener->received : std::vector<PeerFrame>();
}

bool GameServer::WaitForReceived(uint16_t port, size_t count, int timeoutMs) {
    Lock lock(m_Mutex);
    // Frames received before the call count too, so it may return at once. A port with no listener
    // waits out the timeout and gives false.
    return m_Received.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        const Listener* listener = Find(port);
        return listener != nullptr && listener->received.size() >= count;
    });
}

int GameServer::GetAcceptCount(uint16_t port) {
    Lock lock(m_Mutex);
    const Listener* listener = Find(port);
    return listener != nullptr ? listener->accepted : 0;
}

std::vector<std::string> GameServer::GetLinkEvents(uint16_t port) {
    Lock lock(m_Mutex);
    const Listener* listener = Find(port);
    return listener != nullptr ? listener->linkEvents : std::vector<std::string>();
}

// Shutting the sockets down wakes threads blocked in accept or recv; the handles are closed only
// after every thread is joined. A second call finds the lists empty and does nothing more.
void GameServer::Stop() {
    std::vector<std::thread> threads;
    {
        Lock lock(m_Mutex);
        m_Stopping = true;
        for (const Listener& listener : m_Listeners)
            ::shutdown(listener.handle, SHUT_RDWR);
        for (int connection : m_Connections)
            ::shutdown(connection, SHUT_RDWR);
    }
    // Accept loops add connection threads until they see the stop, so join until none are left.
    for (;;) {
        {
            Lock lock(m_Mutex);
            // The threads are moved out and joined without the lock, because Serve needs it to
            // record its close before it can end.
            threads.swap(m_Threads);
            for (int connection : m_Connections)
                ::shutdown(connection, SHUT_RDWR);
        }
        if (threads.empty())
            break;
        for (std::thread& thread : threads)
            thread.join();
        threads.clear();
    }
    Lock lock(m_Mutex);
    for (const Listener& listener : m_Listeners)
        ::close(listener.handle);
    for (int connection : m_Connections)
        ::close(connection);
    m_Listeners.clear();
    m_Connections.clear();
}

} // namespace Orvex
