/*
 * Checks the address lookup and the echo ping against the machine's real network stack, so the
 * expectations hold whatever interfaces it has. The address tests compare the two lookups with
 * each other instead of with fixed addresses. The ping tests take the request bytes and checksum
 * apart first, then run a whole job, once on a worker thread and once directly.
 */
#include "Platform/PeerNetwork/LocalAddress.h"
#include "Platform/PeerNetwork/PingTime.h"

#include "Runtime/Core/Threads/Thread.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace Orvex {
namespace {

TEST(LocalAddress, InterfaceAddressesLeaveOutTheLoopbackAndStopAtTen) {
    char slots[kMaxInterfaceAddresses][kInterfaceAddressSlot];
    // The filler makes an unused slot that was not cleared show up as text below.
    std::memset(slots, 'z', sizeof(slots));
    const int count = GetInterfaceAddresses(slots);
    ASSERT_GE(count, 0);
    ASSERT_LE(count, kMaxInterfaceAddresses);
    for (int i = 0; i < kMaxInterfaceAddresses; ++i) {
        // The bounded length keeps the read inside the slot even if no terminator was written.
        const std::string text(slots[i], strnlen(slots[i], kInterfaceAddressSlot));
        EXPECT_NE(text, "127.0.0.1");
        // Kept slots hold dotted text, the rest are cleared.
        EXPECT_EQ(text.empty(), i >= count) << i;
    }
}

TEST(LocalAddress, TheLocalAddressIsTheOneAProbeWouldLeaveFrom) {
    EXPECT_EQ(GetLocalIP("127.0.0.1"), "127.0.0.1");
    // No route to the probe: the first interface address, else the unspecified one.
    char slots[kMaxInterfaceAddresses][kInterfaceAddressSlot];
    const std::string expected = GetInterfaceAddresses(slots) > 0 ? slots[0] : "0.0.0.0";
    EXPECT_EQ(GetLocalIP("not an address"), expected);
}

TEST(PingTime, TheEchoRequestIsSixtyFourBytesWithItsChecksum) {
    uint8_t request[PingTime::kEchoRequestSize];
    BuildEchoRequest(request);
    EXPECT_EQ(request[0], 8);
    EXPECT_EQ(request[1], 0);
    // With bytes 4 to 7 zero and 'X' in bytes 8 to 62, the sixteen-bit words add up to 0x9B148,
    // which folds to 0xB151; its complement is 0x4EAE.
    EXPECT_EQ(request[2], 0x4E);
    EXPECT_EQ(request[3], 0xAE);
    EXPECT_EQ(request[8], 'X');
    EXPECT_EQ(request[62], 'X');
    EXPECT_EQ(request[63], 0);
    // A message with its own checksum in place sums to zero.
    EXPECT_EQ(ICMPChecksum(request, sizeof(request)), 0);
    const uint8_t odd[] = {0x01, 0x02, 0x03};
    // An odd last byte counts as the high half of a word: 0x0102 + 0x0300 = 0x0402, whose
    // complement is 0xFBFD.
    EXPECT_EQ(ICMPChecksum(odd, sizeof(odd)), 0xFBFD);
}

TEST(PingTime, PingingTheLoopbackFinishesWithATime) {
    // The probe tells a system that denies such sockets, where the test is skipped, from other
    // failures, where it fails.
    const int probe = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (probe < 0 && errno == EACCES)
        GTEST_SKIP() << "ICMP datagram sockets need this process's group in net.ipv4.ping_group_range";
    ASSERT_GE(probe, 0) << std::strerror(errno);
    close(probe);
    PingTime* ping = PingTime::Create("127.0.0.1");
    // This reference is held until the results have been read, after the worker has finished with
    // the job.
    ping->Retain();
    Thread worker;
    worker.Run(&PingTime::PingWorker, ping);
    worker.WaitForExit(false);
    EXPECT_TRUE(ping->IsDone());
    EXPECT_GE(ping->GetTime(), 0);
    ping->Release();
}

TEST(PingTime, AJobWithoutAnAddressEndsNotDone) {
    PingTime* ping = PingTime::Create("");
    ping->Retain();
    PingTime::PingWorker(ping);
    EXPECT_FALSE(ping->IsDone());
    EXPECT_EQ(ping->GetTime(), -1);
    ping->Release();
}

} // namespace
} // namespace Orvex
