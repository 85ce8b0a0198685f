// OrvexEngine/NetworkClasses.cpp
#include "OrvexEngine/NetworkClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/AttributeMembers.h"
#include "OrvexEngine/Interop/NetworkMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {
namespace NetworkDefinition {

using namespace EngineAssemblyDefinition;

// The enumerations' named values, as the program's data the collector scans anyway.
EnumMember g_PeerTypes[] = {{"Disconnected", 0}, {"Server", 1}, {"Client", 2}, {"Connecting", 3}};
// The numbers are neither contiguous nor in order, and some are negative, so each name carries its
// value explicitly and a new one needs its own. InitializeServer and both forms of Connect return
// this type.
EnumMember g_ConnectionErrors[] = {
    {"NoError", 0},          {"RSAPublicKeyMismatch", 21},          {"InvalidPassword", 23},
    {"ConnectionFailed", 15}, {"TooManyConnectedPlayers", 18},       {"ConnectionBanned", 22},
    {"AlreadyConnectedToServer", 16}, {"AlreadyConnectedToAnotherServer", -1},
    {"CreateSocketOrThreadFailure", -2}, {"IncorrectParameters", -3}, {"EmptyConnectTarget", -4},
    {"InternalDirectConnectFailed", -5}, {"NATTargetNotConnected", 69}, {"NATTargetConnectionLost", 71},
    {"NATPunchthroughFailed", 73}};
// The buffered modes are their plain counterparts plus 4: Others 1 and OthersBuffered 5, All 2 and
// AllBuffered 6. Server has no buffered form.
EnumMember g_RPCModes[] = {{"Server", 0}, {"Others", 1}, {"OthersBuffered", 5}, {"All", 2}, {"AllBuffered", 6}};

// Builds the value type and returns its class, because the network, its messages and their
// signatures need the player's type afterwards.
ManagedClass* DefinePlayer(ManagedImage& image) {
    using P = NetworkPlayerMembers;
    const ManagedType* string = GetCoreType(kCoreString);
    ManagedClass* player = image.DefineValueType<NetworkPlayerLayout>(kNamespace, "NetworkPlayer", kPublicClass);
    // The field is given as a member pointer, so its place follows the C++ layout and the two
    // cannot drift apart when the structure changes.
    player->AddField("index", &NetworkPlayerLayout::index, GetCoreType(kCoreInt32), kManagedFieldPublic);
    // Records the managed class under its C++ layout type, which lets templated code get from the
    // layout to the class. The other two value types in this group do the same after adding their
    // fields.
    ManagedValueClass<NetworkPlayerLayout>::s_Class = player;
    DefineManagedMethod<&P::GetIPAddress>(*player, "get_ipAddress", kProperty, string, {});
    DefineManagedMethod<&P::GetGUID>(*player, "get_guid", kProperty, string, {});
    DefineManagedMethod<&P::ToString>(*player, "ToString", kOverride, string, {});
    // Overridden together with Equals: players that compare equal must return the same hash, or
    // hashed collections lose them.
    DefineManagedMethod<&P::GetHashCode>(*player, "GetHashCode", kOverride, GetCoreType(kCoreInt32), {});
    DefineManagedMethod<&P::Equals>(*player, "Equals", kOverride, GetCoreType(kCoreBoolean),
                                    {GetCoreType(kCoreObject)});
    return player;
}

// Follows the same steps as DefinePlayer, and adds the two comparison operators, whose parameters
// need the type of the class being built.
ManagedClass* DefineViewID(ManagedImage& image) {
    using V = NetworkViewIDMembers;
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    ManagedClass* id = image.DefineValueType<NetworkViewIDLayout>(kNamespace, "NetworkViewID", kPublicClass);
    id->AddField("a", &NetworkViewIDLayout::a, integer, kManagedFieldPublic);
    id->AddField("b", &NetworkViewIDLayout::b, integer, kManagedFieldPublic);
    id->AddField("c", &NetworkViewIDLayout::c, integer, kManagedFieldPublic);
    ManagedValueClass<NetworkViewIDLayout>::s_Class = id;
    const ManagedType* self = id->GetType();
    // A static property, so scripts read it from the type without having an identifier at hand.
    DefineManagedMethod<&V::GetUnassigned>(*id, "get_unassigned", kStaticProperty, self, {});
    DefineManagedMethod<&V::GetIsMine>(*id, "get_isMine", kProperty, boolean, {});
    DefineManagedMethod<&V::ToString>(*id, "ToString", kOverride, GetCoreType(kCoreString), {});
    DefineManagedMethod<&V::GetHashCode>(*id, "GetHashCode", kOverride, integer, {});
    DefineManagedMethod<&V::Equals>(*id, "Equals", kOverride, boolean, {GetCoreType(kCoreObject)});
    // The operators take two identifiers of this type, while Equals takes any object. C# requires
    // == and != to be defined as a pair.
    DefineManagedMethod<&V::Equality>(*id, "op_Equality", kOperator, boolean, {self, self});
    DefineManagedMethod<&V::Inequality>(*id, "op_Inequality", kOperator, boolean, {self, self});
    return id;
}

// Needs the player and view identifier types ready, as they appear in signatures below. The two
// enumerations are created first for the same reason: their types are return types of the methods.
void DefineNetwork(ManagedImage& image, const ManagedType* player, const ManagedType* viewID) {
    using N = NetworkMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* peerType = DefineEnum(image, "NetworkPeerType", g_PeerTypes);
    const ManagedType* error = DefineEnum(image, "NetworkConnectionError", g_ConnectionErrors);
    // Derives directly from System.Object, and each method registered on it is static, so scripts
    // use the class without an instance.
    ManagedClass* network = DefineClass(image, "Network", GetCoreClass(kCoreObject));
    DefineManagedMethod<&N::InitializeServer>(*network, "InitializeServer", kStaticMethod, error,
                                              {integer, integer, GetCoreType(kCoreBoolean)});
    DefineManagedMethod<&N::Connect>(*network, "Connect", kStaticMethod, error, {string, integer});
    // Bound to a separately named function but registered as a second Connect, with the password
    // as an extra string at the end. Disconnect is handled likewise, its form without arguments
    // being DisconnectNow, and neither pair needs a cast to choose an overload.
    DefineManagedMethod<&N::ConnectWithPassword>(*network, "Connect", kStaticMethod, error,
                                                 {string, integer, string});
    DefineManagedMethod<&N::Disconnect>(*network, "Disconnect", kStaticMethod, none, {integer});
    DefineManagedMethod<&N::DisconnectNow>(*network, "Disconnect", kStaticMethod, none, {});
    DefineManagedMethod<&N::GetPlayer>(*network, "get_player", kStaticProperty, player, {});
    DefineManagedMethod<&N::GetPeerType>(*network, "get_peerType", kStaticProperty, peerType, {});
    DefineManagedMethod<&N::GetTime>(*network, "get_time", kStaticProperty, GetCoreType(kCoreDouble), {});
    DefineManagedMethod<&N::SetMaxConnections>(*network, "set_maxConnections", kStaticProperty, none, {integer});
    DefineManagedMethod<&N::AllocateViewID>(*network, "AllocateViewID", kStaticMethod, viewID, {});
    // Takes a player by type, which is one reason DefinePlayer has to run earlier.
    DefineManagedMethod<&N::RemoveRPCs>(*network, "RemoveRPCs", kStaticMethod, none, {player});
}

void DefineView(ManagedImage& image, const ManagedType* viewID) {
    using V = NetworkViewMembers;
    // Behaviour must already be in the image, since it is found by name and becomes the base
    // class.
    ManagedClass* view =
        DefineClass<NetworkViewMembers>(image, "NetworkView", image.FindClass(kNamespace, "Behaviour"));
    DefineManagedMethod<&V::GetViewID>(*view, "get_viewID", kProperty, viewID, {});
    DefineManagedMethod<&V::GetIsMine>(*view, "get_isMine", kProperty, GetCoreType(kCoreBoolean), {});
    // Takes the name of the remote method, a mode and an array of System.Object, so a single
    // signature carries arguments of differing number and type. The RPCMode enumeration is created
    // right inside the parameter list, so running this function twice would define it twice.
    DefineManagedMethod<&V::RPC>(*view, "RPC", kPublicMethod, GetCoreType(kCoreVoid),
                                 {GetCoreType(kCoreString), DefineEnum(image, "RPCMode", g_RPCModes),
                                  GetCoreClass(kCoreObject)->GetArrayClass(1)->GetType()});
}

// Uses both earlier value types as field types, so it has to follow DefinePlayer and DefineViewID.
void DefineMessageInfo(ManagedImage& image, const ManagedType* player, const ManagedType* viewID) {
    using I = NetworkMessageInfoLayout;
    ManagedClass* info = image.DefineValueType<I>(kNamespace, "NetworkMessageInfo", kPublicClass);
    // All three fields are private to managed code; of these values, only the time stamp gets a
    // public property here.
    info->AddField("m_TimeStamp", &I::m_TimeStamp, GetCoreType(kCoreDouble), kManagedFieldPrivate);
    info->AddField("m_Sender", &I::m_Sender, player, kManagedFieldPrivate);
    info->AddField("m_ViewID", &I::m_ViewID, viewID, kManagedFieldPrivate);
    ManagedValueClass<I>::s_Class = info;
    DefineManagedMethod<&NetworkMessageInfoMembers::GetTimestamp>(*info, "get_timestamp", kProperty,
                                                                  GetCoreType(kCoreDouble), {});
}

// The state stream of a network view's script: its native pointer is the engine's serializer for the
// one callback it is handed to.
void DefineBitStream(ManagedImage& image) {
    using B = BitStreamMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    const ManagedType* quaternion = image.FindClass(kNamespace, "Quaternion")->GetType();
    ManagedClass* stream = DefineClass<NativePointerLayout>(image, "BitStream", GetCoreClass(kCoreObject));
    // The native pointer is kept in a private IntPtr field, out of reach of ordinary script code.
    // As it is valid for one callback only, a script must not store the stream and use it later.
    stream->AddField("m_Ptr", &NativePointerLayout::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    const ManagedType* self = stream->GetType();
    DefineManagedMethod<&B::GetIsWriting>(*stream, "get_isWriting", kProperty, GetCoreType(kCoreBoolean), {});
    // The values are reference parameters: the script's own variables, read or filled in place.
    DefineManagedMethod<&B::SerializeFloat>(*stream, "Serialize", kPublicMethod, none, {single});
    // The overloads named Within add a second float to the value itself. All six forms are
    // registered as Serialize, and the parameter list decides between them, so each list has to
    // stay distinct.
    DefineManagedMethod<&B::SerializeFloatWithin>(*stream, "Serialize", kPublicMethod, none, {single, single});
    DefineManagedMethod<&B::SerializeQuaternion>(*stream, "Serialize", kPublicMethod, none, {quaternion});
    DefineManagedMethod<&B::SerializeQuaternionWithin>(*stream, "Serialize", kPublicMethod, none,
                                                       {quaternion, single});
    DefineManagedMethod<&B::SerializeVector3>(*stream, "Serialize", kPublicMethod, none, {vector3});
    DefineManagedMethod<&B::SerializeVector3Within>(*stream, "Serialize", kPublicMethod, none, {vector3, single});
    // A private instance method, so its flags are combined by hand; kPrivateStatic would register
    // it as static, without the stream as implicit instance.
    DefineManagedMethod<&B::Serializef>(*stream, "Serializef", kManagedMethodPrivate | kManagedMethodHideBySignature,
                                        none, {single, single});
    // Static, unlike Serializef, so the stream appears as an explicit first parameter of its own
    // type. INTERNAL_CALL_Serializev has the same shape with a Vector3 in place of the quaternion.
    DefineManagedMethod<&B::INTERNAL_CALL_Serializeq>(*stream, "INTERNAL_CALL_Serializeq", kPrivateStatic, none,
                                                      {self, quaternion, single});
    DefineManagedMethod<&B::INTERNAL_CALL_Serializev>(*stream, "INTERNAL_CALL_Serializev", kPrivateStatic, none,
                                                      {self, vector3, single});
}

// Marks a script method as callable by remote procedure call.
void DefineRPCAttribute(ManagedImage& image) {
    // Derives from System.Attribute, which lets scripts write it in square brackets on a method.
    // It shares its name with the RPC method of NetworkView but is a class of its own, and a
    // constructor without arguments is all it registers.
    ManagedClass* attribute =
        image.DefineClass<AttributeMarker>(kNamespace, "RPC", GetCoreClass(kCoreAttribute), kPublicClass);
    DefineManagedMethod<&AttributeMarker::Construct>(*attribute, ".ctor", kConstructor, GetCoreType(kCoreVoid), {});
}

} // namespace NetworkDefinition
} // namespace

// The order follows the dependencies: the player and view identifier types come first, because the
// next three calls put them into signatures and fields. Behaviour, Vector3 and Quaternion are
// looked up by name on the way, so they have to be in the image before this is called.
void DefineNetworkClasses(ManagedImage& image) {
    using namespace NetworkDefinition;
    const ManagedType* player = DefinePlayer(image)->GetType();
    const ManagedType* viewID = DefineViewID(image)->GetType();
    DefineNetwork(image, player, viewID);
    DefineView(image, viewID);
    DefineMessageInfo(image, player, viewID);
    DefineBitStream(image);
    DefineRPCAttribute(image);
}

} // namespace Orvex
