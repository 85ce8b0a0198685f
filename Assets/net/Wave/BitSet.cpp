// Assets/net/Wave/BitSet.cpp
#include "Assets/net/Wave/BitSet.h"

#include "Assets/net/Network/NetworkError.h"

#include <algorithm>

namespace Tovrel::Wave {
namespace {

uint8_t MaskOf(int32_t index) {
    return static_cast<uint8_t>(1u << (index % BitSet::bitPerByte_));
}

} // namespace

BitSet::BitSet(int32_t fieldCount) : bits_(static_cast<size_t>(std::max(fieldCount, 0) / bitPerByte_ + 1)) {}

void BitSet::Clear() {
    std::fill(bits_.begin(), bits_.end(), 0);
}

const uint8_t& BitSet::ByteOf(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index / bitPerByte_) >= bits_.size())
        Network::RaiseNetworkError(Orvex::kCoreIndexOutOfRangeException, "Index was outside the bounds of the array.");
    return bits_[static_cast<size_t>(index / bitPerByte_)];
}

uint8_t& BitSet::ByteOf(int32_t index) {
    return const_cast<uint8_t&>(static_cast<const BitSet&>(*this).ByteOf(index));
}

bool BitSet::Test(int32_t index) const {
    const uint8_t byte = ByteOf(index);
    return (byte & MaskOf(index)) != 0;
}

void BitSet::Set(int32_t index) {
    uint8_t& byte = ByteOf(index);
    byte |= MaskOf(index);
}

void BitSet::Reset(int32_t index) {
    uint8_t& byte = ByteOf(index);
    byte &= static_cast<uint8_t>(~MaskOf(index));
}

} // namespace Tovrel::Wave
