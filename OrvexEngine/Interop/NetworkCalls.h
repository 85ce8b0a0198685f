// OrvexEngine/Interop/NetworkCalls.h
#pragma once
// The layouts of OrvexEngine.NetworkPlayer and NetworkViewID and the function types of the legacy
// networking's internal calls, shared by the script side and the native bodies.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

// A player's ID on the connection; the server is 0.
struct NetworkPlayerLayout {
    int32_t index;
};

// a the level prefix, b the number, c 1 for a scene ID; all 0 is the unassigned ID.
struct NetworkViewIDLayout {
    int32_t a;
    int32_t b;
    int32_t c;
};

struct NetworkCalls {
    using InitializeServer = int32_t(int32_t connections, int32_t listenPort, bool useNat);
    using Internal_ConnectToSingleIP = int32_t(ManagedString* ip, int32_t remotePort, int32_t localPort,
                                               ManagedString* password);
    using Disconnect = void(int32_t timeout);
    using Internal_GetPlayer = int32_t();
    using get_peerType = int32_t();
    using Internal_GetTime = void(double* time);
    using set_maxConnections = void(int32_t count);
    using Internal_AllocateViewID = void(NetworkViewIDLayout* id);
    using INTERNAL_CALL_Internal_RemoveRPCs = void(NetworkPlayerLayout player, const NetworkViewIDLayout* id,
                                                   uint32_t groupMask);
};

struct NetworkPlayerCalls {
    using Internal_GetIPAddress = ManagedString*(int32_t index);
    using Internal_GetLocalIP = ManagedString*();
    using Internal_GetPlayerIndex = int32_t();
    using Internal_GetGUID = ManagedString*(int32_t index);
    using Internal_GetLocalGUID = ManagedString*();
};

// What a remote call's method may take last: the call's time stamp in seconds, sender and view.
struct NetworkMessageInfoLayout {
    double m_TimeStamp;
    NetworkPlayerLayout m_Sender;
    NetworkViewIDLayout m_ViewID;
};

struct NetworkViewCalls {
    using Internal_GetViewID = void(EngineObjectLayout* self, NetworkViewIDLayout* id);
    using Internal_RPC = void(EngineObjectLayout* view, ManagedString* name, int32_t mode, ManagedObject* arguments);
};

struct NetworkViewIDCalls {
    using get_unassigned = NetworkViewIDLayout();
    using INTERNAL_CALL_Internal_IsMine = bool(const NetworkViewIDLayout* id);
    using INTERNAL_CALL_Internal_GetString = ManagedString*(const NetworkViewIDLayout* id);
    using INTERNAL_CALL_Internal_Compare = bool(const NetworkViewIDLayout* lhs, const NetworkViewIDLayout* rhs);
};

// The stream a script's network-view serialisation callback reads or writes; self's pointer is the
// engine's state serializer, null once the callback returned.
struct BitStreamCalls {
    using get_isWriting = bool(NativePointerLayout* self);
    using Serializef = void(NativePointerLayout* self, float* value, float maximumDelta);
    using INTERNAL_CALL_Serializeq = void(NativePointerLayout* self, QuaternionLayout* value, float maximumDelta);
    using INTERNAL_CALL_Serializev = void(NativePointerLayout* self, Vector3Layout* value, float maximumDelta);
};

} // namespace Orvex
