// The discovery on loopback addresses of its own: a device of the test's kit scene, under the
// stepped clock, against a bare datagram socket standing for the other device at the address the
// device's broadcast group names. Time is counted in frames of the stepped clock, never waited for.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/race/localmatch/LANBroadcastService.h"
#include "Assets/race/localmatch/LANDiscoverySocket.h"
#include "Assets/race/localmatch/LocalMatchScripts.h"
#include "Assets/race/localmatch/Tests/DeviceNetwork.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedUdpSocket.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <limits>
#include <mutex>
#include <thread>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

class ScriptsEnvironment : public testing::Environment {
public:
    void SetUp() override { RegisterLocalMatchScripts(); }
};

[[maybe_unused]] testing::Environment* const g_Scene =
    testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
[[maybe_unused]] testing::Environment* const g_Scripts = testing::AddGlobalTestEnvironment(new ScriptsEnvironment);

constexpr uint16_t kPort = LANBroadcastService::kDiscoveryPort;

struct Datagram {
    std::string from;
    std::string text;
};

// A bare, non-blocking datagram socket: the other device, or a sender of odd datagrams.
class BarePeer {
public:
    BarePeer() = default;
    ~BarePeer() { Close(); }
    void Close() {
        if (m_Handle >= 0)
            ::close(m_Handle);
        m_Handle = -1;
    }
    BarePeer(const BarePeer&) = delete;
    BarePeer& operator=(const BarePeer&) = delete;

    bool Bind(const std::string& address, uint16_t port) {
        Close();
        m_Handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        const sockaddr_in at = AddressOf(address, port);
        m_Address = address;
        return ::bind(m_Handle, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
    }
    void SendTo(const std::string& text, const std::string& address) const {
        const sockaddr_in to = AddressOf(address, kPort);
        ::sendto(m_Handle, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    // Every datagram waiting.
    std::vector<Datagram> Drain() const {
        std::vector<Datagram> heard;
        char buffer[256];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        for (ssize_t count; (count = ::recvfrom(m_Handle, buffer, sizeof buffer, 0,
                                                reinterpret_cast<sockaddr*>(&from), &length)) >= 0;
             length = sizeof from) {
            char text[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
            heard.push_back({text, std::string(buffer, size_t(count))});
        }
        return heard;
    }
    const std::string& Address() const { return m_Address; }

private:
    static sockaddr_in AddressOf(const std::string& address, uint16_t port) {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(port);
        ::inet_pton(AF_INET, address.c_str(), &at.sin_addr);
        return at;
    }

    int m_Handle = -1;
    std::string m_Address;
};

// What the two callbacks were told.
struct Outcome {
    int joins = 0;
    int starts = 0;
    std::string joined;
};

class DiscoveryTest : public testing::Test {
protected:
    // The device and its peer at addresses of this test's range, 127.62.<pid>.n, moving on while a
    // bind fails; or at the addresses given.
    void SetUpDevices(const std::string& device = "", const std::string& peer = "") {
        for (int n = 1; n < 250 && m_Device.empty(); n += 2) {
            const std::string range = "127.62." + std::to_string(::getpid() % 250) + ".";
            const std::string deviceAddress = device.empty() ? range + std::to_string(n) : device;
            BarePeer probe;
            if (probe.Bind(deviceAddress, kPort) &&
                m_Peer.Bind(peer.empty() ? range + std::to_string(n + 1) : peer, kPort))
                m_Device = deviceAddress;
        }
        ASSERT_FALSE(m_Device.empty());
        Orvex::ManagedUdpSocket::SetBroadcastGroup({m_Peer.Address()});
        m_Network = std::make_unique<DeviceNetwork>(m_Device);
        m_Scene.emplace(kLocalMatchAssemblyName, "");
        m_Service = reinterpret_cast<LANBroadcastService*>(m_Scene->AddObject("NetService", {"LANBroadcastService"}));
        m_Scene->RunFrame();
    }
    void TearDown() override {
        m_Scene.reset();
        m_Network.reset();
        Orvex::ManagedUdpSocket::SetBroadcastGroup({});
    }

    void StartSearch() {
        Outcome* outcome = &m_Outcome;
        m_Service->StartSearchBroadCasting(MakeDelegate<delJoinServer>([outcome](Orvex::ManagedString* ip) {
                                               ++outcome->joins;
                                               outcome->joined = Orvex::ManagedStringToUTF8(ip);
                                           }),
                                           MakeDelegate<delStartServer>([outcome] { ++outcome->starts; }));
    }
    // Frames until the condition holds, at most the count; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            if (done())
                return true;
            m_Scene->RunFrame();
        }
        return done();
    }
    std::string Message() const { return OrvexEngine::ToUTF8(m_Service->strMessage); }
    const ReceivedMessages& Received() const { return m_Service->lstReceivedMessages.Get(); }
    // Polls, a millisecond apart, until the completion thread has queued that many datagrams.
    bool AwaitQueued(size_t count) {
        LANDiscoverySocket& session = m_Service->objUDPClient.Get();
        for (int poll = 0; poll < 5000; ++poll) {
            {
                std::lock_guard<std::mutex> lock(session.mutex);
                if (session.queue.size() >= count)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // A datagram reaches the device's socket and its completion thread queues it; the next frame
    // takes it.
    void Deliver(const BarePeer& from, const std::string& text) {
        from.SendTo(text, m_Device);
        EXPECT_TRUE(AwaitQueued(1));
        m_Scene->RunFrame();
    }

    std::string m_Device;
    BarePeer m_Peer;
    std::unique_ptr<DeviceNetwork> m_Network;
    std::optional<KitScene> m_Scene;
    LANBroadcastService* m_Service = nullptr;
    Outcome m_Outcome;
};

TEST_F(DiscoveryTest, TheFirstDatagramLeavesOneIntervalAfterTheSocketOpensThenOneASecond) {
    SetUpDevices();
    const float opened = OrvexEngine::Time::time();
    StartSearch();
    std::vector<float> sent;
    float before = opened;
    std::vector<float> frameBefore;
    for (int frame = 0; frame < 170; ++frame) {
        m_Scene->RunFrame();
        const float now = OrvexEngine::Time::time();
        for (const Datagram& heard : m_Peer.Drain()) {
            EXPECT_EQ(heard.text, "wanttobeaserver");
            EXPECT_EQ(heard.from, m_Device);
            sent.push_back(now);
            frameBefore.push_back(before);
        }
        before = now;
    }
    ASSERT_EQ(sent.size(), 3u);
    float last = opened;
    for (size_t at = 0; at < sent.size(); ++at) {
        EXPECT_GT(sent[at], last + 1.0f) << at;
        EXPECT_LE(frameBefore[at], last + 1.0f) << at;
        last = sent[at];
    }
}

TEST_F(DiscoveryTest, ADeviceHearingNoOneElectsItselfOnceTheSearchTimeIsOver) {
    SetUpDevices();
    StartSearch();
    const float started = OrvexEngine::Time::time();
    float before = started;
    while (m_Outcome.starts == 0 && OrvexEngine::Time::time() < started + 6.0f) {
        before = OrvexEngine::Time::time();
        m_Scene->RunFrame();
    }
    EXPECT_EQ(m_Outcome.starts, 1);
    EXPECT_GT(OrvexEngine::Time::time(), started + 5.0f);
    EXPECT_LE(before, started + 5.0f);
    EXPECT_EQ(Message(), "We will start server.");
    EXPECT_EQ(m_Service->currentState, int32_t(enuState::NotActive));
    m_Scene->RunFrames(60);
    EXPECT_EQ(m_Outcome.starts, 1);
    EXPECT_EQ(m_Outcome.joins, 0);
}

TEST_F(DiscoveryTest, AReadyServerHeardIsJoinedAndLaterDatagramsAreNotCollected) {
    SetUpDevices();
    StartSearch();
    Deliver(m_Peer, "iamaserver");
    EXPECT_EQ(m_Outcome.joins, 1);
    EXPECT_EQ(m_Outcome.joined, m_Peer.Address());
    EXPECT_EQ(Message(), "We will join");
    m_Peer.SendTo("iamaserver", m_Device);
    m_Scene->RunFrames(10);
    EXPECT_EQ(Received().size(), 1u);
    EXPECT_EQ(m_Outcome.joins, 1);
}

TEST_F(DiscoveryTest, OwnAndEmptyDatagramsAreNotCollectedAndOnlyTheExactReadyTextIsReady) {
    SetUpDevices();
    m_Service->setLocalIP(Orvex::ManagedStringFromUTF8(m_Device.c_str()));
    StartSearch();
    BarePeer own;
    ASSERT_TRUE(own.Bind(m_Device, 0));
    own.SendTo("iamaserver", m_Device);
    m_Peer.SendTo("", m_Device);
    m_Peer.SendTo("iamaserver ", m_Device);
    ASSERT_TRUE(AwaitQueued(3));
    m_Scene->RunFrame();
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0].strIP, m_Peer.Address());
    EXPECT_FALSE(Received()[0].bIsReady);
    EXPECT_EQ(Received()[0].fTime, -1.0f);
    EXPECT_EQ(m_Outcome.joins, 0);
}

TEST_F(DiscoveryTest, AtMostSixtyFourDatagramsAreKeptBetweenClears) {
    SetUpDevices();
    StartSearch();
    for (int count = 0; count < 100; ++count)
        m_Peer.SendTo("wanttobeaserver", m_Device);
    ASSERT_TRUE(AwaitQueued(LANBroadcastService::kMaxReceivedMessages));
    m_Scene->RunFrame();
    for (int count = 0; count < 10; ++count)
        m_Peer.SendTo("wanttobeaserver", m_Device);
    ASSERT_TRUE(AwaitQueued(10));
    m_Scene->RunFrame();
    EXPECT_EQ(Received().size(), LANBroadcastService::kMaxReceivedMessages);
}

// Each device hears the other's search; the one of the lower octets starts the server, the other waits.
TEST_F(DiscoveryTest, OfTwoAddressesWithTheSameDigitsExactlyOneStartsTheServer) {
    struct Case {
        const char* device;
        const char* peer;
        bool starts;
    };
    for (const Case c : {Case{"127.0.1.23", "127.0.12.3", true}, Case{"127.0.12.3", "127.0.1.23", false}}) {
        SetUpDevices(c.device, c.peer);
        ASSERT_EQ(m_Device, c.device);
        StartSearch();
        Deliver(m_Peer, "wanttobeaserver");
        const float started = OrvexEngine::Time::time();
        RunUntil([&] { return OrvexEngine::Time::time() > started + 5.1f; }, 400);
        EXPECT_EQ(m_Outcome.starts, c.starts ? 1 : 0) << c.device;
        EXPECT_EQ(Message(), c.starts ? "We will start server." : "Found server. Waiting for server to get ready...")
            << c.device;
        EXPECT_EQ(m_Service->currentState, int32_t(c.starts ? enuState::NotActive : enuState::Searching));
        TearDown();
        m_Peer.Close();
        m_Device.clear();
        m_Outcome = {};
    }
}

TEST_F(DiscoveryTest, StoppingSaysWhatStoppedAndLeavesTheTextWhenNothingDid) {
    SetUpDevices();
    StartSearch();
    m_Service->StopBroadCasting();
    EXPECT_EQ(Message(), "Search stopped.");
    m_Service->StartAnnounceBroadCasting();
    EXPECT_EQ(Message(), "Announcing we are a server...");
    m_Service->StopBroadCasting();
    EXPECT_EQ(Message(), "Announcements stopped.");
    m_Service->strMessage = Orvex::ManagedStringFromUTF8("We will join");
    m_Service->StopBroadCasting();
    EXPECT_EQ(Message(), "We will join");
    EXPECT_EQ(m_Service->currentState, int32_t(enuState::NotActive));
}

TEST(DiscoveryScore, DeletesTheDotsAndReadsTheDigits) {
    struct Case {
        const char* address;
        int64_t score;
    };
    for (const Case c : {Case{"10.0.0.25", 100025}, Case{"127.0.0.1", 127001}, Case{"192.168.0.7", 19216807},
                         Case{"", std::numeric_limits<int64_t>::max()},
                         Case{"10.0.x.1", std::numeric_limits<int64_t>::max()}})
        EXPECT_EQ(LANBroadcastService::ScoreOfIP(c.address), c.score) << c.address;
    EXPECT_TRUE(LANBroadcastService::WinsElection("127.0.0.1", "127.0.0.2"));
    EXPECT_FALSE(LANBroadcastService::WinsElection("127.0.0.2", "127.0.0.1"));
    EXPECT_TRUE(LANBroadcastService::WinsElection("127.0.1.23", "127.0.12.3"));
    EXPECT_FALSE(LANBroadcastService::WinsElection("127.0.12.3", "127.0.1.23"));
    EXPECT_FALSE(LANBroadcastService::WinsElection("127.0.0.1", "127.0.0.1"));
}

} // namespace
} // namespace Game
