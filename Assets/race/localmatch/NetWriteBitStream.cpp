#include "Assets/race/localmatch/NetWriteBitStream.h"

#include <bit>
#include <cstring>

namespace Game {

static_assert(std::endian::native == std::endian::little, "the stream's bytes are the values' own");

void NetWriteBitStream::ResizeIfNecessary(size_t size) {
    if (_bytes.size() - _index < size)
        _bytes.resize(_bytes.size() * 2);
}

void NetWriteBitStream::Append(const float* values, size_t count) {
    const size_t length = count * sizeof(float);
    ResizeIfNecessary(length);
    std::memcpy(_bytes.data() + _index, values, length);
    _index += length;
}

void NetWriteBitStream::Serialize(int32_t& val) {
    ResizeIfNecessary(sizeof val);
    std::memcpy(_bytes.data() + _index, &val, sizeof val);
    _index += sizeof val;
}

void NetWriteBitStream::Serialize(OrvexEngine::Vector3& val) {
    const float staged[] = {val.x, val.y, val.z};
    Append(staged, 3);
}

void NetWriteBitStream::Serialize(OrvexEngine::Quaternion& val) {
    const float staged[] = {val.x, val.y, val.z, val.w};
    Append(staged, 4);
}

} // namespace Game
