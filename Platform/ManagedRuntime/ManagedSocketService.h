// Platform/ManagedRuntime/ManagedSocketService.h
#pragma once
// The class library's socket completion threads over one Asio context, shared by its stream and
// datagram sockets; the only header that includes Asio, and only their sources include it.
#include "Platform/ManagedRuntime/ManagedSocket.h"

#include <asio.hpp>

#include <optional>
#include <thread>
#include <vector>

namespace Orvex {

// The threads stop at the runtime's clean-up, while the engine's memory still takes back what
// they free, and start again at the next socket made; the context lives as long as the process,
// since sockets made on it may outlive a clean-up.
class ManagedSocketService {
public:
    ~ManagedSocketService() { Stop(); }
    // Starts the threads when they are not running.
    asio::io_context& GetContext();
    void Stop();

private:
    void Start();
    void Run();

    asio::io_context m_Context;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_Work;
    std::vector<std::thread> m_Threads;
};

ManagedSocketService& GetManagedSocketService();

// What the sockets' users are told of an operation's outcome; the peer's close is no error.
inline ManagedSocket::Error ToManagedSocketError(const std::error_code& code) {
    if (!code || code == asio::error::eof)
        return ManagedSocket::kNone;
    if (code == asio::error::operation_aborted)
        return ManagedSocket::kAborted;
    if (code == asio::error::connection_refused)
        return ManagedSocket::kRefused;
    return ManagedSocket::kFailed;
}

} // namespace Orvex
