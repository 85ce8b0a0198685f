// Scripts start a server and read their own player and view IDs through OrvexEngine.Network,
// NetworkPlayer and NetworkViewID, over a network manager in the manager context on loopback.
#include "OrvexEngine/Interop/NetworkCalls.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace Orvex {
namespace {

testing::Environment* const g_Environment =
    FileEnvironments::Add(new EngineSceneEnvironment, {"NetworkBindingsTests.cpp"});

class NetworkBindingsTest : public testing::Test {
protected:
    NetworkBindingsTest() { SetManagerInContext(kNetworkManagerSlot, m_Manager.get()); }
    ~NetworkBindingsTest() override { SetManagerInContext(kNetworkManagerSlot, nullptr); }

    static const ManagedClass& Class(const char* name) {
        return *ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", name);
    }
    static ScriptResult Call(const char* className, const char* member, std::initializer_list<void*> arguments = {}) {
        return CallMember(Class(className), nullptr, member, arguments);
    }
    // A value type's instance member runs on the value's own address.
    template <typename Value>
    static ScriptResult CallOn(const char* className, Value& value, const char* member) {
        return CallMember(Class(className), reinterpret_cast<ManagedObject*>(&value), member, {});
    }
    static std::string ViewIDText(NetworkViewIDLayout id) { return CallOn("NetworkViewID", id, "ToString").Text(); }

    std::unique_ptr<NetworkManager> m_Manager = std::make_unique<NetworkManager>(kMemManager, kCreateObjectDefault);
};

TEST_F(NetworkBindingsTest, AViewIDPrintsItsKindNumberAndPrefix) {
    EXPECT_EQ(ViewIDText({3, 17, 1}), "SceneID: 17 Level Prefix: 3");
    EXPECT_EQ(ViewIDText({0, 12, 0}), "AllocatedID: 12");
    const auto unassigned = Call("NetworkViewID", "get_unassigned").As<NetworkViewIDLayout>();
    EXPECT_EQ(unassigned.a + unassigned.b + unassigned.c, 0);
}

TEST_F(NetworkBindingsTest, TheOwnPlayerIsZeroOnAServerAndMinusOneAfterDisconnecting) {
    int32_t connections = 4, port = 0;
    bool nat = false;
    EXPECT_EQ(Call("Network", "InitializeServer", {&connections, &port, &nat}).As<int32_t>(), 0);
    EXPECT_EQ(Call("Network", "get_peerType").As<int32_t>(), 1);
    EXPECT_EQ(Call("Network", "get_player").As<NetworkPlayerLayout>().index, 0);
    NetworkPlayerLayout own = Call("Network", "get_player").As<NetworkPlayerLayout>();
    EXPECT_EQ(CallOn("NetworkPlayer", own, "get_ipAddress").Text(), "127.0.0.1");
    EXPECT_EQ(CallOn("NetworkPlayer", own, "ToString").Text(), "0");
    const auto id = Call("Network", "AllocateViewID").As<NetworkViewIDLayout>();
    EXPECT_EQ(id.b, 1);
    Call("Network", "Disconnect", {});
    EXPECT_EQ(Call("Network", "get_player").As<NetworkPlayerLayout>().index, -1);
    EXPECT_EQ(Call("Network", "get_peerType").As<int32_t>(), 0);
}

} // namespace
} // namespace Orvex
