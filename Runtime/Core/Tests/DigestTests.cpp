/*
 * Compares MD5, SHA-1 and SHA-256 digests, and the HMACs built on them, with published test
 * vectors. Tables of cases run through the one-shot functions, and the plain digests also go
 * through an incremental object that is updated in pieces and then finished. Further checks cover
 * the raw byte form, a digest object that has already been finished, and null pointers with a
 * length of zero.
 */
#include "Runtime/Core/Utilities/Digest.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

using Algorithm = Digest::Algorithm;

// Long enough to run through many thousands of 64 byte blocks, which the short texts cannot do.
const std::string kMillionA(1000000, 'a');
// These 56 bytes fill one block so far that the padding byte and the 8 byte length no longer fit:
// 56 + 1 + 8 = 65, one more than 64. The padding therefore spills into a second block.
const std::string k448Bits = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";

TEST(Digest, MatchesTheStandardVectors) {
    struct Case {
        Algorithm algorithm;
        std::string text;
        const char* hex;
    };
    const Case cases[] = {
        {Algorithm::MD5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {Algorithm::MD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {Algorithm::MD5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {Algorithm::MD5, "The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {Algorithm::MD5, kMillionA, "7707d6ae4e027c70eea2a935c2296f21"},
        {Algorithm::SHA1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {Algorithm::SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {Algorithm::SHA1, k448Bits, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {Algorithm::SHA1, kMillionA, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {Algorithm::SHA256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {Algorithm::SHA256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {Algorithm::SHA256, k448Bits, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {Algorithm::SHA256, kMillionA, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        // The text is cut to 20 characters so that a failure on the million character case stays
        // readable.
        const std::string label =
            std::to_string(static_cast<int>(c.algorithm)) + " of " + c.text.substr(0, 20);
        EXPECT_EQ(Digest::ComputeHex(c.algorithm, c.text.data(), c.text.size()), c.hex) << label;
        // Fed in uneven pieces, the digest is that of the whole.
        Digest pieces(c.algorithm);
        // All three algorithms work on 64 byte blocks, and 4099 is 64 * 64 + 3, so each full piece
        // ends three bytes further into a block and the object must carry the remainder over. The
        // million bytes make 243 full pieces and a last one of 3943. Shorter texts go in as one
        // piece, and an empty text skips the loop, so the object is finished without any update.
        for (size_t at = 0; at < c.text.size(); at += 4099)
            pieces.Update(c.text.data() + at, std::min<size_t>(4099, c.text.size() - at));
        EXPECT_EQ(pieces.FinishHex(), c.hex) << label;
        EXPECT_TRUE(pieces.Finish().empty()) << "a spent digest answers nothing: " << label;
    }
}

TEST(Digest, RawFormHoldsTheDigestBytes) {
    // The same digest as the SHA-1 row for "abc" above, with one byte for every two hex digits.
    // The size checks below follow from this: MD5 has 32 hex digits and so 16 bytes, SHA-256 has
    // 64 and so 32.
    const std::vector<uint8_t> expected = {0xa9, 0x99, 0x3e, 0x36, 0x47, 0x06, 0x81, 0x6a, 0xba, 0x3e,
                                           0x25, 0x71, 0x78, 0x50, 0xc2, 0x6c, 0x9c, 0xd0, 0xd8, 0x9d};
    EXPECT_EQ(Digest::Compute(Algorithm::SHA1, "abc", 3), expected);
    EXPECT_EQ(Digest::Compute(Algorithm::MD5, "abc", 3).size(), 16u);
    EXPECT_EQ(Digest::Compute(Algorithm::SHA256, "abc", 3).size(), 32u);
}

TEST(Digest, HMACMatchesTheStandardVectors) {
    const std::string largeKeyText = "Test Using Larger Than Block-Size Key - Hash Key First";
    struct Case {
        Algorithm algorithm;
        std::string key;
        std::string text;
        const char* hex;
    };
    // Keys of 80 and 131 bytes exceed the 64 byte block, so HMAC hashes them first; shorter keys
    // are filled up with zeros to a full block. The table has both kinds for each algorithm, since
    // they take different paths.
    const Case cases[] = {
        {Algorithm::MD5, std::string(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
        {Algorithm::MD5, "Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {Algorithm::MD5, std::string(80, '\xaa'), largeKeyText, "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        {Algorithm::MD5, "", "", "74e6f7298a9c2d168935f58c001bad88"},
        {Algorithm::SHA1, std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {Algorithm::SHA1, "Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {Algorithm::SHA1, std::string(80, '\xaa'), largeKeyText, "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {Algorithm::SHA1, "", "", "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
        {Algorithm::SHA256, std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {Algorithm::SHA256, "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Algorithm::SHA256, std::string(131, '\xaa'), largeKeyText,
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {Algorithm::SHA256, "", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const Case& c : cases) {
        // On failure the key's length is printed and not its contents, as several keys are made of
        // unprintable bytes.
        EXPECT_EQ(
            Digest::ComputeHMACHex(c.algorithm, c.key.data(), c.key.size(), c.text.data(), c.text.size()),
            c.hex)
            << static_cast<int>(c.algorithm) << " with a key of " << c.key.size() << " bytes";
    }
    // No bytes may come without an address at all.
    EXPECT_EQ(Digest::ComputeHMACHex(Algorithm::SHA256, nullptr, 0, nullptr, 0),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
    EXPECT_EQ(Digest::ComputeHex(Algorithm::MD5, nullptr, 0), "d41d8cd98f00b204e9800998ecf8427e");
}

} // namespace
} // namespace Orvex
