// Scripts start a server and read their own player and view IDs through OrvexEngine.Network,
// NetworkPlayer and NetworkViewID, over a network manager in the manager context on loopback.
#include "OrvexEngine/Interop/NetworkCalls.h"
#include "OrvexEngine/Interop/NetworkMembers.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/Peer.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Core/Utilities/IAnimationStateNetworkProvider.h"
#include "Runtime/Core/Utilities/IPhysics.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/NetworkScriptServices.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Tests/GameObjectTestScene.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>
#include <memory>
#include <string>

namespace Orvex {
namespace NetworkBindingsTests {
namespace {

// A script whose Boost method is callable by remote procedure call; every call is recorded.
struct Racer : ScriptBehaviourLayout {
    // The managed parameter types of these methods are written out by hand in
    // DefineNetworkTestScripts, so a changed signature here needs the same change there.
    void Boost(bool on, Vector3Layout where);
    // The message information comes last and isn't part of what a caller passes: a script hands
    // over the lap alone, and the receiving side fills this parameter in.
    void Lap(int32_t lap, NetworkMessageInfoLayout info);
    void Grid(ManagedArray* slots, ManagedArray* marks);
    void Roster(ManagedArray* names);
};
// The scripts run inside the managed runtime and have no way back to the test's locals, so they
// append their calls to this list. It outlives a single test, which is why the tests that read it
// clear it first and then compare exact contents or counts.
std::vector<std::string> g_Boosts;

// The time itself differs from run to run, so only its sign is recorded: a message without a time
// stamp carries -1.0 and would lack the word "stamped". Lap 9 from player 1 on view 1 gives "lap 9
// from 1 view 1 stamped".
void Racer::Lap(int32_t lap, NetworkMessageInfoLayout info) {
    g_Boosts.push_back("lap " + std::to_string(lap) + " from " + std::to_string(info.m_Sender.index) + " view " +
                       std::to_string(info.m_ViewID.b) + (info.m_TimeStamp >= 0.0 ? " stamped" : ""));
}

// A body that leaves a trace if it ever runs. The test expects the call to be refused before it
// gets here, so the list must not grow.
void Racer::Roster(ManagedArray*) {
    g_Boosts.push_back("roster");
}

// Records the slots and the marks' x as they arrived.
void Racer::Grid(ManagedArray* slots, ManagedArray* marks) {
    // The element address is taken for index 0 and the loops then index from it, which relies on
    // array elements lying next to each other with the stride given: 4 bytes for an int,
    // sizeof(Vector3Layout) for a mark.
    std::string text = "grid";
    for (int32_t i = 0; i < ManagedArrayGetLength(slots); ++i)
        text += " " + std::to_string(static_cast<int32_t*>(ManagedArrayElementAddress(slots, 0, 4))[i]);
    for (int32_t i = 0; i < ManagedArrayGetLength(marks); ++i)
        text += " x" + std::to_string(static_cast<int>(
                           static_cast<Vector3Layout*>(ManagedArrayElementAddress(marks, 0, sizeof(Vector3Layout)))[i].x));
    g_Boosts.push_back(text);
}

// The x coordinate is cut to a whole number, so the tests use whole values: true with x 3.0 is
// recorded as "on 3", false with x 5.0 as "off 5".
void Racer::Boost(bool on, Vector3Layout where) {
    g_Boosts.push_back(std::string(on ? "on " : "off ") + std::to_string(static_cast<int>(where.x)));
}

// A script that records how it was instantiated over the network.
struct Spawned : ScriptBehaviourLayout {
    void OnNetworkInstantiate(NetworkMessageInfoLayout info);
};

// The time stamp is in seconds and is recorded in milliseconds, so a message sent at 2500 arrives
// as 2.5 and is written as 2500 again. The value is exactly representable, so the cut to int loses
// nothing.
void Spawned::OnNetworkInstantiate(NetworkMessageInfoLayout info) {
    g_Boosts.push_back("spawned by " + std::to_string(info.m_Sender.index) + " at " +
                       std::to_string(static_cast<int>(info.m_TimeStamp * 1000.0)) + " view " +
                       std::to_string(info.m_ViewID.b));
}

// A script that replicates its own speed and position: what it writes comes from g_PaceSent, what
// it reads goes to g_PaceReceived; it keeps the last stream it was handed.
struct Pacer : ScriptBehaviourLayout {
    void OnSerializeNetworkView(NativePointerLayout* stream, NetworkMessageInfoLayout info);
};
// One set of values for each direction. Sender and receiver run in the same process and share the
// callback, so with a single set the receiver would find the right values even if nothing had been
// carried over.
struct PaceValues {
    float speed = 0.0f;
    Vector3Layout position{0.0f, 0.0f, 0.0f};
    NetworkMessageInfoLayout info{0.0, {0}, {0, 0, 0}};
};
PaceValues g_PaceSent, g_PaceReceived;
// Holds the stream beyond the callback on purpose. Later calls overwrite it, so it names the
// stream of the latest call, whether that was packing or unpacking.
NativePointerLayout* g_KeptStream = nullptr;

// The same statements serve both directions. When the stream is writing, the references are read
// from g_PaceSent; when it is reading, they are overwritten in g_PaceReceived. The order of the
// two Serialize calls is therefore the order on the wire, and swapping them changes the format for
// sender and receiver together.
void Pacer::OnSerializeNetworkView(NativePointerLayout* stream, NetworkMessageInfoLayout info) {
    auto& bits = *static_cast<BitStreamMembers*>(stream);
    PaceValues& values = bits.GetIsWriting() ? g_PaceSent : g_PaceReceived;
    bits.SerializeFloat(values.speed);
    // The 0.5 is the change a coordinate needs before it counts as new. With a last sent x of 1.0,
    // an x of 1.25 is held back and 1.75 goes out.
    bits.SerializeVector3Within(values.position, 0.5f);
    values.info = info;
    g_KeptStream = stream;
}

// Builds the script assembly in code. The base class and the parameter types are looked up in
// OrvexEngine.dll, so that assembly has to be available in the domain by the time this runs.
void DefineNetworkTestScripts(ManagedImage& image) {
    ManagedClass* behaviour =
        ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "ScriptBehaviour");
    ManagedClass* racer = image.DefineClass<Racer>("", "Racer", behaviour, kManagedTypePublic);
    const ManagedType* vector3 =
        ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "Vector3")->GetType();
    // The C++ method is bound through the template argument, while name, flags, return type and
    // parameters are given separately. The parameter list must follow the C++ one in order: a
    // Boolean, then a Vector3.
    ManagedMethod* boost = DefineManagedMethod<&Racer::Boost>(*racer, "Boost", kManagedMethodPublic | kManagedMethodHideBySignature,
                                                              GetCoreType(kCoreVoid), {GetCoreType(kCoreBoolean), vector3});
    ManagedClass* rpc = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "RPC");
    // The attribute marks the method as a remote procedure. Racer's four methods carry it; the
    // callbacks of Spawned and Pacer below are defined without it, since they are engine messages
    // and not calls made by a script.
    boost->AddAttribute(rpc);
    const ManagedType* info = ManagedRuntime::GetDomain()
                                  ->OpenAssembly("OrvexEngine.dll")
                                  ->FindClass("OrvexEngine", "NetworkMessageInfo")
                                  ->GetType();
    DefineManagedMethod<&Racer::Lap>(*racer, "Lap", kManagedMethodPublic | kManagedMethodHideBySignature,
                                     GetCoreType(kCoreVoid), {GetCoreType(kCoreInt32), info})
        ->AddAttribute(rpc);
    // The array type has to be asked of the element class with rank 1. It is the type of the marks
    // parameter of Grid, whose elements are Vector3 values stored in line.
    const ManagedType* vector3s = ManagedRuntime::GetDomain()
                                      ->OpenAssembly("OrvexEngine.dll")
                                      ->FindClass("OrvexEngine", "Vector3")
                                      ->GetArrayClass(1)
                                      ->GetType();
    DefineManagedMethod<&Racer::Grid>(*racer, "Grid", kManagedMethodPublic | kManagedMethodHideBySignature,
                                      GetCoreType(kCoreVoid),
                                      {GetCoreClass(kCoreInt32)->GetArrayClass(1)->GetType(), vector3s})
        ->AddAttribute(rpc);
    // Roster is a well-formed remote procedure whose parameter is an array of references to
    // strings. It differs from Grid in the element type, which is what the test of the refusal
    // depends on.
    DefineManagedMethod<&Racer::Roster>(*racer, "Roster", kManagedMethodPublic | kManagedMethodHideBySignature,
                                        GetCoreType(kCoreVoid), {GetCoreClass(kCoreString)->GetArrayClass(1)->GetType()})
        ->AddAttribute(rpc);
    ManagedClass* spawned = image.DefineClass<Spawned>("", "Spawned", behaviour, kManagedTypePublic);
    DefineManagedMethod<&Spawned::OnNetworkInstantiate>(*spawned, "OnNetworkInstantiate",
                                                        kManagedMethodPublic | kManagedMethodHideBySignature,
                                                        GetCoreType(kCoreVoid), {info});
    ManagedClass* pacer = image.DefineClass<Pacer>("", "Pacer", behaviour, kManagedTypePublic);
    const ManagedType* stream =
        ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "BitStream")->GetType();
    // The stream parameter is a managed class, so the method receives a reference, while the
    // message information is a value type and is passed by value. That matches the pointer and the
    // plain struct in the C++ signature.
    DefineManagedMethod<&Pacer::OnSerializeNetworkView>(*pacer, "OnSerializeNetworkView",
                                                        kManagedMethodPublic | kManagedMethodHideBySignature,
                                                        GetCoreType(kCoreVoid), {stream, info});
}

class NetworkBindingsTest : public GameObjectTestScene {
protected:
    // The member initializer of m_Manager has already run when this body starts, so the slot
    // receives a finished manager and the static Network members find it there.
    NetworkBindingsTest() { SetManagerInContext(kNetworkManagerSlot, m_Manager.get()); }
    // The body runs before the members are destroyed, so the slot is emptied while the manager
    // still exists. The base class is torn down after that, when no network manager is in the
    // context.
    ~NetworkBindingsTest() override { SetManagerInContext(kNetworkManagerSlot, nullptr); }

    static const ManagedClass& Class(const char* name) {
        return *ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", name);
    }
    // For static members, hence the null target. A value type argument is passed as the address of
    // the value and a reference type as the object pointer itself.
    static ScriptResult CallOn(const char* className, const char* member, std::initializer_list<void*> arguments = {}) {
        return CallMember(Class(className), nullptr, member, arguments);
    }
    // A value type's instance member runs on the value's own address.
    template <typename Value>
    static ScriptResult CallOnValue(const char* className, Value& value, const char* member) {
        return CallMember(Class(className), reinterpret_cast<ManagedObject*>(&value), member, {});
    }
    // The ID is taken by value because CallOnValue needs an address it can run the member on, and
    // the callers pass temporaries.
    static std::string ViewIDText(NetworkViewIDLayout id) { return CallOnValue("NetworkViewID", id, "ToString").Text(); }
    void LoadTestScripts() {
        // The domain outlives the single test, so the image may be registered just once per
        // process. The static initializer runs on the first call and is skipped by later tests,
        // which still load the assembly into their own manager below.
        static const bool registered = [] {
            ManagedRuntime::GetDomain()->RegisterImage("NetworkTestScripts", "NetworkTestScripts.dll",
                                                       &DefineNetworkTestScripts);
            return true;
        }();
        ASSERT_TRUE(registered);
        ScriptAssemblyManager::AssemblyNameList names;
        // The engine assembly is listed ahead of the test assembly, whose classes derive from its
        // ScriptBehaviour.
        names.emplace_back("OrvexEngine.dll");
        names.emplace_back("NetworkTestScripts.dll");
        m_Scripting.SetAssemblyNames(names);
        m_Scripting.OnLoaded(0);
    }
    // The game object's script component of that class, added as a script adds it.
    Component* AddScript(GameObject* object, const char* className) {
        ManagedClass* klass =
            ManagedRuntime::GetDomain()->OpenAssembly("NetworkTestScripts.dll")->FindClass("", className);
        if (Call(WrapperOf(object), "AddComponent", {GetCoreSystemType(klass)}).value == nullptr)
            return nullptr;
        // AddComponent appends, so the new script is the last component. A game object made with
        // Transform and NetworkView has the script at index 2.
        return object->GetComponentAt(object->GetComponentCount() - 1);
    }

    std::unique_ptr<NetworkManager> m_Manager = std::make_unique<NetworkManager>(kMemManager, kCreateObjectDefault);
};

TEST_F(NetworkBindingsTest, AViewIDPrintsItsKindNumberAndPrefix) {
    // The third value selects the form: with 1 the text is that of a scene ID and names the level
    // prefix, with 0 it is that of an allocated ID and the prefix is left out.
    EXPECT_EQ(ViewIDText({3, 17, 1}), "SceneID: 17 Level Prefix: 3");
    EXPECT_EQ(ViewIDText({0, 12, 0}), "AllocatedID: 12");
    const auto unassigned = CallOn("NetworkViewID", "get_unassigned").As<NetworkViewIDLayout>();
    EXPECT_EQ(unassigned.a + unassigned.b + unassigned.c, 0);
}

// The interesting rows are those where the bytes agree and the type does not. An ID of zeros
// against player 0, and player 5 against a boxed int 5, would pass a plain comparison of memory,
// so Equals has to look at the class of the box first.
TEST_F(NetworkBindingsTest, PlayersAndViewIDsEqualOnlyABoxedValueOfTheirOwnType) {
    auto box = [](const char* className, const auto& value) {
        return ManagedHeap::Box(const_cast<ManagedClass*>(&Class(className)), &value);
    };
    NetworkViewIDLayout unassigned{0, 0, 0};
    NetworkPlayerLayout five{5};
    const int32_t number = 5;
    struct Case {
        const char* className;
        void* self;
        ManagedObject* other;
        bool equal;
    };
    // The self pointers lead to the unboxed locals above, the others to boxed copies on the
    // managed heap. A null other is an ordinary false and must not raise an exception.
    const Case cases[] = {
        {"NetworkViewID", &unassigned, box("NetworkViewID", NetworkViewIDLayout{0, 0, 0}), true},
        {"NetworkViewID", &unassigned, box("NetworkViewID", NetworkViewIDLayout{0, 1, 0}), false},
        {"NetworkViewID", &unassigned, box("NetworkPlayer", NetworkPlayerLayout{0}), false},
        {"NetworkViewID", &unassigned, nullptr, false},
        {"NetworkPlayer", &five, box("NetworkPlayer", NetworkPlayerLayout{5}), true},
        {"NetworkPlayer", &five, box("NetworkPlayer", NetworkPlayerLayout{6}), false},
        {"NetworkPlayer", &five, ManagedHeap::Box(GetCoreClass(kCoreInt32), &number), false},
    };
    for (const Case& c : cases) {
        const ScriptResult result =
            CallMember(Class(c.className), static_cast<ManagedObject*>(c.self), "Equals", {c.other});
        EXPECT_EQ(result.exception, nullptr);
        EXPECT_EQ(result.As<bool>(), c.equal) << c.className << " case " << (&c - cases);
    }
    // The three values share no bits, so the expected 7 needs all of them: a hash that left one
    // out would give 3, 5 or 6.
    NetworkViewIDLayout id{1, 2, 4};
    EXPECT_EQ(CallOnValue("NetworkViewID", id, "GetHashCode").As<int32_t>(), 7);
    EXPECT_EQ(CallOnValue("NetworkPlayer", five, "GetHashCode").As<int32_t>(), 5);
}

TEST_F(NetworkBindingsTest, TheOwnPlayerIsZeroOnAServerAndMinusOneAfterDisconnecting) {
    // Port 0 lets the system choose a free port, so the test doesn't collide with whatever else
    // listens on the machine.
    int32_t connections = 4, port = 0;
    bool nat = false;
    EXPECT_EQ(CallOn("Network", "InitializeServer", {&connections, &port, &nat}).As<int32_t>(), 0);
    EXPECT_EQ(CallOn("Network", "get_peerType").As<int32_t>(), 1);
    EXPECT_EQ(CallOn("Network", "get_player").As<NetworkPlayerLayout>().index, 0);
    // The player is copied into a local because its members run on an address. The copy holds just
    // the index, and the address text is looked up through the manager that is in the context.
    NetworkPlayerLayout own = CallOn("Network", "get_player").As<NetworkPlayerLayout>();
    EXPECT_EQ(CallOnValue("NetworkPlayer", own, "get_ipAddress").Text(), "127.0.0.1");
    EXPECT_EQ(CallOnValue("NetworkPlayer", own, "ToString").Text(), "0");
    // The first ID handed out by a fresh manager is number 1; number 0 stays with the unassigned
    // ID.
    const auto id = CallOn("Network", "AllocateViewID").As<NetworkViewIDLayout>();
    EXPECT_EQ(id.b, 1);
    CallOn("Network", "Disconnect", {});
    // After disconnecting, the index must be -1 and not 0, since 0 is the server's own player and
    // would make an idle peer look like one.
    EXPECT_EQ(CallOn("Network", "get_player").As<NetworkPlayerLayout>().index, -1);
    EXPECT_EQ(CallOn("Network", "get_peerType").As<int32_t>(), 0);
}

TEST_F(NetworkBindingsTest, AScriptsRemoteCallRunsHereReachesThePlayerAndComesBack) {
    LoadTestScripts();
    g_Boosts.clear();
    ASSERT_EQ(m_Manager->InitializeServer(4, 0, false), 0);
    Peer player;
    ASSERT_TRUE(player.Startup(2, 0, "127.0.0.1"));
    // The server was started on port 0, so the port to connect to has to be asked of the manager
    // after InitializeServer.
    ASSERT_TRUE(player.Connect("127.0.0.1", m_Manager->OwnPublicAddress().port, "", 0));
    std::vector<std::unique_ptr<Packet>> received;
    // Server and player share this thread, so neither makes progress unless it is polled. Each
    // round lets the manager work once and takes at most one packet for the player; the bound on
    // the rounds turns a lost message into a failed test and not a hang.
    auto pump = [&](const std::function<bool()>& done) {
        for (int poll = 0; poll < 200000 && !done(); ++poll) {
            m_Manager->PerFrameUpdate();
            if (Packet* packet = player.Receive())
                received.emplace_back(packet);
        }
        // The condition is evaluated once more for the result, after it has already ended the
        // loop. A condition passed in must therefore give the same answer twice in a row and bear
        // being run again.
        return done();
    };
    // The first packet shows that the server has answered the connection attempt. The join message
    // is sent after that and not earlier.
    ASSERT_TRUE(pump([&] { return !received.empty(); }));
    BitStream join;
    join.WriteUInt8(131);
    join.WriteUInt32(1);
    player.Send(join, kHighPriority, kReliableOrdered, 0, m_Manager->OwnPublicAddress());
    // The manager lists the player once it has handled the join message. Without this wait the
    // script's call could go out before there is a player to receive it.
    ASSERT_TRUE(pump([&] { return m_Manager->GetPlayers().size() == 1; }));

    GameObject* car = Make("car", {"Transform", "NetworkView"});
    auto* view = static_cast<NetworkView*>(car->QueryComponentExactType(NetworkView::kClassID));
    // The ID is set before the script makes its call, because the call is addressed by it: the
    // receiving side finds the view, and through it the script, by this number.
    view->SetViewID(m_Manager->AllocateViewID());
    ASSERT_NE(AddScript(car, "Racer"), nullptr);

    // A script's variable arguments arrive as an object array, so the bool and the vector are
    // boxed first. Their order must be that of the parameters of Boost.
    ManagedArray* arguments = ManagedHeap::NewArray(GetCoreClass(kCoreObject), 2);
    bool on = true;
    Vector3Layout where{3.0f, 0.0f, 0.0f};
    *static_cast<ManagedObject**>(ManagedArrayElementAddress(arguments, 0, kManagedReferenceSize)) =
        ManagedHeap::Box(GetCoreClass(kCoreBoolean), &on);
    *static_cast<ManagedObject**>(ManagedArrayElementAddress(arguments, 1, kManagedReferenceSize)) =
        ManagedHeap::Box(&EngineClass("Vector3"), &where);
    int32_t all = 2;
    // Mode 2 addresses everybody, this peer included. The local run happens inside the call, so
    // the record can be checked before the network has been polled.
    const ScriptResult sent = Call(WrapperOf(view), "RPC", {Text("Boost"), &all, arguments});
    EXPECT_EQ(sent.exception, nullptr);
    EXPECT_EQ(g_Boosts, (std::vector<std::string>{"on 3"}));

    uint32_t bits = 0;
    // The handler assigns and doesn't add up, because pump evaluates its condition twice and
    // ProcessRPC thus handles the packet it finds twice.
    player.RegisterRPC("Boost", [&](const RPCParameters& call) { bits = call.numberOfBitsOfData; });
    std::string error;
    ASSERT_TRUE(pump([&] {
        // Searches the packets kept since the connection began, as the call may already have been
        // received by an earlier poll. The size is tested first, so that reading the byte at index
        // 9 stays inside the data.
        for (auto& packet : received)
            if (packet->data.size() > 9 && packet->data[9] == 11)
                return player.ProcessRPC(*packet, error);
        return false;
    }));
    // The body is packed to the bit: 3 bits of mode, 1 bit for the bool and 3 times 32 bits for
    // the vector make 100, which leaves 16 for the view ID.
    EXPECT_EQ(bits, 116u);

    // The player's own call to the server, mode Server, arrives at the script.
    BitStream body;
    // The body has to be written in the order in which the server takes it apart: view ID, mode,
    // then the arguments of Boost. The single zero bit is the bool, so the script is expected to
    // record "off".
    view->GetViewID().Write(body);
    const uint8_t mode = 0;
    body.WriteBits(&mode, 3);
    body.Write0();
    for (float value : {5.0f, 0.0f, 0.0f})
        body.WriteFloat(value);
    player.RPC("Boost", body, kHighPriority, kReliableOrdered, 0, m_Manager->OwnPublicAddress(), true, 0);
    EXPECT_TRUE(pump([&] { return g_Boosts.size() == 2; }));
    EXPECT_EQ(g_Boosts.back(), "off 5");

    // A method that takes the message information last is called with one argument fewer.
    ManagedArray* lapArguments = ManagedHeap::NewArray(GetCoreClass(kCoreObject), 1);
    int32_t lap = 4;
    *static_cast<ManagedObject**>(ManagedArrayElementAddress(lapArguments, 0, kManagedReferenceSize)) =
        ManagedHeap::Box(GetCoreClass(kCoreInt32), &lap);
    // This is the third record: the script's Boost, the player's Boost and now the local Lap. Its
    // argument array holds one value although the method has two parameters.
    EXPECT_EQ(Call(WrapperOf(view), "RPC", {Text("Lap"), &all, lapArguments}).exception, nullptr);
    // The sender is looked up by address among the connected players, which the server itself is not.
    EXPECT_EQ(g_Boosts.back(), "lap 4 from -1 view 1 stamped");
    BitStream lapBody;
    view->GetViewID().Write(lapBody);
    lapBody.WriteBits(&mode, 3);
    // The lap follows the mode directly and nothing is written for the message information.
    // Sender, view and time are supplied on arrival, and this time the sender is found and has
    // index 1.
    lapBody.WriteUInt32(9);
    player.RPC("Lap", lapBody, kHighPriority, kReliableOrdered, 0, m_Manager->OwnPublicAddress(), true, 1000);
    EXPECT_TRUE(pump([&] { return g_Boosts.size() == 4; }));
    EXPECT_EQ(g_Boosts.back(), "lap 9 from 1 view 1 stamped");
    m_Manager->Disconnect(0, true);
}

TEST_F(NetworkBindingsTest, AViewAnswersItsIDAndWhetherThisPeerOwnsIt) {
    int32_t connections = 4, port = 0;
    bool nat = false;
    ASSERT_EQ(CallOn("Network", "InitializeServer", {&connections, &port, &nat}).As<int32_t>(), 0);
    GameObject* car = Make("car", {"Transform", "NetworkView"});
    auto* view = static_cast<NetworkView*>(car->QueryComponentExactType(NetworkView::kClassID));
    // Allocated by this peer's own manager, which is what makes get_isMine answer true below.
    view->SetViewID(m_Manager->AllocateViewID());
    ManagedObject* wrapper = WrapperOf(view);
    const auto id = Call(wrapper, "get_viewID", {}).As<NetworkViewIDLayout>();
    EXPECT_EQ(id.b, 1);
    EXPECT_EQ(id.c, 0);
    EXPECT_TRUE(Call(wrapper, "get_isMine", {}).As<bool>());
    NetworkPlayerLayout own = CallOn("Network", "get_player").As<NetworkPlayerLayout>();
    EXPECT_EQ(CallOnValue("NetworkPlayer", own, "get_guid").Text(), m_Manager->OwnIdentifierText());
    // No player with index 7 has connected. The two lookups answer differently for an unknown
    // player: the identifier is the text "0", the address an empty text.
    NetworkPlayerLayout stranger{7};
    EXPECT_EQ(CallOnValue("NetworkPlayer", stranger, "get_guid").Text(), "0");
    EXPECT_EQ(CallOnValue("NetworkPlayer", stranger, "get_ipAddress").Text(), "");

    // Puts one buffered call into the manager, for otherwise the list would be empty from the
    // start and the check after RemoveRPCs would prove nothing. The ID the script saw is used to
    // choose the view, which ties both sides together.
    m_Manager->BufferRPC("Honk", 0, id.b == 1 ? view->GetViewID() : NetworkViewID(), 0, BitStream());
    CallOn("Network", "RemoveRPCs", {&own});
    EXPECT_TRUE(m_Manager->GetBufferedRPCs().empty());
    m_Manager->Disconnect(0, true);
}

// The game object's network view, observing its component of that class.
NetworkView* ObserveOwn(GameObject* object, int32_t classID) {
    auto* view = static_cast<NetworkView*>(object->QueryComponentExactType(NetworkView::kClassID));
    view->SetObserved(object->QueryComponentExactType(classID));
    return view;
}

// The header the manager reads before it hands the rest of a state packet to the view.
NetworkViewID SkipStateHeader(BitStream& packet, uint8_t& identifier) {
    uint8_t marker = 0;
    uint64_t time = 0;
    NetworkViewID id;
    // The reads stand in wire order and stop at the first failure: one byte, eight bytes of time,
    // one byte of identifier, then the view ID.
    EXPECT_TRUE(packet.ReadUInt8(marker) && packet.ReadUInt64(time) && packet.ReadUInt8(identifier) &&
                id.Read(packet));
    return id;
}

// Two states of each animation: what a view sends is read from the first, what it receives is
// applied to the second.
class RecordingStateProvider : public IAnimationStateNetworkProvider {
public:
    // The count decides how many records are asked for, and Serialize copies that many out of
    // sent. It must not exceed the two entries of that array.
    int32_t GetStateCount(Object&) override { return 2; }
    void Serialize(Object&, AnimationStateNetworkRecord* records, int32_t count) override {
        std::copy(sent, sent + count, records);
    }
    void Deserialize(Object& animation, const AnimationStateNetworkRecord* records, int32_t count) override {
        receiver = &animation;
        received.assign(records, records + count);
    }

    // The two states differ in every field, so mixed up or repeated records would show. The
    // fractions are exact in binary, which allows the test to compare with equality.
    AnimationStateNetworkRecord sent[2] = {{1, 0.75f, 1.5f}, {0, 0.25f, 3.0f}};
    Object* receiver = nullptr;
    std::vector<AnimationStateNetworkRecord> received;
};

TEST_F(NetworkBindingsTest, AViewObservingAnAnimationCarriesEachStatesFlagWeightAndTime) {
    RecordingStateProvider provider;
    IAnimationStateNetworkProvider* installed = GetIAnimationStateNetworkProvider();
    // Views reach the animation code through this global pointer, so the provider has to be in
    // place before the packing and stay there until the state has been unpacked.
    SetIAnimationStateNetworkProvider(&provider);
    GameObject* sender = Make("sender", {"Transform", "Animation", "NetworkView"});
    GameObject* receiver = Make("receiver", {"Transform", "Animation", "NetworkView"});
    auto observe = [](GameObject* object) { return ObserveOwn(object, Animation::kClassID); };
    NetworkView* sending = observe(sender);
    NetworkView* receiving = observe(receiver);
    sending->SetViewID(m_Manager->AllocateViewID());

    BitStream packet;
    std::vector<uint8_t> state;
    // No earlier state is given, so the packet carries the full state. The ID of the sending view
    // is part of the header and is dropped below, which is why the receiving view needs none here.
    ASSERT_TRUE(sending->PackState(packet, &state, {}, kNetMsgViewStateInitial));
    uint8_t identifier = 0;
    SkipStateHeader(packet, identifier);
    receiving->UnpackState(packet, {}, identifier);
    SetIAnimationStateNetworkProvider(installed);

    // The provider serves both animations, so it notes which one it was asked to change. It must
    // be the receiver's and not the one the state was read from.
    EXPECT_EQ(provider.receiver, receiver->QueryComponentExactType(Animation::kClassID));
    ASSERT_EQ(provider.received.size(), 2u);
    for (size_t index = 0; index < 2; ++index) {
        EXPECT_EQ(provider.received[index].enabled, provider.sent[index].enabled) << index;
        EXPECT_EQ(provider.received[index].weight, provider.sent[index].weight) << index;
        EXPECT_EQ(provider.received[index].time, provider.sent[index].time) << index;
    }
}

TEST_F(NetworkBindingsTest, AViewObservingABodyCarriesItsStateAndKeepsWhatArrivesNonFinite) {
    // Physics and its manager are not part of the fixture, so this test brings them up itself,
    // before the first Rigidbody is made, and takes them down at its end.
    InitializePhysics();
    auto physicsManager = std::make_unique<PhysicsManager>(kMemManager, kCreateObjectDefault);
    SetManagerInContext(kPhysicsManagerSlot, physicsManager.get());
    IPhysics& physics = *GetIPhysics();
    GameObject* sender = Make("sender", {"Transform", "Rigidbody", "NetworkView"});
    GameObject* receiver = Make("receiver", {"Transform", "Rigidbody", "NetworkView"});
    auto observe = [](GameObject* object) { return ObserveOwn(object, Rigidbody::kClassID); };
    auto bodyOf = [](GameObject* object) -> Rigidbody& {
        return *static_cast<Rigidbody*>(object->QueryComponentExactType(Rigidbody::kClassID));
    };
    NetworkView* sending = observe(sender);
    NetworkView* receiving = observe(receiver);
    sending->SetViewID(NetworkViewID::MakeAllocatedID(8));
    // The rotation is of unit length, as 0.6 squared plus 0.8 squared is 1, so normalizing it
    // changes nothing beyond rounding. The receiver is left in its initial state and has to get
    // these values from the packet.
    physics.SetRigidbodyState(bodyOf(sender), {Vector3f(1, 2, 3), Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(4, 0, 0),
                                               Vector3f(0, 1, 0)});

    BitStream packet;
    std::vector<uint8_t> state;
    ASSERT_TRUE(sending->PackState(packet, &state, {}, kNetMsgViewStateInitial));
    uint8_t identifier = 0;
    SkipStateHeader(packet, identifier);
    receiving->UnpackState(packet, {}, identifier);
    IPhysics::RigidbodyState received;
    physics.GetRigidbodyState(bodyOf(receiver), received);
    EXPECT_FLOAT_EQ(received.position.z, 3.0f);
    EXPECT_NEAR(received.rotation.y, 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(received.velocity.x, 4.0f);
    EXPECT_FLOAT_EQ(received.angularVelocity.y, 1.0f);

    // An unreliable view's full state, its position's x not a number: the body keeps its x.
    receiving->SetStateSynchronization(2);
    BitStream plain;
    // Thirteen floats in a fixed order: three for the position, four for the rotation with w last,
    // three for the velocity and three for the angular velocity.
    for (float value : {std::nanf(""), 7.0f, 3.0f, 0.0f, 0.6f, 0.0f, 0.8f, 4.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f})
        plain.WriteFloat(value);
    receiving->UnpackState(plain, {}, kNetMsgViewState);
    physics.GetRigidbodyState(bodyOf(receiver), received);
    // The 1.0 is left over from the first packet, while y has taken the new 7. One bad coordinate
    // is therefore skipped alone and doesn't discard the rest of the state.
    EXPECT_FLOAT_EQ(received.position.x, 1.0f);
    EXPECT_FLOAT_EQ(received.position.y, 7.0f);

    // The bodies have to go while physics is still running. Left to the fixture, they would be
    // destroyed after CleanupPhysics, since its destructor runs when this body has ended.
    DestroyObjectHighLevel(sender, true);
    DestroyObjectHighLevel(receiver, true);
    SetManagerInContext(kPhysicsManagerSlot, nullptr);
    physicsManager.reset();
    CleanupPhysics();
}

TEST_F(NetworkBindingsTest, ArraysOfFixedSizeElementsTravelAsTheirBytesAndStringArraysAreRefused) {
    LoadTestScripts();
    g_Boosts.clear();
    ASSERT_EQ(m_Manager->InitializeServer(4, 0, false), 0);
    GameObject* car = Make("car", {"Transform", "NetworkView"});
    auto* view = static_cast<NetworkView*>(car->QueryComponentExactType(NetworkView::kClassID));
    view->SetViewID(m_Manager->AllocateViewID());
    ASSERT_NE(AddScript(car, "Racer"), nullptr);

    ManagedArray* slots = ManagedHeap::NewArray(GetCoreClass(kCoreInt32), 3);
    // A negative number and one beyond 16 bits show that the elements travel at full width and
    // with their sign.
    const int32_t slotValues[] = {7, -1, 65536};
    std::memcpy(ManagedArrayElementAddress(slots, 0, 4), slotValues, sizeof(slotValues));
    ManagedArray* marks = ManagedHeap::NewArray(&EngineClass("Vector3"), 2);
    const Vector3Layout markValues[] = {{4.0f, 0.0f, 0.0f}, {9.0f, 1.0f, 2.0f}};
    std::memcpy(ManagedArrayElementAddress(marks, 0, sizeof(Vector3Layout)), markValues, sizeof(markValues));
    // Wraps the given objects in the argument array and makes the call in mode All. Arrays are
    // references, so they go in as they are, without boxing.
    auto call = [&](const char* name, std::initializer_list<ManagedObject*> values) {
        ManagedArray* arguments = ManagedHeap::NewArray(GetCoreClass(kCoreObject), int32_t(values.size()));
        int32_t i = 0;
        for (ManagedObject* value : values)
            *static_cast<ManagedObject**>(ManagedArrayElementAddress(arguments, i++, kManagedReferenceSize)) = value;
        int32_t all = 2;
        return Call(WrapperOf(view), "RPC", {Text(name), &all, arguments}).exception;
    };
    // Mode All runs the call here from the body it sends.
    EXPECT_EQ(call("Grid", {slots, marks}), nullptr);
    // The script receives arrays rebuilt from the message. Three slots and the x of two marks
    // arrive, so lengths and element sizes have survived the trip for both arrays.
    EXPECT_EQ(g_Boosts, (std::vector<std::string>{"grid 7 -1 65536 x4 x9"}));

    ConsoleCapture console;
    // The refusal is no exception for the script, just a message in the console. The record still
    // has a single entry, so the call isn't run locally either, although the mode includes this
    // peer.
    EXPECT_EQ(call("Roster", {ManagedHeap::NewArray(GetCoreClass(kCoreString), 1)}), nullptr);
    EXPECT_EQ(g_Boosts.size(), 1u);
    EXPECT_NE(console.GetText().find("Sending RPC failed because 'Roster' parameter 0 (System.String[]) is not "
                                     "supported."),
              std::string::npos);
    m_Manager->Disconnect(0, true);
}

TEST_F(NetworkBindingsTest, EveryInstantiatedScriptOfTheHierarchyHearsOfItAndAMissingScriptIsReported) {
    LoadTestScripts();
    g_Boosts.clear();
    GameObject* root = Make("root", {"Transform"});
    // The plain ScriptBehaviour has no script class behind it and stands for a missing script. It
    // comes before the Spawned added later, so the second record shows that the report doesn't end
    // the round.
    GameObject* child = Make("child", {"Transform", "ScriptBehaviour"});
    child->GetTransformComponent()->SetParent(root->GetTransformComponent());
    ASSERT_NE(AddScript(child, "Spawned"), nullptr);
    ASSERT_NE(AddScript(root, "Spawned"), nullptr);
    ConsoleCapture console;
    SystemAddress stranger;
    // The address belongs to no connected player and the hierarchy has no network view, hence
    // sender -1 and view 0. The two records are equal, so the order in which root and child are
    // told is not checked.
    GetModuleInterface<NetworkScriptServices>().SendOnNetworkInstantiate(*root, stranger, 2500);
    EXPECT_EQ(g_Boosts, (std::vector<std::string>{"spawned by -1 at 2500 view 0", "spawned by -1 at 2500 view 0"}));
    EXPECT_NE(console.GetText().find("Network instantiated object, child, has a missing script component attached"),
              std::string::npos);
}

TEST_F(NetworkBindingsTest, AViewObservingAScriptCarriesWhatItsCallbackSerializes) {
    LoadTestScripts();
    GameObject* sender = Make("sender", {"Transform", "NetworkView"});
    GameObject* receiver = Make("receiver", {"Transform", "NetworkView"});
    // Gives both views the same ID, as the two ends of one view on different peers would have. The
    // script is attached first, because the view observes the component that AddScript returns.
    auto observeScript = [&](GameObject* object) {
        auto* view = static_cast<NetworkView*>(object->QueryComponentExactType(NetworkView::kClassID));
        view->SetObserved(AddScript(object, "Pacer"));
        view->SetViewID(NetworkViewID::MakeAllocatedID(42));
        return view;
    };
    NetworkView* sending = observeScript(sender);
    NetworkView* receiving = observeScript(receiver);
    // The sent values differ from the defaults, and the received ones are reset, so a match below
    // can only come from the packet.
    g_PaceSent = {2.5f, {1.0f, 2.0f, 3.0f}, {}};
    g_PaceReceived = {};

    BitStream packet;
    std::vector<uint8_t> state;
    ASSERT_TRUE(sending->PackState(packet, &state, {}, kNetMsgViewStateInitial));
    // Packing here has no sender and no time stamp.
    EXPECT_EQ(g_PaceSent.info.m_TimeStamp, -1.0);
    EXPECT_EQ(g_PaceSent.info.m_Sender.index, -1);
    EXPECT_EQ(g_PaceSent.info.m_ViewID.b, 42);
    // Changed bit and value for the speed, then per coordinate of the position.
    uint8_t identifier = 0;
    ASSERT_EQ(SkipStateHeader(packet, identifier), sending->GetViewID());
    // One changed bit plus 32 bits of value make 33, taken four times: once for the speed and
    // three times for the coordinates. That is 132 bits, with nothing after them.
    EXPECT_EQ(packet.GetNumberOfUnreadBits(), 4u * 33u);
    // Filled with values the sender never had, to show that the callback gets the information
    // passed to UnpackState and not the -1 values seen while packing.
    NetworkMessageInfo info;
    info.timestamp = 1.25;
    info.sender = 3;
    info.viewID = receiving->GetViewID();
    receiving->UnpackState(packet, info, identifier);
    EXPECT_EQ(g_PaceReceived.speed, 2.5f);
    EXPECT_EQ(g_PaceReceived.position.z, 3.0f);
    EXPECT_EQ(g_PaceReceived.info.m_TimeStamp, 1.25);
    EXPECT_EQ(g_PaceReceived.info.m_Sender.index, 3);

    // Moving less than the script's own delta of 0.5 leaves nothing to send.
    g_PaceSent.position.x = 1.25f;
    BitStream update;
    std::vector<uint8_t> next;
    EXPECT_FALSE(sending->PackState(update, &next, state, kNetMsgViewState));
    // Now 0.75 away from the first state. The comparison still uses 1.0 and not 1.25, because
    // state is passed in again and the held back value went nowhere.
    g_PaceSent.position.x = 1.75f;
    EXPECT_TRUE(sending->PackState(update, &next, state, kNetMsgViewState));

    // The stream the script kept has lost its serializer.
    ASSERT_NE(g_KeptStream, nullptr);
    // The stream is usable during the callback alone. A script that keeps it gets an exception
    // from the first member it calls, not a read through a stale pointer.
    const ScriptResult late = CallMember(Class("BitStream"), g_KeptStream, "get_isWriting", {});
    EXPECT_EQ(late.ExceptionClass(), "NullReferenceException");
    EXPECT_EQ(late.ExceptionMessage(), "CHECK_PTR");
}

} // namespace
} // namespace NetworkBindingsTests
} // namespace Orvex
