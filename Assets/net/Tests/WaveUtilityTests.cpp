// Assets/net/Tests/WaveUtilityTests.cpp
#include "Assets/net/Tests/NetTestSupport.h"
#include "Assets/net/Wave/BitSet.h"
#include "Assets/net/Wave/Crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace Tovrel::Tests {
namespace WaveUtilityTesting {

using Bytes = std::vector<uint8_t>;

uint32_t ZlibCrc(const Bytes& bytes, uLong start = 0) {
    return static_cast<uint32_t>(crc32(start, bytes.data(), static_cast<uInt>(bytes.size())));
}

TEST(Crc32, AgreesWithZlib) {
    Bytes large(70000);
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<uint8_t>(i * 131 + 7);
    const std::string text = "123456789";
    const Bytes cases[] = {{}, {0}, {0xFF, 0x00, 0x80}, Bytes(text.begin(), text.end()), large};
    for (const Bytes& bytes : cases) {
        EXPECT_EQ(Wave::Crc32::Compute(bytes), ZlibCrc(bytes)) << bytes.size();

        Wave::Crc32 hash;
        const int32_t half = static_cast<int32_t>(bytes.size() / 2);
        hash.HashCore(bytes, 0, half);
        hash.HashCore(bytes, half, static_cast<int32_t>(bytes.size()) - half);
        EXPECT_EQ(hash.HashFinal(), Wave::Crc32::UInt32ToBigEndianBytes(ZlibCrc(bytes))) << bytes.size();
    }
    EXPECT_EQ(Wave::Crc32::Compute(Bytes(text.begin(), text.end())), 0xCBF43926u);
    // Resuming from an earlier result is zlib's crc32(previous, ...): seed the complement.
    const Bytes tail = {1, 2, 3};
    EXPECT_EQ(Wave::Crc32::Compute(~ZlibCrc(large), tail), ZlibCrc(tail, ZlibCrc(large)));
    EXPECT_NE(Testing::CatchRaised([&] { Wave::Crc32().HashCore(tail, 2, 2); }).className, "");
}

TEST(BitSet, SetsTestsAndClearsBitsLeastSignificantFirst) {
    Wave::BitSet bits(16);
    bits.Set(0);
    bits.Set(9);
    bits.Set(16);
    EXPECT_TRUE(bits.Test(9));
    EXPECT_FALSE(bits.Test(8));
    bits.Reset(9);
    EXPECT_FALSE(bits.Test(9));
    EXPECT_TRUE(bits.Test(16)) << "16 bits take 16 / 8 + 1 bytes";
    bits.Clear();
    EXPECT_FALSE(bits.Test(0));
    for (int32_t outside : {24, -1})
        EXPECT_EQ(Testing::CatchRaised([&] { bits.Set(outside); }).className, "System.IndexOutOfRangeException")
            << outside;
}

} // namespace WaveUtilityTesting
} // namespace Tovrel::Tests
