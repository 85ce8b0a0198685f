// A loopback round trip of one small record through the Connector component (framed, sent on its
// link, echoed, parsed and dispatched on a socket thread) against a blocking socket that writes
// and reads the same frame bytes; both against the same blocking-socket echo.
#include "Assets/net/Components/Benchmarks/BenchmarkEngine.h"
#include "Assets/net/Components/Connector.h"
#include "Assets/net/Components/Tests/ConnectorScene.h"
#include "Assets/net/Tests/FixedRecord.h"
#include "Assets/net/Tests/LinkTestData.h"
#include "Assets/net/Wave/Link.h"
#include "Tools/GameServer/PeerFrame.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// The port is given in host order and swapped here. Port 0, as the listener passes it, asks the
// system for a free one.
sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Accepts one connection and writes back whatever it reads until the peer closes.
class BlockingEcho {
public:
    // The socket is bound, listening and asked for its chosen port before the thread starts.
    // Port() is therefore valid once the constructor returns, and a client can connect even if
    // Serve has not yet reached accept.
    BlockingEcho() : m_Listener(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address = Loopback(0);
        bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_Listener, 1);
        socklen_t length = sizeof(address);
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }
    ~BlockingEcho() {
        // On Linux the shutdown wakes a Serve still blocked in accept, so the join can return.
        // Once a client was accepted, Serve ends only when that client closes, so the client must
        // be closed before this destructor runs.
        shutdown(m_Listener, SHUT_RDWR);
        close(m_Listener);
        m_Thread.join();
    }
    uint16_t Port() const { return m_Port; }

private:
    void Serve() {
        const int connection = accept(m_Listener, nullptr, nullptr);
        if (connection < 0)
            return;
        const int on = 1;
        // Without this, Nagle's algorithm could hold back a small write and the benchmark would
        // time that delay. The client side sets it for the same reason.
        setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        uint8_t buffer[4096];
        // Zero from read means the peer closed and a negative value means an error; both end the
        // loop.
        for (ssize_t got; (got = read(connection, buffer, sizeof(buffer))) > 0;) {
            if (write(connection, buffer, static_cast<size_t>(got)) != got)
                break;
        }
        close(connection);
    }

    int m_Listener;
    uint16_t m_Port = 0;
    std::thread m_Thread;
};

// The baseline: the frame is built once, outside the timed loop, so only the write and the reads
// are measured.
void BlockingSocketRoundTrip(benchmark::State& state) {
    BlockingEcho echo;
    const std::vector<uint8_t> frame =
        PeerFrame::Build(std::nullopt, Tovrel::Tests::kRequestId, Tovrel::Tests::kRequestEncoding);
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    sockaddr_in address = Loopback(echo.Port());
    connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    std::vector<uint8_t> back(frame.size());
    for (auto _ : state) {
        write(client, frame.data(), frame.size());
        // TCP keeps no message boundaries and may return the frame in pieces. Reading goes on
        // until as many bytes are back as were sent.
        for (size_t got = 0; got < back.size();)
            got += static_cast<size_t>(read(client, back.data() + got, back.size() - got));
    }
    // Closing gives Serve its end of stream, without which the join in the echo's destructor would
    // wait forever.
    close(client);
}
// The time is mostly spent waiting for another thread, so the wall clock is measured instead of
// this thread's CPU time.
BENCHMARK(BlockingSocketRoundTrip)->UseRealTime();

void ConnectorRoundTrip(benchmark::State& state) {
    StartEngineOnce();
    // Declared before the scene so that it is destroyed after it, when the scene's connection is
    // already closed.
    BlockingEcho echo;
    ConnectorScene scene;
    scene.StartConnect(echo.Port(), 1000);
    scene.RunUntilReported();
    if (scene.GetReported().code != 1) {
        state.SkipWithError("the connector did not connect");
        return;
    }
    std::mutex mutex;
    std::condition_variable answered;
    uint64_t answers = 0;
    // The echo returns the frame unchanged, so the answer carries the request's own id and the
    // handler is registered under that id.
    scene.Component().AddDispatcher(Tovrel::Tests::kRequestId,
                                    [&](const std::shared_ptr<Tovrel::Wave::Link>&, Tovrel::Network::MemStream&) {
                                        std::lock_guard<std::mutex> lock(mutex);
                                        ++answers;
                                        answered.notify_one();
                                    });
    const Tovrel::Tests::FixedRecord request(Tovrel::Tests::kRequestId, Tovrel::Tests::kRequestEncoding);
    const std::shared_ptr<Tovrel::Wave::Link> link = scene.Component().GetLink();
    uint64_t sent = 0;
    for (auto _ : state) {
        link->Send(&request);
        ++sent;
        std::unique_lock<std::mutex> lock(mutex);
        // Comparing the counts covers both a spurious wake-up and an answer that came before the
        // wait began: in the third pass sent is 3, and the wait ends as soon as answers is 3.
        answered.wait(lock, [&] { return answers == sent; });
    }
    // The handler refers to the mutex, condition and counter, which are destroyed before the
    // scene. Close removes the handler while they still exist.
    scene.Component().Close();
}
BENCHMARK(ConnectorRoundTrip)->UseRealTime();

} // namespace
} // namespace Orvex
