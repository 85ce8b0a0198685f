// Assets/net/Tests/ElementBudgetTests.cpp
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Tests/NetTestSupport.h"
#include "Assets/net/Wave/ElementBudget.h"
#include "Assets/protocol/sample/SampleClasses.h"

#include <gtest/gtest.h>

namespace brask::protocol {
namespace {

using Tovrel::Testing::FromHex;

// Five elements: one entry, one label, one number, one text and one entry of the table; neither
// the nested record nor the blob's bytes count.
const char* kFiveElementsHex =
    "01 00 01 00 00 00 68 00 00 00 00 "
    "01 00 00 00 01 00 00 00 61 02 00 00 00 "
    "01 00 00 00 02 00 00 00 78 00 79 00 "
    "01 00 00 00 FE FF "
    "01 00 00 00 07 00 01 00 00 00 74 "
    "01 00 00 00 FF FF FF FF FF FF FF FF 00 00 00 00 03 00 00 00 "
    "01 00 00 00 AB 01 00 00 00 00 00 00 F8 3F 05 00 00 00 00 00 00 00";

bool Decode(std::vector<uint8_t> bytes) {
    Tovrel::Network::MemStream stream(bytes.data(), static_cast<int32_t>(bytes.size()), false);
    sample_answer record;
    return record.Deserialize(stream);
}

TEST(ElementBudget, RefusesADecodePastItsBudget) {
    const std::vector<uint8_t> bytes = FromHex(kFiveElementsHex);
    EXPECT_TRUE(Decode(bytes)) << "no budget open";
    for (uint64_t size : {4u, 5u, 0u}) {
        const Tovrel::Wave::ElementBudget budget(size);
        EXPECT_EQ(Decode(bytes), size >= 5) << size;
    }
    {
        // Each decode takes from what the budget has left.
        const Tovrel::Wave::ElementBudget budget(9);
        EXPECT_TRUE(Decode(bytes));
        EXPECT_FALSE(Decode(bytes));
    }
    {
        const Tovrel::Wave::ElementBudget outer(5);
        {
            const Tovrel::Wave::ElementBudget inner(0);
            EXPECT_FALSE(Decode(bytes)) << "the innermost budget is charged";
        }
        EXPECT_TRUE(Decode(bytes)) << "the enclosing budget is open again, untouched";
    }
    EXPECT_TRUE(Decode(bytes)) << "closed again";
}

} // namespace
} // namespace brask::protocol
