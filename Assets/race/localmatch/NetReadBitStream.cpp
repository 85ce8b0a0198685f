/*
 * Copies values out of a borrowed byte buffer, with the bounds check for every type in Read.
 */
#include "Assets/race/localmatch/NetReadBitStream.h"

#include <cstring>

namespace Game {

void NetReadBitStream::Assign(const std::vector<uint8_t>& bytes, size_t startIndex) {
    _bytes = &bytes;
    _index = startIndex;
    _failed = false;
}

void NetReadBitStream::Read(void* value, size_t length) {
    // Subtracting avoids a sum that could wrap, and the size test before it keeps the difference
    // from wrapping. With 10 bytes and index 8, 2 are left, so a float fails.
    if (_bytes == nullptr || _index > _bytes->size() || _bytes->size() - _index < length) {
        _failed = true;
        return;
    }
    std::memcpy(value, _bytes->data() + _index, length);
    _index += length;
}

void NetReadBitStream::Serialize(OrvexEngine::Vector3& val) {
    // Starts from the current value, so a failed read writes the same value back.
    float staged[3] = {val.x, val.y, val.z};
    Read(staged, sizeof staged);
    val = OrvexEngine::Vector3(staged[0], staged[1], staged[2]);
}

void NetReadBitStream::Serialize(OrvexEngine::Quaternion& val) {
    float staged[4] = {val.x, val.y, val.z, val.w};
    Read(staged, sizeof staged);
    val = OrvexEngine::Quaternion(staged[0], staged[1], staged[2], staged[3]);
}

} // namespace Game
