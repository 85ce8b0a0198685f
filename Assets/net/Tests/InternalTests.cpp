// Assets/net/Tests/InternalTests.cpp
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Tests/NetTestSupport.h"
#include "Assets/net/Wave/ElfHash.h"
#include "Assets/net/Wave/Internal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Tovrel::Wave {
namespace {

using Testing::FromHex;
using Testing::ToHex;

// Writes into a fresh stream that can grow and gives back its bytes as hex. A write that returns
// false is recorded as a failure but does not stop the test, since gtest's ASSERT macros need a
// function returning void.
std::string Encoded(const std::function<bool(Network::Stream&)>& write) {
    Network::MemStream stream;
    EXPECT_TRUE(write(stream));
    return ToHex(stream.ToArray());
}

// A read-only view over the bytes, as a received body is.
struct Input {
    // The stream reads straight from the vector's storage. Members are initialised in the order
    // they are declared, so bytes must stay above stream, and the vector must not be resized while
    // the stream is in use.
    explicit Input(const std::string& hex) : bytes(FromHex(hex)), stream(bytes.data(), int32_t(bytes.size()), false) {}
    std::vector<uint8_t> bytes;
    Network::MemStream stream;
};

TEST(Internal, WritesFixedWidthLittleEndianFields) {
    struct Case {
        const char* what;
        std::function<bool(Network::Stream&)> write;
        const char* hex;
    };
    // The count before a text is in units of its encoding: bytes for UTF-8, 16-bit units for
    // UTF-16. "abc" counts 3 in both, though 6 bytes follow in UTF-16; U+00E9 and U+1F600 take 2 +
    // 4 bytes in UTF-8, so their count is 6.
    const Case cases[] = {
        {"int16 -2", [](Network::Stream& s) { return Internal::Serialize(s, int16_t(-2)); }, "FE FF"},
        {"bool", [](Network::Stream& s) { return Internal::Serialize(s, true); }, "01"},
        {"uint32", [](Network::Stream& s) { return Internal::Serialize(s, uint32_t(0x0F589693)); }, "93 96 58 0F"},
        {"int64", [](Network::Stream& s) { return Internal::Serialize(s, int64_t(-2)); }, "FE FF FF FF FF FF FF FF"},
        {"float32 1.5", [](Network::Stream& s) { return Internal::Serialize(s, 1.5f); }, "00 00 C0 3F"},
        {"float64 -2", [](Network::Stream& s) { return Internal::Serialize(s, -2.0); }, "00 00 00 00 00 00 00 C0"},
        {"bytes", [](Network::Stream& s) { return Internal::Serialize(s, std::vector<uint8_t>{1, 2}); },
         "02 00 00 00 01 02"},
        {"UTF-8 abc", [](Network::Stream& s) { return Internal::SerializeUTF8String(s, u"abc"); },
         "03 00 00 00 61 62 63"},
        {"UTF-16 abc", [](Network::Stream& s) { return Internal::SerializeUnicodeString(s, u"abc"); },
         "03 00 00 00 61 00 62 00 63 00"},
        {"UTF-8 empty", [](Network::Stream& s) { return Internal::SerializeUTF8String(s, u""); }, "00 00 00 00"},
        {"UTF-16 empty", [](Network::Stream& s) { return Internal::SerializeUnicodeString(s, u""); }, "00 00 00 00"},
        {"UTF-8 of U+00E9 and U+1F600", [](Network::Stream& s) { return Internal::SerializeUTF8String(s, u"\u00E9\U0001F600"); },
         "06 00 00 00 C3 A9 F0 9F 98 80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encoded(c.write), c.hex) << c.what;
    // Sizes include the 4-byte count: 4 + 2 + 4 = 10 here. In UTF-16, U+1F600 is a surrogate pair,
    // which gives 4 + 2 * 2 = 8.
    EXPECT_EQ(Internal::SizeUTF8String(u"\u00E9\U0001F600"), 10);
    EXPECT_EQ(Internal::SizeUnicodeString(u"\U0001F600"), 8);
}

TEST(Internal, ReadsWhatItWrites) {
    Input bool2("02");
    bool flag = false;
    EXPECT_TRUE(Internal::Deserialize(bool2.stream, flag));
    EXPECT_TRUE(flag) << "any byte but 0 is true";

    // Both texts lie in one input, so the UTF-16 read succeeds only if the UTF-8 read consumed
    // exactly its 4 + 6 bytes.
    Input text("06 00 00 00 C3 A9 F0 9F 98 80 03 00 00 00 61 00 62 00 63 00");
    std::u16string utf8;
    std::u16string utf16;
    EXPECT_TRUE(Internal::DeserializeUTF8String(text.stream, utf8));
    EXPECT_TRUE(Internal::DeserializeUnicodeString(text.stream, utf16));
    EXPECT_EQ(utf8, u"\u00E9\U0001F600");
    EXPECT_EQ(utf16, u"abc");
}

TEST(Internal, DecodesIllFormedUTF8ToReplacementCharacters) {
    // FF can't start a sequence and becomes one U+FFFD. C3 announces a second byte, but 28 is no
    // continuation byte, so C3 alone is replaced and 28 still decodes as "(". The read as a whole
    // succeeds.
    Input text("05 00 00 00 61 FF C3 28 62");
    std::u16string value;
    EXPECT_TRUE(Internal::DeserializeUTF8String(text.stream, value));
    EXPECT_EQ(value, u"a\uFFFD\uFFFD(b");
}

TEST(Internal, FailsFieldsCutShortOrCountedPastTheInput) {
    struct Case {
        const char* what;
        const char* hex;
        // Where a reader starts from a filled value, it returns true if the read succeeded or the
        // old value survived. Expecting false thus checks two things at once: the read fails, and
        // it leaves the value zero or empty.
        std::function<bool(Network::Stream&)> read;
        int64_t positionAfter;
    };
    // A refused body leaves the position at 4, just after the count, while the short int32 uses up
    // its 2 bytes. The large counts probe 32-bit arithmetic: 2^30 UTF-16 units are 2^31 bytes, one
    // more than int32_t holds. Elements of size 0 need no bytes by multiplication, yet a count of
    // 2 is still refused with 1 byte left.
    const Case cases[] = {
        {"int32 cut short", "01 02", [](Network::Stream& s) { int32_t v = 5; bool r = Internal::Deserialize(s, v); return r || v != 0; }, 2},
        {"bytes cut short", "05 00 00 00 01 02",
         [](Network::Stream& s) { std::vector<uint8_t> v{9}; bool r = Internal::Deserialize(s, v); return r || !v.empty(); }, 4},
        {"UTF-8 cut short", "04 00 00 00 61 62",
         [](Network::Stream& s) { std::u16string v = u"x"; bool r = Internal::DeserializeUTF8String(s, v); return r || !v.empty(); }, 4},
        {"UTF-16 cut short", "02 00 00 00 61 00 62",
         [](Network::Stream& s) { std::u16string v = u"x"; bool r = Internal::DeserializeUnicodeString(s, v); return r || !v.empty(); }, 4},
        {"UTF-8 count 2^31", "00 00 00 80 61",
         [](Network::Stream& s) { std::u16string v; return Internal::DeserializeUTF8String(s, v); }, 4},
        {"UTF-16 count 2^30", "00 00 00 40 61 00",
         [](Network::Stream& s) { std::u16string v; return Internal::DeserializeUnicodeString(s, v); }, 4},
        {"bytes count 2^32 - 1", "FF FF FF FF 00",
         [](Network::Stream& s) { std::vector<uint8_t> v; return Internal::Deserialize(s, v); }, 4},
        {"list count past the input", "03 00 00 00 01 00 02 00",
         [](Network::Stream& s) { uint32_t n = 0; return Internal::DeserializeCount(s, 2, n); }, 4},
        {"list of empty elements counted past the input", "02 00 00 00 00",
         [](Network::Stream& s) { uint32_t n = 0; return Internal::DeserializeCount(s, 0, n); }, 4},
    };
    for (const Case& c : cases) {
        Input input(c.hex);
        EXPECT_FALSE(c.read(input.stream)) << c.what;
        EXPECT_EQ(input.stream.GetPosition(), c.positionAfter) << c.what;
    }
    // The boundary is accepted: 2 elements of 2 bytes need exactly the 4 bytes that remain.
    Input exact("02 00 00 00 01 00 02 00");
    uint32_t count = 0;
    EXPECT_TRUE(Internal::DeserializeCount(exact.stream, 2, count));
    EXPECT_EQ(count, 2u);
}

TEST(Internal, ReportsAStreamThatRefusesBytes) {
    // The int16 takes 2 of the 3 bytes. Neither the int32 (4 bytes) nor the text (4 + 1) fits in
    // the last one, and the refusal has to come back as false, not as a raised error.
    uint8_t bytes[3] = {};
    Network::MemStream full(bytes, 3);
    EXPECT_TRUE(Internal::Serialize(full, int16_t(1)));
    EXPECT_FALSE(Internal::Serialize(full, int32_t(1)));
    EXPECT_FALSE(Internal::SerializeUTF8String(full, u"a"));
}

TEST(ElfHash, GivesTheMessageIdsOfTypeNames) {
    // Checked while compiling, so ElfHash must stay usable in constant expressions, and a changed
    // result for this name stops the build.
    static_assert(ElfHash("brask.protocol.gc_ls_game_config_req") == 0x00911AC1u);
    EXPECT_EQ(ElfHash("brask.protocol.gc_compressed_ans"), 0x0F589693u);
    EXPECT_EQ(ElfHash(""), 0u);
}

} // namespace
} // namespace Tovrel::Wave
