#include "Runtime/Web/Crc32.h"
#include "Runtime/Web/Tests/WebTestContainers.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(Crc32, PiecewiseUpdatesGiveTheWholeDataCrc) {
    const std::string data = MakeTestFiles({300001}, 9)[0].second;
    uint32_t crc = 0xFFFFFFFFu;
    for (const std::string& piece : RandomPieces(data, 5000, 2))
        crc = Crc32Update(crc, AsBytes(piece), piece.size());
    EXPECT_EQ(~crc, crc32(0, AsBytes(data), static_cast<uInt>(data.size())));
    // The check value of the standard CRC-32.
    EXPECT_EQ(~Crc32Update(0xFFFFFFFFu, AsBytes("123456789"), 9), 0xCBF43926u);
}

} // namespace
} // namespace Orvex
