// Reads arbitrary bytes as the bodies peers send: a named call through the kit's call processing,
// then view IDs, every parameter kind and a delta-compressed transform state from the same bytes,
// and a lightweight-database table as a master server's host-list reply would carry it.
// Every outcome must be values or a refusal, never a read outside the bytes.
#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/DatabaseTable.h"
#include "Platform/PeerNetwork/Peer.h"
#include "Platform/PeerNetwork/StringCompressor.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Network/NetworkStreamSerializer.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Network/RPCParameter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Orvex;

void ReadEveryKind(BitStream& stream) {
    const RPCParameterKind kinds[] = {RPCParameterKind::kBool,          RPCParameterKind::kInt,
                                      RPCParameterKind::kFloat,         RPCParameterKind::kString,
                                      RPCParameterKind::kNetworkPlayer, RPCParameterKind::kNetworkViewID,
                                      RPCParameterKind::kVector3,       RPCParameterKind::kQuaternion,
                                      RPCParameterKind::kArray};
    for (RPCParameterKind kind : kinds) {
        RPCParameter parameter;
        parameter.kind = kind;
        parameter.elementSize = 12;
        parameter.Read(stream);
    }
}

void ReadTransformState(BitStream& stream, const std::vector<uint8_t>& base) {
    std::vector<uint8_t> state;
    NetworkStreamSerializer serializer(&stream, &state, base.data(), static_cast<uint32_t>(base.size()), true);
    Vector3f position, scale;
    Quaternionf rotation;
    serializer.SerializeVector3(position, 0.00001f);
    serializer.SerializeQuaternion(rotation, 0.0001f);
    serializer.SerializeVector3(scale, 0.00001f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Peer peer;
    static bool registered = false;
    if (!registered) {
        peer.RegisterRPC("Call", [](const RPCParameters& call) {
            BitStream body = BitStream::FromBits(call.input, call.numberOfBitsOfData);
            NetworkViewID id;
            id.Read(body);
            ReadEveryKind(body);
        });
        registered = true;
    }
    Packet packet;
    packet.data.assign(data, data + size);
    std::string error;
    peer.ProcessRPC(packet, error);

    BitStream stream(data, size);
    NetworkViewID id;
    id.Read(stream);
    std::string text;
    StringCompressor::DecodeString(text, 4096, stream);
    ReadEveryKind(stream);
    stream.ResetReadPointer();
    ReadTransformState(stream, std::vector<uint8_t>(data, data + size / 2));
    BitStream tableBytes(data, size);
    DatabaseTable table;
    table.Deserialize(tableBytes);
    return 0;
}
