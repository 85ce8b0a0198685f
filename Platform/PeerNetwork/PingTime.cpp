// Platform/PeerNetwork/PingTime.cpp
#include "Platform/PeerNetwork/PingTime.h"

#include "Platform/PeerNetwork/PeerClock.h"
#include "Runtime/Core/Utilities/Log.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace Orvex {

PingTime* PingTime::Create(const std::string& address) {
    return new PingTime(address);
}

// A holder takes its reference before handing the pointer on. The record starts with one
// reference, the creator's, so a worker needs one more before its thread starts.
void PingTime::Retain() {
    MutexLock lock(m_Lock);
    ++m_References;
}

// The count drops and is compared with zero under one lock, so of two holders releasing at once
// exactly one sees zero.
void PingTime::Release() {
    bool last = false;
    {
        MutexLock lock(m_Lock);
        last = --m_References == 0;
    }
    // Deleting waits until the guard's scope has ended, because the mutex is a member and must not
    // be unlocked after it is destroyed.
    if (last)
        delete this;
}

std::string PingTime::GetIP() {
    MutexLock lock(m_Lock);
    return m_Address;
}

int32_t PingTime::GetTime() {
    MutexLock lock(m_Lock);
    return m_Time;
}

bool PingTime::IsDone() {
    MutexLock lock(m_Lock);
    return m_Done;
}

void PingTime::Finish(int32_t time) {
    {
        MutexLock lock(m_Lock);
        m_Time = time;
        m_Done = true;
    }
    // Release takes the same lock and may delete the record, so the guard is gone by now and
    // nothing may touch the ping afterwards.
    Release();
}

uint16_t ICMPChecksum(const uint8_t* bytes, size_t length) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += static_cast<uint32_t>(bytes[i]) << 8 | bytes[i + 1];
    // An odd last byte counts as the high half of a word whose low half is zero.
    if (length % 2 != 0)
        sum += static_cast<uint32_t>(bytes[length - 1]) << 8;
    // Folding the carry can produce another carry, hence a loop: 0x1FFFF becomes 0x10000, then 1.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

void BuildEchoRequest(uint8_t (&request)[PingTime::kEchoRequestSize]) {
    std::memset(request, 0, sizeof(request));
    request[0] = 8;
    std::memset(request + 8, 'X', 55);
    // The sum is taken while the checksum field is still zero. For this fixed content the folded
    // sum is 0xB151, so the checksum is 0x4EAE and goes out as 0x4E, 0xAE.
    const uint16_t checksum = ICMPChecksum(request, sizeof(request));
    request[2] = static_cast<uint8_t>(checksum >> 8);
    request[3] = static_cast<uint8_t>(checksum);
}

namespace {

struct ClosingSocket {
    int fd;
    ~ClosingSocket() {
        if (close(fd) != 0)
            perror("Ping: Error closing socket");
    }
};

// Answers whether the ping finished; time stays -1 unless the reply came.
bool EchoOnce(const sockaddr_in& target, int32_t& time) {
    // A datagram socket: the system fills in the identifier and needs no raw-socket right.
    const int sock = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (sock < 0) {
        perror("Ping: Error creating socket");
        return false;
    }
    // Declared only once the descriptor is valid; from here every return closes it.
    const ClosingSocket closing{sock};
    const timeval timeout{1, 0};
    if (setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0) {
        perror("Ping: Error setting socket options");
        return false;
    }
    // On a datagram socket this sends nothing; it fixes the destination, so send and recv need no
    // address.
    if (connect(sock, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0) {
        perror("Ping: Error during connect");
        return false;
    }
    uint8_t request[PingTime::kEchoRequestSize];
    BuildEchoRequest(request);
    const uint64_t start = GetPeerTimeMs();
    if (send(sock, request, sizeof(request), 0) != static_cast<ssize_t>(sizeof(request))) {
        perror("Ping: Error sending ICMP packet");
        return false;
    }
    uint8_t reply[PingTime::kEchoRequestSize];
    const ssize_t received = recv(sock, reply, sizeof(reply), 0);
    if (received < 0) {
        perror("Ping: Error receiving ICMP packet response. Possibly a timeout.");
        // A receive error, the time-out included, counts as finished with the time left at -1.
        return true;
    }
    if (received == 0) {
        printf("Ping: Nothing to receive\n");
        return false;
    }
    time = static_cast<int32_t>(GetPeerTimeMs() - start);
    return true;
}

} // namespace

// Expects a reference already taken for it, and drops that reference exactly once on each path,
// through Finish or Release.
void* PingTime::PingWorker(void* job) {
    auto* ping = static_cast<PingTime*>(job);
    {
        MutexLock lock(ping->m_Lock);
        ping->m_Time = -1;
        ping->m_Done = false;
    }
    // GetIP locks for itself, so the block above has to end first.
    const std::string address = ping->GetIP();
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (address.empty() || inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) {
        ReportLogMessage("No IP present in PingTime structure.", 0, "", 0, kLogError, 0, 0);
        ping->Release();
        return nullptr;
    }
    int32_t time = -1;
    if (EchoOnce(target, time))
        ping->Finish(time);
    else
        ping->Release();
    return nullptr;
}

} // namespace Orvex
