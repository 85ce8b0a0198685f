// Runtime/Network/RPCParameter.h
#pragma once
// One parameter of a remote call as it travels: a bool is one bit, numbers and floats most
// significant byte first, a string through the string compressor, an array as its element count
// and then its elements' bytes as they lie in memory. The script host chooses the kind from the
// method's declaration.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Network/NetworkViewID.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class BitStream;

enum class RPCParameterKind : uint8_t {
    kBool,
    kInt,
    kFloat,
    kString,
    kNetworkPlayer,
    kNetworkViewID,
    kVector3,
    kQuaternion,
    kArray,
};

struct RPCParameter {
    // The longest string, in UTF-8 bytes with the receiver's terminating zero.
    static constexpr uint32_t kMaxStringBytes = 4096;

    RPCParameterKind kind = RPCParameterKind::kInt;
    bool boolValue = false;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    NetworkViewID viewID;
    Vector3f vector;
    Quaternionf quaternion;
    // Arrays: the size of one element and the elements' bytes.
    uint32_t elementSize = 0;
    std::vector<uint8_t> elements;

    // False when the value cannot travel (a view ID too large for its compact form).
    bool Write(BitStream& stream) const;
    // Reads a value of this kind (and element size); false, the value unchanged, when the stream
    // holds too little, an array's count included.
    bool Read(BitStream& stream);
};

} // namespace Orvex
