// Assets/race/localmatch/NetWriteBitStream.h
#pragma once
// The writing stream: values appended to a buffer of 256 bytes at first, doubled whenever a value
// would not fit.
#include "Assets/race/localmatch/NetBitStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Game {

class NetWriteBitStream final : public NetBitStream {
public:
    static constexpr size_t kInitialSize = 256;

    NetWriteBitStream() : NetBitStream(true), _bytes(kInitialSize) {}

    // Empties the stream; the buffer stays.
    void Reset() { _index = 0; }
    // Only the first size() bytes are the stream.
    const std::vector<uint8_t>& bytes() const { return _bytes; }
    int32_t size() const { return static_cast<int32_t>(_index); }
    void ResizeIfNecessary(size_t size);

    void Serialize(float& val) override { Append(&val, 1); }
    void Serialize(int32_t& val) override;
    void Serialize(OrvexEngine::Vector3& val) override;
    void Serialize(OrvexEngine::Quaternion& val) override;

private:
    void Append(const float* values, size_t count);

    std::vector<uint8_t> _bytes;
    size_t _index = 0;
};

} // namespace Game
