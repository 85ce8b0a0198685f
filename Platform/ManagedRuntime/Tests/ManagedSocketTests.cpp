// Platform/ManagedRuntime/Tests/ManagedSocketTests.cpp
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedSocket.h"
#include "Runtime/Testing/BlockedThread.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <pthread.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace Orvex {
namespace {

// Drives ManagedSocket against a real loopback listener owned by the test. Operations are started
// with a completion that fulfils a promise, and the test then waits on that promise for the error,
// the byte count and the thread that ran the completion. Buffers and promises are locals of the
// test, so they must outlive the operation that uses them. The later tests cover closing, polling
// and a signal that arrives in the middle of a poll.
class RuntimeEnvironment : public testing::Environment {
public:
    void SetUp() override { ManagedRuntime::Initialize("Socket test domain"); }
};
// Registered while globals are initialized, before the tests run; the test framework takes
// ownership of the object.
testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new RuntimeEnvironment);

// A blocking loopback listener on a port the kernel picks.
class Listener {
public:
    Listener() {
        m_Handle = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_Handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_Handle, 4);
        // The zeroed address asked for port 0, so the number in use is known only by reading the
        // bound name back.
        socklen_t length = sizeof address;
        ::getsockname(m_Handle, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
    }
    ~Listener() {
        // No peer exists if Accept never ran or ClosePeer already closed it.
        if (m_Peer >= 0)
            ::close(m_Peer);
        ::close(m_Handle);
    }
    uint16_t GetPort() const { return m_Port; }
    void Accept() { m_Peer = ::accept(m_Handle, nullptr, nullptr); }
    int GetPeer() const { return m_Peer; }
    void ClosePeer() {
        ::close(m_Peer);
        // Keeps the destructor from closing the same descriptor number twice.
        m_Peer = -1;
    }

private:
    int m_Handle = -1;
    int m_Peer = -1;
    uint16_t m_Port = 0;
};

struct Outcome {
    ManagedSocket::Error error;
    size_t count;
    std::thread::id thread;
};

// The completion holds the promise by reference, so the promise must live until it has run. It may
// run only once, as a second set_value throws.
ManagedSocket::Completion Into(std::promise<Outcome>& promise) {
    return [&promise](ManagedSocket::Error error, size_t count) {
        promise.set_value({error, count, std::this_thread::get_id()});
    };
}

Outcome Await(std::promise<Outcome>& promise) {
    // A promise gives out its future once, so each one can be awaited a single time.
    std::future<Outcome> future = promise.get_future();
    EXPECT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    return future.get();
}

std::shared_ptr<ManagedSocket> ConnectTo(Listener& listener) {
    std::shared_ptr<ManagedSocket> socket = ManagedSocket::CreateTcp();
    std::promise<Outcome> connected;
    EXPECT_TRUE(socket->BeginConnect("127.0.0.1", listener.GetPort(), Into(connected)));
    // The connect runs in the background, which lets this same thread go on to accept it.
    listener.Accept();
    EXPECT_EQ(Await(connected).error, ManagedSocket::kNone);
    return socket;
}

TEST(ManagedSocket, CompletesReceiveAndSendOffTheCallingThread) {
    Listener listener;
    std::shared_ptr<ManagedSocket> socket = ConnectTo(listener);
    EXPECT_EQ(socket->GetRemoteEndPoint().port, listener.GetPort());
    EXPECT_EQ(socket->GetLocalEndPoint().address, "127.0.0.1");

    const uint8_t out[3] = {1, 2, 3};
    std::promise<Outcome> sent;
    ASSERT_TRUE(socket->BeginSend(out, sizeof out, Into(sent)));
    const Outcome sendOutcome = Await(sent);
    EXPECT_EQ(sendOutcome.count, 3u);
    EXPECT_NE(sendOutcome.thread, std::this_thread::get_id());
    uint8_t arrived[3] = {};
    // A stream may deliver the three bytes in pieces; the flag makes the call wait for all of
    // them.
    ASSERT_EQ(::recv(listener.GetPeer(), arrived, sizeof arrived, MSG_WAITALL), 3);
    EXPECT_EQ(arrived[2], 3);

    uint8_t in[8] = {};
    std::promise<Outcome> received;
    ASSERT_TRUE(socket->BeginReceive(in, sizeof in, Into(received)));
    // Sent only after the receive has begun. The receive then completes with the 2 bytes that came
    // and doesn't wait to fill all 8.
    ASSERT_EQ(::send(listener.GetPeer(), "ab", 2, 0), 2);
    const Outcome receiveOutcome = Await(received);
    EXPECT_EQ(receiveOutcome.error, ManagedSocket::kNone);
    EXPECT_EQ(receiveOutcome.count, 2u);
    EXPECT_EQ(in[1], 'b');
}

TEST(ManagedSocket, RefusedConnectReportsRefusal) {
    uint16_t port = 0;
    {
        Listener closedSoon;
        // Only the number outlives the block: the listener closes at its end, leaving nothing to
        // accept on that port.
        port = closedSoon.GetPort();
    }
    std::shared_ptr<ManagedSocket> socket = ManagedSocket::CreateTcp();
    std::promise<Outcome> connected;
    ASSERT_TRUE(socket->BeginConnect("127.0.0.1", port, Into(connected)));
    EXPECT_EQ(Await(connected).error, ManagedSocket::kRefused);
    std::promise<Outcome> unused;
    // Text that is no address is turned down at the call itself, so nobody waits on this promise.
    EXPECT_FALSE(socket->BeginConnect("not an address", port, Into(unused)));
}

TEST(ManagedSocket, CloseAbortsThePendingReceiveAndRefusesNewOperations) {
    Listener listener;
    std::shared_ptr<ManagedSocket> socket = ConnectTo(listener);
    uint8_t in[4];
    std::promise<Outcome> received;
    ASSERT_TRUE(socket->BeginReceive(in, sizeof in, Into(received)));
    // The peer never sends anything, so only the close can end the receive.
    socket->Close();
    EXPECT_EQ(Await(received).error, ManagedSocket::kAborted);

    std::promise<Outcome> unused;
    EXPECT_FALSE(socket->BeginReceive(in, sizeof in, Into(unused)));
    EXPECT_FALSE(socket->BeginSend(in, sizeof in, Into(unused)));
    bool failed = false;
    // False alone could mean that no data came in time; the flag set to true tells a closed socket
    // from a quiet one.
    EXPECT_FALSE(socket->PollRead(1, failed));
    EXPECT_TRUE(failed);
    EXPECT_EQ(socket->Available(), -1);
}

TEST(ManagedSocket, PollAndAvailableTellDataFromThePeersClose) {
    Listener listener;
    std::shared_ptr<ManagedSocket> socket = ConnectTo(listener);
    // Starts as true to show that a poll without an error clears it.
    bool failed = true;
    EXPECT_FALSE(socket->PollRead(1, failed));
    EXPECT_FALSE(failed);

    ASSERT_EQ(::send(listener.GetPeer(), "x", 1, 0), 1);
    EXPECT_TRUE(socket->PollRead(1000000, failed));
    EXPECT_EQ(socket->Available(), 1);

    uint8_t in[4];
    std::promise<Outcome> drained;
    ASSERT_TRUE(socket->BeginReceive(in, sizeof in, Into(drained)));
    EXPECT_EQ(Await(drained).count, 1u);
    listener.ClosePeer();
    // The peer's close also makes the socket readable. Available tells the two cases apart: 1 with
    // a byte waiting, 0 at the end of the stream.
    EXPECT_TRUE(socket->PollRead(1000000, failed));
    EXPECT_EQ(socket->Available(), 0);

    std::promise<Outcome> closedByPeer;
    ASSERT_TRUE(socket->BeginReceive(in, sizeof in, Into(closedByPeer)));
    const Outcome outcome = Await(closedByPeer);
    EXPECT_EQ(outcome.error, ManagedSocket::kNone);
    // Zero bytes with no error is how a receive reports the end of the stream.
    EXPECT_EQ(outcome.count, 0u);
}

// Raised in the signal handler and read from the peer thread, hence atomic.
std::atomic<int> g_SignalsCaught{0};

// The peer waits for each step in turn: the poller in its wait, the signal handled, the poller back
// in its wait; only then does the data come.
TEST(ManagedSocket, ASignalDuringThePollNeitherFailsNorEndsIt) {
    struct sigaction action {};
    action.sa_handler = [](int) { ++g_SignalsCaught; };
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGUSR2, &action, &previous), 0) << "no SA_RESTART: the wait is interrupted";
    Listener listener;
    std::shared_ptr<ManagedSocket> socket = ConnectTo(listener);
    // The poller needs both names: the pthread handle to direct the signal at it, and the kernel's
    // thread ID to see which system call it is blocked in.
    const pthread_t poller = ::pthread_self();
    const pid_t pollerID = CurrentThreadID();
    g_SignalsCaught = 0;
    // Set once the poll has returned, so that a poll the signal ended lets the peer go.
    std::atomic<bool> returned{false};
    std::thread peer([&] {
        AwaitCondition([&] { return BlockedSystemCall(pollerID) == SYS_ppoll; });
        ::pthread_kill(poller, SIGUSR2);
        // Without this step, the next wait could be satisfied by the poll from before the signal.
        AwaitCondition([] { return g_SignalsCaught.load() == 1; });
        AwaitCondition([&] { return BlockedSystemCall(pollerID) == SYS_ppoll || returned.load(); });
        ::send(listener.GetPeer(), "x", 1, 0);
    });
    bool failed = true;
    // Far longer than the steps take; the data ends the wait.
    const bool readable = socket->PollRead(600000000, failed);
    // Must come before the join: if the poll ended early, the peer would still be waiting to see
    // it blocked again.
    returned = true;
    EXPECT_TRUE(readable) << "the data after the signal";
    EXPECT_FALSE(failed);
    EXPECT_EQ(g_SignalsCaught.load(), 1);
    // The peer uses the listener and this test's locals by reference, so it has to finish before
    // they go away.
    peer.join();
    ::sigaction(SIGUSR2, &previous, nullptr);
}

} // namespace
} // namespace Orvex
