/*
 * Checks DecodeCombinerWord against a table of packed words and the operation, operands, modifiers
 * and scale expected from each.
 */
#include "Runtime/GfxDevice/DecodedCombiner.h"

#include <gtest/gtest.h>

namespace ShaderLang {
namespace {

TEST(DecodedCombiner, SplitsWordsIntoOperationOperandsAndScale) {
    struct Case {
        uint32_t word;
        int32_t operation;
        int32_t sources[3];
        int32_t modifiers[3];
        int32_t scale;
    };
    // In each row the top byte of the word equals the expected scale: 0x040D0607 gives 4,
    // 0x02010103 gives 2. The latter also yields operation 1 on sources 1 and 3 with no modifiers.
    const Case cases[] = {
        {0x01010000, 0, {1, 0, 0}, {0, 0, 0}, 1},
        {0x01050004, 0, {1, 0, 0}, {1, 1, 0}, 1},
        {0x02010103, 1, {1, 3, 0}, {0, 0, 0}, 2},
        {0x01090000, 0, {1, 0, 0}, {2, 0, 0}, 1},
        {0x040D0607, 6, {1, 3, 0}, {3, 1, 0}, 4},
        // Lerp by constant alpha: C always through its alpha, bit 10 unread.
        {0x01008202, 5, {0, 2, 2}, {0, 0, 1}, 1},
        {0x01008602, 5, {0, 2, 2}, {0, 0, 1}, 1},
        {0x0101A600, 8, {1, 0, 2}, {0, 0, 1}, 1},
        {0x0101C200, 10, {1, 0, 2}, {0, 0, 1}, 1},
        {0x0101EA00, 9, {1, 0, 2}, {0, 0, 3}, 1},
        {0x0101F200, 9, {1, 0, 2}, {0, 0, 5}, 1},
    };
    for (const Case& c : cases) {
        const DecodedCombiner decoded = DecodeCombinerWord(c.word);
        // The word is streamed in hex so that a failure names its table row, as every row runs in
        // the same test.
        EXPECT_EQ(decoded.operation, c.operation) << std::hex << c.word;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(decoded.sources[i], c.sources[i]) << std::hex << c.word << " operand " << i;
            EXPECT_EQ(decoded.modifiers[i], c.modifiers[i]) << std::hex << c.word << " operand " << i;
        }
        EXPECT_EQ(decoded.scale, c.scale) << std::hex << c.word;
    }
}

} // namespace
} // namespace ShaderLang
