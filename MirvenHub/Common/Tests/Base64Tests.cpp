// MirvenHub/Common/Tests/Base64Tests.cpp
#include "MirvenHub/Common/MVBase64.h"
#include "MirvenHub/Common/MirvenData.h"
#include "MirvenHub/Common/MirvenString.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>

namespace Mirven {
namespace {

using Bytes = MVBase64::Bytes;

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::string Reference(const Bytes& data) {
    std::string text(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(),
                                       static_cast<int>(data.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

TEST(MVBase64, EncodesByTypeFlags) {
    struct Case { const char* text; int type; std::optional<std::string> expected; };
    const Case cases[] = {
        {"abc", 0, "YWJj\n"},
        {"ab", 0, "YWI=\n"},
        {"ab", 2, "YWI\n"},
        {"ab", 6, "YWI"},
        {"a", 4, "YQ=="},
        {"", 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MVBase64::encodeWithString(c.text, c.type), c.expected) << c.text << " " << c.type;
}

TEST(MVBase64, StrictDecoderSkipsWhitespaceAndRefusesStrayCharacters) {
    struct Case { std::optional<std::string> text; std::optional<std::string> expected; };
    const Case cases[] = {
        {"YWJj", "abc"},
        {"YW Jj", "abc"},
        {"Y\tW\r\nJ\fj", "abc"},
        {"YWI=", "ab"},
        {"YQ==", "a"},
        {"YQ", "a"},
        {"Y=Wj", std::nullopt},
        {"YW-j", std::nullopt},
        {"YW\vJj", std::nullopt},
        {"YW\xC3\xA9Jj", std::nullopt},
        // A byte past ASCII inside the first eight and after them.
        {"YW\xC3\xA9JjYWJjYWJj", std::nullopt},
        {"YWJjYWJjYWJj\xC3\xA9", std::nullopt},
        {std::nullopt, std::nullopt},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::optional<Bytes> decoded = MVBase64::decodeWithString(c.text);
        const std::optional<std::string> text =
            decoded ? std::optional<std::string>(std::string(decoded->begin(), decoded->end())) : std::nullopt;
        EXPECT_EQ(text, c.expected) << c.text.value_or("(nil)");
    }
    EXPECT_EQ(MVBase64::base64DecodeString(std::string("/w==")), std::nullopt) << "0xFF is no UTF-8";
}

TEST(MVBase64, UrlSafeAlphabetBothWays) {
    EXPECT_EQ(MVBase64::encodeSafeURLwithData(Bytes{0xFB, 0xFF}), "-_8=");
    EXPECT_EQ(MVBase64::encodeSafeURLwithData(Bytes{}), "");
    EXPECT_EQ(MVBase64::decodeWithSafeURLEncodedString(std::string("-_8=")), (Bytes{0xFB, 0xFF}));
    EXPECT_EQ(MVBase64::decodeWithSafeURLEncodedString(std::string(" -_\n8")), (Bytes{0xFB, 0xFF}));
    EXPECT_EQ(MVBase64::decodeWithSafeURLEncodedString(std::string("")), Bytes{});
    EXPECT_EQ(MVBase64::decodeWithSafeURLEncodedString(std::nullopt), Bytes{});
    EXPECT_EQ(MVBase64::decodeWithSafeURLEncodedString(std::string("Y")), std::nullopt);
    EXPECT_EQ(MVBase64::decodeWithSafeURLEncodedString(std::string("YWJjY")), std::nullopt);
    EXPECT_EQ(MVBase64::decodeWithSafeURLEncodedString(std::string("+/8=")), std::nullopt);
    EXPECT_EQ(MVBase64::base64String("ab?"), "YWI_");
}

TEST(MVBase64, AgreesWithTheReferenceEncoderOnRandomBytes) {
    std::mt19937 random(17);
    for (size_t size = 1; size < 200; size += 7) {
        Bytes data(size);
        for (uint8_t& byte : data)
            byte = static_cast<uint8_t>(random());
        const std::string reference = Reference(data);
        EXPECT_EQ(MVBase64::encodeWithData(data, MVBase64::kNoLineFeed), reference) << size;
        EXPECT_EQ(MirvenData::base64Encoding(data), reference) << size;
        EXPECT_EQ(MVBase64::decodeWithString(reference), data) << size;
        EXPECT_EQ(MirvenData::dataWithBase64EncodedString(reference), data) << size;
    }
}

TEST(MirvenData, LenientDecoderSkipsStrangersAndStopsAtTheFirstPad) {
    struct Case { std::optional<std::string> text; std::string expected; };
    const Case cases[] = {
        {"YW\nJj", "abc"},
        {"Y-W*J j", "abc"},
        {"YWI=YWJj", "ab"},
        {"YQ==", "a"},
        {"=YWJj", ""},
        {"YWJjY", "abc"},
        {"YWJ\xC3\xA9j", ""},
        {std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const Bytes decoded = MirvenData::dataWithBase64EncodedString(c.text);
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), c.expected) << c.text.value_or("(nil)");
    }
}

TEST(MirvenData, BreaksLinesAtTheFirstMultipleOfFourNotBelowTheLength) {
    EXPECT_EQ(MirvenData::base64EncodingWithLineLength(BytesOf("abc"), 4), "YWJj\n");
    EXPECT_EQ(MirvenData::base64EncodingWithLineLength(BytesOf("abcabcabc"), 5), "YWJjYWJj\nYWJj");
    EXPECT_EQ(MirvenData::base64EncodingWithLineLength(BytesOf("abcabc"), 0), "YWJjYWJj");
    EXPECT_EQ(MirvenData::base64EncodingWithLineLength(Bytes{}, 4), "");
}

TEST(MirvenData, PrefixAndSuffixTests) {
    const Bytes data = BytesOf("header-body");
    EXPECT_TRUE(MirvenData::hasPrefix(data, BytesOf("head")));
    EXPECT_FALSE(MirvenData::hasPrefix(data, BytesOf("body")));
    EXPECT_FALSE(MirvenData::hasPrefix(data, Bytes{}));
    EXPECT_FALSE(MirvenData::hasPrefix(BytesOf("he"), BytesOf("head")));
    EXPECT_TRUE(MirvenData::hasSuffixBytes(data, "body", 4));
    EXPECT_FALSE(MirvenData::hasSuffixBytes(data, "body", 0));
    EXPECT_FALSE(MirvenData::hasSuffixBytes(data, nullptr, 4));
    EXPECT_TRUE(MirvenData::hasSuffix(data, data));
}

TEST(MirvenString, Base64OfUtf8Text) {
    EXPECT_EQ(MirvenString::base64String("h\xC3\xA9llo"), "aMOpbGxv");
    EXPECT_EQ(MirvenString::base64DecodeString("aMOpbGxv"), "h\xC3\xA9llo");
    EXPECT_EQ(MirvenString::base64DecodeString("/w=="), std::nullopt);
}

} // namespace
} // namespace Mirven
