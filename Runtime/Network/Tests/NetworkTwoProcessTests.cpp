// A server and a client in two processes on two loopback addresses of the test's own choosing:
// the test starts this program again in the client's role, and the two speak only over the kit.
#include "Runtime/Network/NetworkManager.h"

#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/Tests/NetworkTestPeers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace Orvex {
namespace {

constexpr int kMatchPort = 25137;
constexpr const char* kRoleVariable = "ORVEX_NET_TEST_ROLE";
constexpr const char* kServerVariable = "ORVEX_NET_TEST_SERVER";
constexpr const char* kClientVariable = "ORVEX_NET_TEST_CLIENT";
constexpr const char* kReportVariable = "ORVEX_NET_TEST_REPORT";
// Polls of a millisecond each: a loaded machine slows the processes' start, never fails the test.
constexpr int kProcessPollLimit = 60000;

void Nap() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void Append(const std::string& path, const std::string& line) {
    std::ofstream(path, std::ios::app) << line << std::endl;
}

// Two addresses of 127/8 from the process ID, so that test runs side by side do not meet.
std::string LoopbackAddress(int salt) {
    const int pid = static_cast<int>(getpid());
    return "127." + std::to_string(1 + (pid + salt) % 250) + "." + std::to_string(1 + pid / 250 % 250) + "." +
           std::to_string(3 + salt * 20);
}

using NetworkTwoProcessTest = NetworkTest;

// The client's side, run only when the server's test starts this program in that role.
TEST_F(NetworkTwoProcessTest, ClientRole) {
    const char* role = std::getenv(kRoleVariable);
    if (role == nullptr || std::string(role) != "client")
        GTEST_SKIP() << "runs as the client of TwoProcessesMeetOnTheMatchPort";
    const std::string report = std::getenv(kReportVariable);
    NetworkManager& client = MakeManager();
    NetworkSettings settings;
    settings.bindAddress = std::getenv(kClientVariable);
    client.SetSettings(settings);
    ASSERT_EQ(client.ConnectToSingleIP(std::getenv(kServerVariable), kMatchPort, 0, ""), kNetworkNoError);
    for (int poll = 0; poll < kProcessPollLimit && client.GetRole() != kNetworkClient; ++poll, Nap())
        client.PerFrameUpdate();
    ASSERT_EQ(client.GetRole(), kNetworkClient);
    Append(report, "joined player " + std::to_string(client.GetOwnPlayer()) + " ip " + client.GetLocalIP() +
                       " server " + client.PlayerIPText(0));
    for (int poll = 0; poll < kProcessPollLimit && client.GetRole() == kNetworkClient; ++poll, Nap())
        client.PerFrameUpdate();
    for (const HeardMessage& message : m_Broadcaster.heard)
        if (message.name == "OnDisconnectedFromServer")
            Append(report, "left " + std::to_string(message.argument));
}

TEST_F(NetworkTwoProcessTest, TwoProcessesMeetOnTheMatchPort) {
    NetworkManager& server = MakeManager();
    NetworkSettings settings;
    settings.bindAddress = LoopbackAddress(0);
    server.SetSettings(settings);
    ASSERT_EQ(server.InitializeServer(4, kMatchPort, false), kNetworkNoError);
    EXPECT_EQ(server.GetLocalIP(), settings.bindAddress);

    const std::string clientAddress = LoopbackAddress(1);
    const std::string report = testing::TempDir() + "network-two-process-" + std::to_string(getpid()) + ".txt";
    std::remove(report.c_str());
    // The client is this program again: the kernel names its file by this process's ID.
    const std::string command = std::string(kRoleVariable) + "=client " + kServerVariable + "=" +
                                settings.bindAddress + " " + kClientVariable + "=" + clientAddress + " " +
                                kReportVariable + "=" + report + " /proc/" + std::to_string(getpid()) +
                                "/exe --gtest_filter=NetworkTwoProcessTest.ClientRole >/dev/null 2>&1";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    for (int poll = 0; poll < kProcessPollLimit && ReadFile(report).empty(); ++poll, Nap())
        server.PerFrameUpdate();
    ASSERT_EQ(server.GetPlayers().size(), 1u);
    EXPECT_EQ(server.PlayerIPText(1), clientAddress);
    EXPECT_EQ(ReadFile(report), "joined player 1 ip " + clientAddress + " server " + settings.bindAddress + "\n");

    server.Disconnect(200, true);
    EXPECT_EQ(server.GetOwnPlayer(), -1);
    pclose(child);
    EXPECT_NE(ReadFile(report).find("left 19\n"), std::string::npos);
    std::remove(report.c_str());
}

} // namespace
} // namespace Orvex
