// Assets/net/Common/Tests/AnswerUnwrappingTests.cpp
#include "Assets/net/Common/Util.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Tests/NetTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The largest array this program asked for; a request far past any answer is refused rather than
// made, so a missing length check shows without taking the memory.
std::atomic<size_t> g_LargestArray{0};
constexpr size_t kRefusedArray = size_t(256) << 20;

} // namespace

void* operator new[](size_t size) {
    size_t largest = g_LargestArray.load();
    while (size > largest && !g_LargestArray.compare_exchange_weak(largest, size)) {
    }
    void* block = size <= kRefusedArray ? std::malloc(size == 0 ? 1 : size) : nullptr;
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block, size_t) noexcept {
    std::free(block);
}

namespace Game::Common {
namespace {

using Bytes = std::vector<uint8_t>;
using Tovrel::Testing::FromHex;

// zlib streams written by hand: "abc" in one stored block, and the empty input as the library
// compresses it; both end with their Adler-32.
const char* const kStoredAbc = "78 01 01 03 00 FC FF 61 62 63 02 4D 01 27";
const char* const kCompressedEmpty = "78 9C 03 00 00 00 00 01";
const char* const kCompressedAbc = "78 9C 4B 4C 4A 06 00 02 4D 01 27";

Bytes Wrapper(const std::string& length, const std::string& stream) {
    return FromHex(length + " " + stream);
}

// The whole answer, or nothing when it was refused.
std::optional<Bytes> Unwrap(const Bytes& data) {
    const std::unique_ptr<Tovrel::Network::MemStream> answer = Util::DecompressServerAnswer(data);
    if (answer == nullptr)
        return std::nullopt;
    EXPECT_EQ(answer->GetPosition(), 0);
    return answer->ToArray();
}

TEST(AnswerUnwrapping, InflatesExactlyTheClaimedLength) {
    EXPECT_EQ(Unwrap(Wrapper("03 00 00 00", kStoredAbc)), Bytes({'a', 'b', 'c'}));
    EXPECT_EQ(Unwrap(Wrapper("03 00 00 00", kCompressedAbc)), Bytes({'a', 'b', 'c'}));
    EXPECT_EQ(Unwrap(Wrapper("00 00 00 00", kCompressedEmpty)), Bytes());
}

TEST(AnswerUnwrapping, IgnoresBytesAfterTheStreamEnd) {
    EXPECT_EQ(Unwrap(Wrapper("03 00 00 00", std::string(kStoredAbc) + " 00 FF 13 37")), Bytes({'a', 'b', 'c'}));
}

// A stream shorter than it claims would be zero-padded and decoded as if whole.
TEST(AnswerUnwrapping, RefusesAStreamOfAnotherLengthThanClaimed) {
    EXPECT_EQ(Unwrap(Wrapper("05 00 00 00", kCompressedAbc)), std::nullopt);
    EXPECT_EQ(Unwrap(Wrapper("02 00 00 00", kCompressedAbc)), std::nullopt);
}

TEST(AnswerUnwrapping, RefusesLengthsOutsideTheCapWithoutAllocating) {
    for (const char* length : {"FF FF FF FF", "FF FF FF 7F", "01 00 00 01"}) {
        g_LargestArray = 0;
        EXPECT_EQ(Unwrap(Wrapper(length, kCompressedAbc)), std::nullopt) << length;
        EXPECT_LT(g_LargestArray.load(), size_t(1) << 20) << length;
    }
    EXPECT_EQ(Unwrap(FromHex("03 00 00")), std::nullopt) << "no room for the length";
}

TEST(AnswerUnwrapping, RefusesDamagedAndCutOffStreams) {
    Bytes damaged = Wrapper("03 00 00 00", kStoredAbc);
    damaged.back() ^= 0x01;
    EXPECT_EQ(Unwrap(damaged), std::nullopt) << "checksum";
    Bytes badHeader = Wrapper("03 00 00 00", kStoredAbc);
    badHeader[4] = 0x77;
    EXPECT_EQ(Unwrap(badHeader), std::nullopt) << "header";
    const Bytes whole = Wrapper("03 00 00 00", kStoredAbc);
    for (size_t cut = 4; cut < whole.size(); ++cut)
        EXPECT_EQ(Unwrap(Bytes(whole.begin(), whole.begin() + cut)), std::nullopt) << cut;
}

} // namespace
} // namespace Game::Common
