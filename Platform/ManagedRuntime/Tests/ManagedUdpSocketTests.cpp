// Platform/ManagedRuntime/Tests/ManagedUdpSocketTests.cpp
// Datagram sockets on loopback addresses of their own, picked from a range of this process and
// moved on when a bind fails: datagrams between two sockets, the broadcast group standing for the
// limited broadcast address, and every address off loopback refused.
#include "Platform/ManagedRuntime/ManagedUdpSocket.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Both sockets of a test use this one port, so only their addresses tell them apart.
constexpr uint16_t kPort = 25001;

// What one receive callback reported, copied so that the test can read it after the callback has
// returned.
struct Heard {
    ManagedSocket::Error error;
    std::string text;
    std::string from;
};

// Loopback addresses 127.61.<pid>.n, n counting up across the tests.
std::string NextAddress() {
    static int next = 1;
    return "127.61." + std::to_string(::getpid() % 250) + "." + std::to_string(next++ % 250 + 1);
}

// Tries up to 16 fresh addresses and leaves the last one tried in the argument, which is the
// socket's own address on success. Null when none could be bound.
std::shared_ptr<ManagedUdpSocket> OpenOwn(std::string& address) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        address = NextAddress();
        if (std::shared_ptr<ManagedUdpSocket> socket = ManagedUdpSocket::Open(address, kPort))
            return socket;
    }
    return nullptr;
}

bool Send(ManagedUdpSocket& socket, const std::string& text, const std::string& to) {
    return socket.SendTo(reinterpret_cast<const uint8_t*>(text.data()), text.size(), to, kPort);
}

std::future<Heard> Receive(ManagedUdpSocket& socket) {
    // The callback shares ownership of the promise, which therefore outlives this function for as
    // long as the receive is pending.
    auto promise = std::make_shared<std::promise<Heard>>();
    std::future<Heard> heard = promise->get_future();
    EXPECT_TRUE(socket.BeginReceive([promise](ManagedSocket::Error error, const uint8_t* data, size_t count,
                                              const ManagedSocket::EndPoint& from) {
        // The text is built from the byte count, as a datagram carries no terminator.
        promise->set_value({error, std::string(reinterpret_cast<const char*>(data), count), from.address});
    }));
    return heard;
}

// Takes the result out of the future, so each future can be awaited only once. A wait longer than
// five seconds is recorded as a failure.
Heard Await(std::future<Heard>& heard) {
    EXPECT_EQ(heard.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    return heard.get();
}

class ManagedUdpSocketTest : public testing::Test {
protected:
    void SetUp() override {
        m_Sender = OpenOwn(m_SenderAddress);
        m_Receiver = OpenOwn(m_ReceiverAddress);
        // A fatal failure here keeps the test body from running, so the tests can dereference both
        // sockets unchecked.
        ASSERT_TRUE(m_Sender && m_Receiver);
    }
    // The broadcast group is static and would carry over into the next test, which may count on
    // having none.
    void TearDown() override { ManagedUdpSocket::SetBroadcastGroup({}); }

    std::string m_SenderAddress, m_ReceiverAddress;
    std::shared_ptr<ManagedUdpSocket> m_Sender, m_Receiver;
};

TEST_F(ManagedUdpSocketTest, ADatagramArrivesWithItsSendersAddress) {
    std::future<Heard> heard = Receive(*m_Receiver);
    ASSERT_TRUE(Send(*m_Sender, "wanttobeaserver", m_ReceiverAddress));
    const Heard got = Await(heard);
    EXPECT_EQ(got.error, ManagedSocket::kNone);
    EXPECT_EQ(got.text, "wanttobeaserver");
    EXPECT_EQ(got.from, m_SenderAddress);
    EXPECT_EQ(m_Receiver->GetLocalEndPoint().address, m_ReceiverAddress);
}

// A direct datagram sent after the broadcast is the first to arrive when the broadcast reached no one.
TEST_F(ManagedUdpSocketTest, ABroadcastReachesTheGroupAndNoOneWithoutOne) {
    // No group is set at this point, so the broadcast below succeeds as a send yet reaches no
    // socket.
    m_Sender->SetBroadcast(true);
    std::future<Heard> first = Receive(*m_Receiver);
    EXPECT_TRUE(Send(*m_Sender, "iamaserver", "255.255.255.255"));
    ASSERT_TRUE(Send(*m_Sender, "direct", m_ReceiverAddress));
    EXPECT_EQ(Await(first).text, "direct");

    ManagedUdpSocket::SetBroadcastGroup({m_ReceiverAddress, "10.0.0.5"});
    // The address off loopback was dropped from the group without affecting the other one.
    EXPECT_EQ(ManagedUdpSocket::GetBroadcastGroup(), std::vector<std::string>{m_ReceiverAddress});
    std::future<Heard> second = Receive(*m_Receiver);
    EXPECT_TRUE(Send(*m_Sender, "iamaserver", "255.255.255.255"));
    const Heard got = Await(second);
    EXPECT_EQ(got.text, "iamaserver");
    EXPECT_EQ(got.from, m_SenderAddress);

    // The group is still set here, so the refusal comes from the socket's own broadcast flag.
    m_Sender->SetBroadcast(false);
    EXPECT_FALSE(Send(*m_Sender, "iamaserver", "255.255.255.255"));
}

TEST_F(ManagedUdpSocketTest, AddressesOffLoopbackAreRefused) {
    EXPECT_EQ(ManagedUdpSocket::Open("10.0.0.5", kPort), nullptr);
    // The wildcard address would bind every interface, not just loopback, so it is refused as
    // well.
    EXPECT_EQ(ManagedUdpSocket::Open("0.0.0.0", kPort), nullptr);
    EXPECT_FALSE(Send(*m_Sender, "wanttobeaserver", "10.0.0.5"));
    EXPECT_FALSE(Send(*m_Sender, "wanttobeaserver", "not an address"));
    for (const char* address : {"127.0.0.1", "127.255.0.9"})
        EXPECT_TRUE(ManagedUdpSocket::IsLoopback(address)) << address;
    for (const char* address : {"128.0.0.1", "126.1.1.1", "", "127.0.0"})
        EXPECT_FALSE(ManagedUdpSocket::IsLoopback(address)) << address;
}

TEST_F(ManagedUdpSocketTest, ClosingEndsThePendingReceiveAndRefusesMore) {
    std::future<Heard> heard = Receive(*m_Receiver);
    // One receive may be pending at a time: the second is refused, and its callback must not run.
    EXPECT_FALSE(m_Receiver->BeginReceive([](ManagedSocket::Error, const uint8_t*, size_t,
                                             const ManagedSocket::EndPoint&) { ADD_FAILURE(); }));
    m_Receiver->Close();
    // Closing completes the pending receive with an error instead of dropping its callback, so
    // whoever waits for it is released.
    EXPECT_EQ(Await(heard).error, ManagedSocket::kAborted);
    EXPECT_FALSE(Send(*m_Receiver, "x", m_SenderAddress));
    EXPECT_FALSE(m_Receiver->BeginReceive([](ManagedSocket::Error, const uint8_t*, size_t,
                                             const ManagedSocket::EndPoint&) { ADD_FAILURE(); }));
}

} // namespace
} // namespace Orvex
