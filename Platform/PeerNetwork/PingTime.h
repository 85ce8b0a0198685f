// Platform/PeerNetwork/PingTime.h
#pragma once
// One ICMP echo to an IPv4 address, shared by whoever asked for it and the worker thread that
// sends it: the time until the reply in milliseconds (-1 unknown or failed), whether the ping has
// finished, under one lock, and freed when the last holder releases it.
#include "Runtime/Core/Threads/Mutex.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Orvex {

class PingTime {
public:
    static constexpr size_t kEchoRequestSize = 64;

    // Held once by the caller; Retain for every other holder.
    static PingTime* Create(const std::string& address);
    void Retain();
    // Frees the record with the last reference.
    void Release();

    std::string GetIP();
    int32_t GetTime();
    bool IsDone();

    // The thread routine: sends one echo request with a receive time-out of one second and stores
    // the time; releases the worker's reference when it ends.
    static void* PingWorker(void* job);

private:
    explicit PingTime(const std::string& address) : m_Address(address) {}
    // Stores the time, marks the ping done and drops the worker's reference.
    void Finish(int32_t time);

    Mutex m_Lock;
    int32_t m_Time = -1;
    bool m_Done = false;
    int32_t m_References = 1;
    std::string m_Address;
};

// The Internet checksum (one's complement of the one's-complement sum of 16-bit words).
uint16_t ICMPChecksum(const uint8_t* bytes, size_t length);
// Type 8, code 0, identifier and sequence 0, 55 bytes of 'X' and a final 0, with its checksum.
void BuildEchoRequest(uint8_t (&request)[PingTime::kEchoRequestSize]);

} // namespace Orvex
