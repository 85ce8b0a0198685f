// Assets/net/Components/Tests/LoopbackPort.cpp
#include "Assets/net/Components/Tests/LoopbackPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace Orvex {
namespace {

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Reads back the port the kernel chose when the socket was bound to port 0, converted to host
// order.
uint16_t BoundPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

} // namespace

LoopbackPort::LoopbackPort(bool saturated) : m_Fd(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address = Loopback(0);
    // Binding comes before BoundPort, since an unbound socket has no port to report.
    EXPECT_EQ(bind(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    m_Port = BoundPort(m_Fd);
    if (saturated)
        Saturate();
}

LoopbackPort::~LoopbackPort() {
    for (int filler : m_Fillers)
        close(filler);
    close(m_Fd);
}

void LoopbackPort::Saturate() {
    listen(m_Fd, 0);
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Non-blocking, so connect returns at once and poll bounds the wait; a blocking connect
        // would hang on the full queue.
        const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        m_Fillers.push_back(filler);
        sockaddr_in address = Loopback(m_Port);
        connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        pollfd waiting{filler, POLLOUT, 0};
        // Zero means 200 ms passed with neither a connection nor an error, so the queue is full. A
        // filler that connects takes up a place, and the loop tries another.
        if (poll(&waiting, 1, 200) == 0)
            return;
    }
    ADD_FAILURE() << "the listener's queue never filled";
}

} // namespace Orvex
