/*
 * Holds the UTF-8 and UTF-16 converters to the answers of iconv and to hand-written tables. A
 * fixture has iconv write the scalar values once in both encodings, and its tests share these two
 * texts, converting each into the other and comparing whole buffers. The table tests look at where
 * a conversion stops: result code, source offset and output so far have to agree. The last tests
 * cover the wrappers that take a whole text.
 */
#include "Runtime/Core/Utilities/UTF8Conversion.h"

#include "Runtime/Core/Memory/DynamicArray.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Units = std::vector<uint16_t>;

struct IconvOutcome {
    std::string output;
    size_t consumed;
    int error;
};

IconvOutcome RunIconv(const char* to, const char* from, const std::string& input) {
    // UTF-8 to UTF-16 at most doubles the size and UTF-32 input never grows, so four bytes per
    // input byte are enough; the 16 keeps the buffer non-empty for empty input.
    IconvOutcome outcome{std::string(input.size() * 4 + 16, '\0'), 0, 0};
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
        return outcome;
    }
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char* out = outcome.output.data();
    size_t outLeft = outcome.output.size();
    // errno is read before iconv_close, which may overwrite it. At a bad or cut-off sequence iconv
    // leaves its input pointer at the start of that sequence, so the bytes left over give the
    // offset.
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
        outcome.error = errno;
    iconv_close(converter);
    outcome.output.resize(outcome.output.size() - outLeft);
    outcome.consumed = input.size() - inLeft;
    return outcome;
}

// Copies the bytes as they lie, so the units come out right on a little-endian host.
Units ToUnits(const std::string& utf16le) {
    Units units(utf16le.size() / 2);
    std::memcpy(units.data(), utf16le.data(), units.size() * 2);
    return units;
}

// Every Unicode scalar value once, in order, in UTF-8 and in UTF-16 as the C library writes them.
class EveryScalarValue : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string utf32;
        for (uint32_t c = 0; c < 0x110000; ++c) {
            // Surrogates are not scalar values, and iconv would stop at the first one.
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            // Low byte first: 0x1F600 becomes 00 F6 01 00. The top byte is 0 for values up to
            // 0x10FFFF.
            const char bytes[4] = {static_cast<char>(c), static_cast<char>(c >> 8),
                                   static_cast<char>(c >> 16), 0};
            utf32.append(bytes, 4);
        }
        s_UTF8 = RunIconv("UTF-8", "UTF-32LE", utf32).output;
        // Naming the byte order keeps iconv from writing a byte-order mark first.
        s_UTF16 = ToUnits(RunIconv("UTF-16LE", "UTF-32LE", utf32).output);
    }
    // Released before the runtime is torn down after the last test.
    static void TearDownTestSuite() {
        // Swapping with an empty temporary frees the storage, which clear() would keep.
        std::string().swap(s_UTF8);
        Units().swap(s_UTF16);
    }

    static inline std::string s_UTF8;
    static inline Units s_UTF16;
};

TEST_F(EveryScalarValue, DecodesAsTheCLibraryDoes) {
    // 63,488 values below 0x10000 take one unit and 1,048,576 above take two: 2,160,640 units.
    ASSERT_EQ(s_UTF16.size(), 0x10000u - 0x800u + 2u * 0x100000u);
    for (bool lenient : {false, true}) {
        const uint8_t* in = reinterpret_cast<const uint8_t*>(s_UTF8.data());
        const uint8_t* inEnd = in + s_UTF8.size();
        // Exactly the expected size, so a decoder that wanted spare room would report a full
        // target.
        Units out(s_UTF16.size());
        uint16_t* cursor = out.data();
        EXPECT_EQ(DecodeUTF8ToUTF16(&in, inEnd, &cursor, out.data() + out.size(), lenient),
                  kUnicodeConversionDone);
        EXPECT_EQ(in, inEnd);
        EXPECT_EQ(cursor, out.data() + out.size());
        EXPECT_TRUE(out == s_UTF16) << lenient;
    }
}

TEST_F(EveryScalarValue, EncodesAsTheCLibraryDoes) {
    for (bool lenient : {false, true}) {
        const uint16_t* in = s_UTF16.data();
        const uint16_t* inEnd = in + s_UTF16.size();
        std::string out(s_UTF8.size(), '\0');
        uint8_t* begin = reinterpret_cast<uint8_t*>(out.data());
        uint8_t* cursor = begin;
        EXPECT_EQ(EncodeUTF16ToUTF8(&in, inEnd, &cursor, begin + out.size(), lenient),
                  kUnicodeConversionDone);
        EXPECT_EQ(in, inEnd);
        EXPECT_EQ(cursor, begin + out.size());
        EXPECT_TRUE(out == s_UTF8) << lenient;
    }
}

TEST_F(EveryScalarValue, WholeTextWrappersFitTheirBuffers) {
    // A byte yields at most one unit, and a four-byte sequence only two, so the byte count is room
    // enough.
    Units units(s_UTF8.size());
    size_t unitCount = 0;
    ASSERT_TRUE(UTF8ToUTF16(s_UTF8.data(), s_UTF8.size(), units.data(), unitCount));
    units.resize(unitCount);
    EXPECT_TRUE(units == s_UTF16);

    // A single unit needs at most three bytes and a pair four, so this is above the worst case.
    std::string bytes(4 * s_UTF16.size(), '\0');
    size_t byteCount = 0;
    ASSERT_TRUE(UTF16ToUTF8(s_UTF16.data(), s_UTF16.size(), bytes.data(), byteCount));
    bytes.resize(byteCount);
    EXPECT_TRUE(bytes == s_UTF8);
}

struct DecodeCase {
    const char* bytes;
    UnicodeConversionResult result;
    size_t consumed;
    Units units;
};

// Gives the decoder exactly room units, then turns the two pointers it advanced into a byte offset
// and a trimmed output.
UnicodeConversionResult Decode(const DecodeCase& c, size_t room, bool lenient, size_t& consumed,
                               Units& units) {
    const std::string bytes(c.bytes);
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(bytes.data());
    const uint8_t* in = begin;
    units.assign(room, 0);
    uint16_t* cursor = units.data();
    const UnicodeConversionResult result =
        DecodeUTF8ToUTF16(&in, begin + bytes.size(), &cursor, units.data() + room, lenient);
    consumed = static_cast<size_t>(in - begin);
    units.resize(static_cast<size_t>(cursor - units.data()));
    return result;
}

// The C library agrees on each case: ill-formed where it reports an illegal sequence, incomplete
// where it reports a cut-off one, at the same offset.
TEST(DecodeUTF8ToUTF16, StopsAtIllFormedAndIncompleteSequences) {
    // C2 80 is a complete U+0080, which leaves A9 as a stray continuation byte at offset 2. C0,
    // C1, E0 9F and F0 8F begin overlong forms, ED A0 to ED BF encode surrogates, F4 90 80 80
    // would be 0x110000, and F5 and above start no valid sequence.
    const DecodeCase cases[] = {
        {"\x80", kUnicodeSourceIllFormed, 0, {}},
        {"\xBF", kUnicodeSourceIllFormed, 0, {}},
        {"a\x80z", kUnicodeSourceIllFormed, 1, {'a'}},
        {"\xC2\x80\xA9", kUnicodeSourceIllFormed, 2, {0x80}},
        {"\xC0\x80", kUnicodeSourceIllFormed, 0, {}},
        {"\xC1\xBF", kUnicodeSourceIllFormed, 0, {}},
        {"\xE0\x9F\xBF", kUnicodeSourceIllFormed, 0, {}},
        {"\xED\xA0\x80", kUnicodeSourceIllFormed, 0, {}},
        {"\xED\xBF\xBF", kUnicodeSourceIllFormed, 0, {}},
        {"\xF0\x8F\xBF\xBF", kUnicodeSourceIllFormed, 0, {}},
        {"\xF4\x90\x80\x80", kUnicodeSourceIllFormed, 0, {}},
        {"\xF5\x80\x80\x80", kUnicodeSourceIllFormed, 0, {}},
        {"\xF8\x88\x80\x80\x80", kUnicodeSourceIllFormed, 0, {}},
        {"\xFC\x84\x80\x80\x80\x80", kUnicodeSourceIllFormed, 0, {}},
        {"\xC3\x28", kUnicodeSourceIllFormed, 0, {}},
        {"\xE2\x82\x28", kUnicodeSourceIllFormed, 0, {}},
        {"\xF0\x9F\x98\x28", kUnicodeSourceIllFormed, 0, {}},
        {"\xC3", kUnicodeSourceIncomplete, 0, {}},
        {"a\xE2\x82", kUnicodeSourceIncomplete, 1, {'a'}},
        {"\xF0\x9F\x98", kUnicodeSourceIncomplete, 0, {}},
        {"\xF4\x8F\xBF", kUnicodeSourceIncomplete, 0, {}},
    };
    for (const DecodeCase& c : cases) {
        const std::string bytes(c.bytes);
        // Leniency makes no difference when decoding: even the surrogate ED A0 80 is refused in
        // both modes.
        for (bool lenient : {false, true}) {
            size_t consumed = 0;
            Units units;
            EXPECT_EQ(Decode(c, bytes.size(), lenient, consumed, units), c.result) << bytes;
            EXPECT_EQ(consumed, c.consumed) << bytes;
            EXPECT_EQ(units, c.units) << bytes;
        }
        const IconvOutcome reference = RunIconv("UTF-16LE", "UTF-8", bytes);
        EXPECT_EQ(reference.error, c.result == kUnicodeSourceIllFormed ? EILSEQ : EINVAL) << bytes;
        EXPECT_EQ(reference.consumed, c.consumed) << bytes;
    }
}

TEST(DecodeUTF8ToUTF16, StopsBeforeASequenceThatDoesNotFit) {
    struct Case {
        DecodeCase decode;
        size_t room;
    };
    // A surrogate pair is written whole or not at all. With room 2, 'a' takes one unit and the
    // other stays unused, because U+1F600 needs two; the source stops at offset 1, ready to resume
    // with a new buffer.
    const Case cases[] = {
        {{"\xF0\x9F\x98\x80", kUnicodeTargetFull, 0, {}}, 1},
        {{"a\xF0\x9F\x98\x80", kUnicodeTargetFull, 1, {'a'}}, 2},
        {{"ab", kUnicodeTargetFull, 1, {'a'}}, 1},
        {{"\xE2\x82\xAC", kUnicodeTargetFull, 0, {}}, 0},
        {{"\xF0\x9F\x98\x80", kUnicodeConversionDone, 4, {0xD83D, 0xDE00}}, 2},
    };
    for (const Case& c : cases) {
        size_t consumed = 0;
        Units units;
        EXPECT_EQ(Decode(c.decode, c.room, false, consumed, units), c.decode.result) << c.decode.bytes;
        EXPECT_EQ(consumed, c.decode.consumed) << c.decode.bytes;
        EXPECT_EQ(units, c.decode.units) << c.decode.bytes;
    }
}

TEST(EncodeUTF16ToUTF8, SurrogatesPairOrAreLenientlyEncodedAsThemselves) {
    struct Case {
        Units units;
        bool lenient;
        size_t room;
        UnicodeConversionResult result;
        size_t consumed;
        std::string bytes;
    };
    // In DBFF DBFF DFFF the first unit stands alone and the other two pair up as U+10FFFF, seven
    // bytes in total. With room 4, 41 D83D DE00 stops after "A": the three bytes left would hold a
    // lone surrogate, but a pair is not split to fit. The "A" after \x80 is a separate literal
    // because the hex escape would otherwise swallow it.
    const Case cases[] = {
        {{0xD800}, true, 8, kUnicodeConversionDone, 1, "\xED\xA0\x80"},
        {{0xDC00}, true, 8, kUnicodeConversionDone, 1, "\xED\xB0\x80"},
        {{0xD800, 0x41},
         true,
         8,
         kUnicodeConversionDone,
         2,
         "\xED\xA0\x80"
         "A"},
        {{0xDBFF, 0xDBFF, 0xDFFF}, true, 8, kUnicodeConversionDone, 3, "\xED\xAF\xBF\xF4\x8F\xBF\xBF"},
        {{0xD83D, 0xDE00}, false, 8, kUnicodeConversionDone, 2, "\xF0\x9F\x98\x80"},
        {{0x41, 0xD800}, false, 8, kUnicodeSourceIllFormed, 1, "A"},
        {{0xDC00, 0xD800}, false, 8, kUnicodeSourceIllFormed, 0, ""},
        {{0x20AC}, false, 2, kUnicodeTargetFull, 0, ""},
        {{0x41, 0xD83D, 0xDE00}, true, 4, kUnicodeTargetFull, 1, "A"},
        {{0x7FF, 0x800}, true, 4, kUnicodeTargetFull, 1, "\xDF\xBF"},
    };
    for (const Case& c : cases) {
        const uint16_t* in = c.units.data();
        std::string out(c.room, '\0');
        uint8_t* begin = reinterpret_cast<uint8_t*>(out.data());
        uint8_t* cursor = begin;
        EXPECT_EQ(EncodeUTF16ToUTF8(&in, in + c.units.size(), &cursor, begin + c.room, c.lenient), c.result)
            << c.units[0];
        EXPECT_EQ(static_cast<size_t>(in - c.units.data()), c.consumed) << c.units[0];
        out.resize(static_cast<size_t>(cursor - begin));
        EXPECT_EQ(out, c.bytes) << c.units[0];
    }
}

TEST(UTF8ToUTF16, DropsACutOffEndAndRefusesIllFormedText) {
    struct Case {
        std::string bytes;
        bool wellFormed;
        Units units;
    };
    // A cut-off end still succeeds and keeps what came before it, while ill-formed text yields a
    // count of 0 even though "ab" had decoded.
    const Case cases[] = {
        {"h\xC3\xA9\xE2\x82", true, {'h', 0xE9}},
        {"", true, {}},
        {"ab\xED\xA0\x80", false, {}},
        {"a\x80", false, {}},
    };
    for (const Case& c : cases) {
        // The extra unit gives the empty text a real buffer, and the preset 99 shows that the
        // count is set on failure too.
        Units units(c.bytes.size() + 1, 0xFFFF);
        size_t count = 99;
        EXPECT_EQ(UTF8ToUTF16(c.bytes.data(), c.bytes.size(), units.data(), count), c.wellFormed) << c.bytes;
        units.resize(count);
        EXPECT_EQ(units, c.units) << c.bytes;

        DynamicArray<uint16_t> array;
        EXPECT_EQ(UTF8StringToUTF16Array(c.bytes.c_str(), array), c.wellFormed) << c.bytes;
        EXPECT_EQ(Units(array.begin(), array.end()), c.units) << c.bytes;
    }
}

TEST(UTF16ToUTF8, EncodesALoneSurrogateAsItsOwnValue) {
    const uint16_t units[] = {'a', 0xD800};
    char out[8];
    size_t count = 0;
    EXPECT_TRUE(UTF16ToUTF8(units, 2, out, count));
    // Built from the count, so no terminator is expected after the four bytes.
    EXPECT_EQ(std::string(out, count), "a\xED\xA0\x80");
}

} // namespace
} // namespace Orvex
