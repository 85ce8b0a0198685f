// Platform/ManagedRuntime/ManagedSocketService.h
#pragma once
// The class library's socket completion threads over one Asio context, shared by its stream and
// datagram sockets; only their sources include Asio itself.
#include "Platform/ManagedRuntime/ManagedSocket.h"

#include <system_error>

namespace asio {
class io_context;
}

namespace Orvex {

// The context of the completion threads, which start here when they are not running. They stop
// at the runtime's clean-up, while the engine's memory still takes back what they free, and start
// again at the next socket made; the context lives as long as the process, since sockets made on
// it may outlive a clean-up.
asio::io_context& GetManagedSocketContext();

// What the sockets' users are told of an operation's outcome; the peer's close is no error.
ManagedSocket::Error ToManagedSocketError(const std::error_code& code);

} // namespace Orvex
