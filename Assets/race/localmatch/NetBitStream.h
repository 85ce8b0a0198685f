// Assets/race/localmatch/NetBitStream.h
#pragma once
// A stream that one method both writes and reads: a networked component describes its record once,
// and the stream either appends each value or overwrites it with the next one. The encoding is
// positional, little-endian, with no tags, lengths or padding: a float or an int in 4 bytes, a
// Vector3 in 12 (x, y, z), a Quaternion in 16 (x, y, z, w).
#include "OrvexEngine/Api/Quaternion.h"
#include "OrvexEngine/Api/Vector3.h"

#include <cstdint>

namespace Game {

class NetBitStream {
public:
    virtual ~NetBitStream() = default;
    bool isWriting() const { return _isWriting; }
    // A read asked for more than was left; a writing stream never fails.
    virtual bool failed() const { return false; }

    virtual void Serialize(float& val) = 0;
    virtual void Serialize(int32_t& val) = 0;
    virtual void Serialize(OrvexEngine::Vector3& val) = 0;
    virtual void Serialize(OrvexEngine::Quaternion& val) = 0;

protected:
    explicit NetBitStream(bool isWriting) : _isWriting(isWriting) {}

private:
    bool _isWriting;
};

} // namespace Game
