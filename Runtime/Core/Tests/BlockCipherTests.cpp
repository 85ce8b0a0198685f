/*
 * Checks the block cipher against a fixed CBC vector, then by sealing and opening messages of
 * different lengths, and last with input it has to refuse. Encrypt and Decrypt both return an
 * optional, so a refusal is an empty result and not an exception.
 */
#include "Runtime/Core/Utilities/BlockCipher.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

using Bytes = BlockCipher::Bytes;

// Takes two digits at a time, so "2b7e" gives 0x2b and 0x7e. A lone last digit is dropped.
Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

const Bytes kKey = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
const Bytes kIV = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes kPlain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                             "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");

TEST(BlockCipher, EncryptsTheStandardCBCVectorThenAWholePaddingBlock) {
    const std::optional<Bytes> sealed = BlockCipher::Encrypt(kKey, kIV, kPlain.data(), kPlain.size());
    ASSERT_TRUE(sealed);
    // The 64-byte message already fills four blocks, yet a fifth is added, giving 80 bytes.
    // Decrypt can then count on padding being there.
    ASSERT_EQ(sealed->size(), kPlain.size() + BlockCipher::kBlockLength);
    EXPECT_EQ(Bytes(sealed->begin(), sealed->begin() + 64),
              FromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                      "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"));
    EXPECT_EQ(BlockCipher::Decrypt(kKey, kIV, sealed->data(), sealed->size()), kPlain);
}

TEST(BlockCipher, PadsShortMessagesAndTheEmptyOneToWholeBlocks) {
    const std::string texts[] = {"", "a", std::string(15, 'x'), std::string(17, 'y')};
    for (const std::string& text : texts) {
        const std::optional<Bytes> sealed = BlockCipher::Encrypt(kKey, kIV, text.data(), text.size());
        ASSERT_TRUE(sealed) << text.size();
        // Lengths 0, 1 and 15 seal to 16 bytes, and 17 seals to 32.
        EXPECT_EQ(sealed->size(), (text.size() / 16 + 1) * 16);
        const std::optional<Bytes> opened = BlockCipher::Decrypt(kKey, kIV, sealed->data(), sealed->size());
        ASSERT_TRUE(opened);
        EXPECT_EQ(std::string(opened->begin(), opened->end()), text);
    }
}

TEST(BlockCipher, RefusesWrongLengthsCutMessagesAndBadPadding) {
    // Ten bytes of text leave six bytes of padding in the single block.
    const std::optional<Bytes> sealed = BlockCipher::Encrypt(kKey, kIV, "identifier", 10);
    ASSERT_TRUE(sealed);
    EXPECT_FALSE(BlockCipher::Encrypt(Bytes(15, 1), kIV, "x", 1));
    EXPECT_FALSE(BlockCipher::Encrypt(kKey, Bytes(8, 0), "x", 1));
    EXPECT_FALSE(BlockCipher::Decrypt(kKey, kIV, sealed->data(), sealed->size() - 1));
    // One block: the vector's last byte lands on the padding count, 0x06 here, which 0x86 is not.
    Bytes otherIV = kIV;
    // CBC XORs the first decrypted block with the vector, so flipping a bit here flips the same
    // bit of the plain text. The count becomes 134, more than a block can hold.
    otherIV[15] ^= 0x80;
    EXPECT_FALSE(BlockCipher::Decrypt(kKey, otherIV, sealed->data(), sealed->size()));
}

} // namespace
} // namespace Orvex
