// Assets/race/localmatch/NetReadBitStream.h
#pragma once
// The reading stream over bytes from the peer. Every read checks what is left: a read past the
// end leaves the variable as it was and marks the stream failed, so a record cut short is known.
#include "Assets/race/localmatch/NetBitStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Game {

class NetReadBitStream final : public NetBitStream {
public:
    NetReadBitStream() : NetBitStream(false) {}

    // Reads the bytes from startIndex on; they must outlive the reads.
    void Assign(const std::vector<uint8_t>& bytes, size_t startIndex);
    bool isEof() const { return _bytes == nullptr || _index >= _bytes->size(); }
    bool failed() const override { return _failed; }

    void Serialize(float& val) override { Read(&val, sizeof val); }
    void Serialize(int32_t& val) override { Read(&val, sizeof val); }
    void Serialize(OrvexEngine::Vector3& val) override;
    void Serialize(OrvexEngine::Quaternion& val) override;

private:
    // All or nothing: a value cut short is not read in part.
    void Read(void* value, size_t length);

    const std::vector<uint8_t>* _bytes = nullptr;
    size_t _index = 0;
    bool _failed = false;
};

} // namespace Game
