// Scripts start a server and read their own player and view IDs through OrvexEngine.Network,
// NetworkPlayer and NetworkViewID, over a network manager in the manager context on loopback.
#include "OrvexEngine/Interop/NetworkCalls.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ScriptBindings/Tests/GameObjectTestScene.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace Orvex {
namespace {

class NetworkBindingsTest : public GameObjectTestScene {
protected:
    NetworkBindingsTest() { SetManagerInContext(kNetworkManagerSlot, m_Manager.get()); }
    ~NetworkBindingsTest() override { SetManagerInContext(kNetworkManagerSlot, nullptr); }

    static const ManagedClass& Class(const char* name) {
        return *ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", name);
    }
    static ScriptResult CallOn(const char* className, const char* member, std::initializer_list<void*> arguments = {}) {
        return CallMember(Class(className), nullptr, member, arguments);
    }
    // A value type's instance member runs on the value's own address.
    template <typename Value>
    static ScriptResult CallOnValue(const char* className, Value& value, const char* member) {
        return CallMember(Class(className), reinterpret_cast<ManagedObject*>(&value), member, {});
    }
    static std::string ViewIDText(NetworkViewIDLayout id) { return CallOnValue("NetworkViewID", id, "ToString").Text(); }

    std::unique_ptr<NetworkManager> m_Manager = std::make_unique<NetworkManager>(kMemManager, kCreateObjectDefault);
};

TEST_F(NetworkBindingsTest, AViewIDPrintsItsKindNumberAndPrefix) {
    EXPECT_EQ(ViewIDText({3, 17, 1}), "SceneID: 17 Level Prefix: 3");
    EXPECT_EQ(ViewIDText({0, 12, 0}), "AllocatedID: 12");
    const auto unassigned = CallOn("NetworkViewID", "get_unassigned").As<NetworkViewIDLayout>();
    EXPECT_EQ(unassigned.a + unassigned.b + unassigned.c, 0);
}

TEST_F(NetworkBindingsTest, TheOwnPlayerIsZeroOnAServerAndMinusOneAfterDisconnecting) {
    int32_t connections = 4, port = 0;
    bool nat = false;
    EXPECT_EQ(CallOn("Network", "InitializeServer", {&connections, &port, &nat}).As<int32_t>(), 0);
    EXPECT_EQ(CallOn("Network", "get_peerType").As<int32_t>(), 1);
    EXPECT_EQ(CallOn("Network", "get_player").As<NetworkPlayerLayout>().index, 0);
    NetworkPlayerLayout own = CallOn("Network", "get_player").As<NetworkPlayerLayout>();
    EXPECT_EQ(CallOnValue("NetworkPlayer", own, "get_ipAddress").Text(), "127.0.0.1");
    EXPECT_EQ(CallOnValue("NetworkPlayer", own, "ToString").Text(), "0");
    const auto id = CallOn("Network", "AllocateViewID").As<NetworkViewIDLayout>();
    EXPECT_EQ(id.b, 1);
    CallOn("Network", "Disconnect", {});
    EXPECT_EQ(CallOn("Network", "get_player").As<NetworkPlayerLayout>().index, -1);
    EXPECT_EQ(CallOn("Network", "get_peerType").As<int32_t>(), 0);
}

TEST_F(NetworkBindingsTest, AViewAnswersItsIDAndWhetherThisPeerOwnsIt) {
    int32_t connections = 4, port = 0;
    bool nat = false;
    ASSERT_EQ(CallOn("Network", "InitializeServer", {&connections, &port, &nat}).As<int32_t>(), 0);
    GameObject* car = Make("car", {"Transform", "NetworkView"});
    auto* view = static_cast<NetworkView*>(car->QueryComponentExactType(NetworkView::kClassID));
    view->SetViewID(m_Manager->AllocateViewID());
    ManagedObject* wrapper = WrapperOf(view);
    const auto id = Call(wrapper, "get_viewID", {}).As<NetworkViewIDLayout>();
    EXPECT_EQ(id.b, 1);
    EXPECT_EQ(id.c, 0);
    EXPECT_TRUE(Call(wrapper, "get_isMine", {}).As<bool>());
    NetworkPlayerLayout own = CallOn("Network", "get_player").As<NetworkPlayerLayout>();
    EXPECT_EQ(CallOnValue("NetworkPlayer", own, "get_guid").Text(), m_Manager->OwnIdentifierText());
    NetworkPlayerLayout stranger{7};
    EXPECT_EQ(CallOnValue("NetworkPlayer", stranger, "get_guid").Text(), "0");
    EXPECT_EQ(CallOnValue("NetworkPlayer", stranger, "get_ipAddress").Text(), "");

    m_Manager->BufferRPC("Honk", 0, id.b == 1 ? view->GetViewID() : NetworkViewID(), 0, BitStream());
    CallOn("Network", "RemoveRPCs", {&own});
    EXPECT_TRUE(m_Manager->GetBufferedRPCs().empty());
    m_Manager->Disconnect(0, true);
}

} // namespace
} // namespace Orvex
