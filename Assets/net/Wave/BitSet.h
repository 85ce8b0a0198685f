// Assets/net/Wave/BitSet.h
#pragma once
#include <cstdint>
#include <vector>

namespace Tovrel::Wave {

// A fixed row of flags, least significant bit first in each byte. An index past the row is the
// managed index-out-of-range error.
class BitSet {
public:
    static constexpr int32_t bitPerByte_ = 8;

    explicit BitSet(int32_t fieldCount);
    void Clear();
    bool Test(int32_t index) const;
    void Set(int32_t index);
    void Reset(int32_t index);

private:
    uint8_t& ByteOf(int32_t index);
    const uint8_t& ByteOf(int32_t index) const;

    std::vector<uint8_t> bits_;
};

} // namespace Tovrel::Wave
