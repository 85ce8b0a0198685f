// The local match of two devices in two processes: the test starts this program twice, each a
// device on a loopback address of the test's choosing whose broadcast group is the other. They
// find each other, elect one server, connect on 25137, each ends with the same two entries in its
// players table, and each sees the other's car move. Frames are counted, never timed: the two
// devices step in lockstep, and every wait counts frames or polls.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/race/localmatch/LocalMatchScripts.h"
#include "Assets/race/localmatch/NetCarSync.h"
#include "Assets/race/localmatch/NetConnectionOrvexNetwork.h"
#include "Assets/race/localmatch/NetService.h"
#include "Assets/race/localmatch/Tests/DeviceLockstep.h"
#include "Assets/race/localmatch/Tests/DeviceNetwork.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedUdpSocket.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Game {
namespace {

// The scripts, and the engine's handlers through which its network messages reach them, as the
// engine's start-up registers them.
class ScriptsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        RegisterLocalMatchScripts();
        Orvex::CreateMessageHandlerTable();
        Orvex::Object::CallInitializeClassCallbacks();
        Orvex::FinalizeMessageHandlers();
    }
};

[[maybe_unused]] testing::Environment* const g_Scene =
    testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
[[maybe_unused]] testing::Environment* const g_Scripts = testing::AddGlobalTestEnvironment(new ScriptsEnvironment);

constexpr const char* kDeviceVariable = "ORVEX_LOCAL_MATCH_DEVICE";
constexpr const char* kPeerVariable = "ORVEX_LOCAL_MATCH_PEER";
constexpr const char* kReportVariable = "ORVEX_LOCAL_MATCH_REPORT";
constexpr const char* kBoardVariable = "ORVEX_LOCAL_MATCH_BOARD";
constexpr const char* kIndexVariable = "ORVEX_LOCAL_MATCH_INDEX";
constexpr int kFrameLimit = 6000;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// One device of the match, its scene and its engine networking; each frame waits for the other
// device's, so the two processes' discovery datagrams, a second of game time apart, meet within a
// search.
class Device {
public:
    Device(const std::string& address, const std::string& peer, DeviceLockstep& lockstep)
        : m_Address(address), m_Network(address), m_Lockstep(lockstep) {
        Orvex::ManagedUdpSocket::SetBroadcastGroup({peer});
        // The session's object, with a network view of the same scene ID on both devices.
        m_Object = static_cast<Orvex::GameObject*>(Orvex::Object::Produce(
            Orvex::GameObject::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
        std::string error;
        m_Object->ProduceAndAttachComponent(Orvex::Transform::kClassID, error);
        auto* view = static_cast<Orvex::NetworkView*>(
            m_Object->ProduceAndAttachComponent(Orvex::NetworkView::kClassID, error));
        view->SetViewID(Orvex::NetworkViewID::MakeSceneID(1));
        m_Object->Activate();
        m_Scene.AddScripts(*m_Object, {"NetService", "LANBroadcastService"});
    }
    // The scene destroys the objects it made; this one is the device's own.
    ~Device() { Orvex::DestroyObjectHighLevel(m_Object, true); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    void Frame() {
        m_Lockstep.AwaitOther();
        m_Scene.RunFrame();
        Orvex::GetFixedBehaviourManager()->Update();
        m_Network.Get().PerFrameUpdate();
        m_Lockstep.CountFrame();
    }
    bool FramesUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kFrameLimit && !done(); ++frame)
            Frame();
        return done();
    }
    // A car of the device that owns the identity, filed by the session once its hash is set.
    NetCarSync* AddCar(const std::string& owner, bool drives) {
        auto* car = reinterpret_cast<NetCarSync*>(m_Scene.AddObject(("Car " + owner).c_str(), {"NetCarSync"}));
        OrvexEngine::ScriptBehaviour handle(car);
        handle.enabled(false);
        car->netIDHash = NetService::HashOfNetID(owner);
        car->SetLocalPlayerFlag(drives);
        handle.enabled(true);
        return car;
    }
    std::string Table() const {
        std::vector<std::string> addresses;
        for (const ConnectedNetPlayer& entry : NetService::connection()->ConnectedPlayers())
            addresses.push_back(entry.ip);
        std::sort(addresses.begin(), addresses.end());
        std::string text;
        for (const std::string& address : addresses)
            text += address + " ";
        return text;
    }

private:
    std::string m_Address;
    DeviceNetwork m_Network;
    DeviceLockstep& m_Lockstep;
    KitScene m_Scene{kLocalMatchAssemblyName, ""};
    Orvex::GameObject* m_Object = nullptr;
};

float XOf(NetCarSync* car) {
    return OrvexEngine::ScriptBehaviour(car).transform().position().x;
}

// One device, run only when the match's test starts this program in that role.
TEST(TwoDeviceMatch, DeviceRole) {
    const char* address = std::getenv(kDeviceVariable);
    if (address == nullptr)
        GTEST_SKIP() << "runs as a device of TwoDevicesFindEachOtherConnectAndSeeEachOthersCar";
    const std::string peer = std::getenv(kPeerVariable);
    std::ofstream report(std::getenv(kReportVariable));
    DeviceLockstep lockstep(std::getenv(kBoardVariable), std::atoi(std::getenv(kIndexVariable)));
    ASSERT_TRUE(lockstep.IsMapped());
    Device device(address, peer, lockstep);
    ASSERT_TRUE(NetService::StartSession(ConnectionMode::TCP, SessionMode::Client));
    const bool connected = device.FramesUntil([] {
        return NetService::isConnected() && NetService::connection()->ConnectedPlayers().size() == 2;
    });
    report << (NetService::isServer() ? "server" : "client") << "\n" << "table " << device.Table() << "\n";
    report.flush();
    ASSERT_TRUE(connected);
    lockstep.SetPhase(DeviceLockstep::kDriving);
    NetCarSync* own = device.AddCar(address, true);
    NetCarSync* other = device.AddCar(peer, false);
    float x = 0.0f;
    const bool moved = device.FramesUntil([&] {
        x += 0.5f;
        OrvexEngine::ScriptBehaviour(own).transform().position(OrvexEngine::Vector3(x, 0, 0));
        return XOf(other) > 1.0f;
    });
    report << (moved ? "saw the other car move" : "the other car stood still") << "\n";
    lockstep.SetPhase(DeviceLockstep::kSawOtherCar);
    // The other device may still be waiting for this one's states.
    device.FramesUntil([&] {
        x += 0.5f;
        OrvexEngine::ScriptBehaviour(own).transform().position(OrvexEngine::Vector3(x, 0, 0));
        return lockstep.OtherPhase() >= DeviceLockstep::kSawOtherCar;
    });
    report << "done\n";
}

TEST(TwoDeviceMatch, TwoDevicesFindEachOtherConnectAndSeeEachOthersCar) {
    const std::vector<std::string> addresses = DeviceNetwork::FreeAddresses(64, 2);
    ASSERT_EQ(addresses.size(), 2u);
    std::vector<std::string> reports;
    std::vector<FILE*> children;
    const std::string board = testing::TempDir() + "local-match-" + std::to_string(::getpid()) + "-board";
    ASSERT_TRUE(DeviceLockstep::MakeBoard(board));
    for (size_t device = 0; device < 2; ++device) {
        reports.push_back(testing::TempDir() + "local-match-" + std::to_string(::getpid()) + "-" +
                          std::to_string(device) + ".txt");
        std::remove(reports.back().c_str());
        const std::string command = std::string(kDeviceVariable) + "=" + addresses[device] + " " + kPeerVariable +
                                    "=" + addresses[1 - device] + " " + kReportVariable + "=" + reports.back() + " " +
                                    kBoardVariable + "=" + board + " " + kIndexVariable + "=" +
                                    std::to_string(device) + " /proc/" + std::to_string(::getpid()) +
                                    "/exe --gtest_filter=TwoDeviceMatch.DeviceRole >/dev/null 2>&1";
        children.push_back(popen(command.c_str(), "r"));
        ASSERT_NE(children.back(), nullptr);
    }
    for (FILE* child : children)
        EXPECT_EQ(pclose(child), 0);
    const std::string table = "table " + addresses[0] + " " + addresses[1] + " \n";
    const std::string first = ReadFile(reports[0]);
    const std::string second = ReadFile(reports[1]);
    // The lower address wins the election.
    EXPECT_EQ(first, "server\n" + table + "saw the other car move\ndone\n");
    EXPECT_EQ(second, "client\n" + table + "saw the other car move\ndone\n");
    for (const std::string& report : reports)
        std::remove(report.c_str());
    std::remove(board.c_str());
}

} // namespace
} // namespace Game
