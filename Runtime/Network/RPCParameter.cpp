/*
 * Writes and reads one call argument over a bit stream, choosing the encoding by its kind. Neither
 * the kind nor an array's element size is sent, so the reader must have both set before Read, and
 * the two switches must stay in step case by case. A kind outside the switch answers false in both
 * directions.
 */
#include "Runtime/Network/RPCParameter.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/StringCompressor.h"
#include "Runtime/Network/NetworkLog.h"

namespace Orvex {

bool RPCParameter::Write(BitStream& stream) const {
    switch (kind) {
    case RPCParameterKind::kBool:
        stream.WriteBit(boolValue);
        return true;
    case RPCParameterKind::kInt:
    case RPCParameterKind::kNetworkPlayer:
        stream.WriteUInt32(static_cast<uint32_t>(intValue));
        return true;
    case RPCParameterKind::kFloat:
        stream.WriteFloat(floatValue);
        return true;
    case RPCParameterKind::kString:
        if (stringValue.size() >= kMaxStringBytes)
            NetReportError("Strings sent via RPC calls may not be larger than 4096 UTF8 characters");
        StringCompressor::EncodeString(stringValue, kMaxStringBytes, stream);
        return true;
    case RPCParameterKind::kNetworkViewID:
        return viewID.Write(stream);
    case RPCParameterKind::kVector3:
        stream.WriteFloat(vector.x);
        stream.WriteFloat(vector.y);
        stream.WriteFloat(vector.z);
        return true;
    case RPCParameterKind::kQuaternion:
        stream.WriteFloat(quaternion.x);
        stream.WriteFloat(quaternion.y);
        stream.WriteFloat(quaternion.z);
        stream.WriteFloat(quaternion.w);
        return true;
    case RPCParameterKind::kArray:
        // The count is in elements, and bytes that do not fill a whole element are left out: 10
        // bytes with an element size of 4 send a count of 2 and 64 bits.
        stream.WriteUInt32(elementSize == 0 ? 0 : static_cast<uint32_t>(elements.size() / elementSize));
        stream.WriteBits(elements.data(), static_cast<uint32_t>(elements.size() / elementSize * elementSize) * 8);
        return true;
    }
    return false;
}

bool RPCParameter::Read(BitStream& stream) {
    switch (kind) {
    case RPCParameterKind::kBool:
        return stream.ReadBit(boolValue);
    case RPCParameterKind::kInt:
    case RPCParameterKind::kNetworkPlayer: {
        uint32_t raw = 0;
        if (!stream.ReadUInt32(raw))
            return false;
        intValue = static_cast<int32_t>(raw);
        return true;
    }
    case RPCParameterKind::kFloat:
        return stream.ReadFloat(floatValue);
    case RPCParameterKind::kString:
        return StringCompressor::DecodeString(stringValue, kMaxStringBytes, stream);
    case RPCParameterKind::kNetworkViewID:
        return viewID.Read(stream);
    case RPCParameterKind::kVector3:
        // All three floats are checked for at once, 3 times 32 bits, so a short stream does not
        // leave the vector half overwritten.
        if (stream.GetNumberOfUnreadBits() < 96)
            return false;
        stream.ReadFloat(vector.x);
        stream.ReadFloat(vector.y);
        stream.ReadFloat(vector.z);
        return true;
    case RPCParameterKind::kQuaternion:
        if (stream.GetNumberOfUnreadBits() < 128)
            return false;
        stream.ReadFloat(quaternion.x);
        stream.ReadFloat(quaternion.y);
        stream.ReadFloat(quaternion.z);
        stream.ReadFloat(quaternion.w);
        return true;
    case RPCParameterKind::kArray: {
        const uint32_t start = stream.GetReadOffset();
        uint32_t count = 0;
        if (elementSize == 0 || !stream.ReadUInt32(count))
            return false;
        // The count is the sender's word: it sizes nothing until its bytes are known to be there.
        const uint64_t bytes = static_cast<uint64_t>(count) * elementSize;
        if (bytes > stream.GetNumberOfUnreadBits() / 8) {
            // Gives the count back to the stream, so a refused array leaves the read position
            // where it was.
            stream.SetReadOffset(start);
            return false;
        }
        elements.resize(bytes);
        // The cast loses nothing: the check above keeps the bit count within the unread bits.
        stream.ReadBits(elements.data(), static_cast<uint32_t>(bytes * 8));
        return true;
    }
    }
    return false;
}

} // namespace Orvex
