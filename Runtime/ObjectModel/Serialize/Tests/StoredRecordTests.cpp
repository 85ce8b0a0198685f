/*
 * Checks the exact stored bytes of a named object and of the time manager, and what the time
 * manager makes of bad stored values. A byte array stands between the two directions: writes are
 * compared with known bytes or floats, and reads start from a written or hand-laid record.
 */
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/Serialize/Tests/SerializeTestRecords.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

namespace Orvex {
namespace {

class Asset : public NamedObject {
public:
    Asset() : NamedObject(kMemTexture, kCreateObjectDefault) {}
};

TEST(StoredRecords, NamedObjectNameIsAFourByteAlignedString) {
    Asset asset;
    asset.SetName("Stone");
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteRecord(asset, bytes));
    // A 4-byte length of 5, the five characters and three zero bytes of padding make 12.
    const uint8_t expected[] = {0x05, 0x00, 0x00, 0x00, 'S', 't', 'o', 'n', 'e', 0x00, 0x00, 0x00};
    // Asserted first, so that memcmp cannot run past the end of a short record.
    ASSERT_EQ(bytes.size(), sizeof(expected));
    EXPECT_EQ(std::memcmp(bytes.data(), expected, sizeof(expected)), 0);

    Asset back;
    ASSERT_TRUE(ReadRecord(back, bytes));
    EXPECT_STREQ(back.GetName(), "Stone");
}

// Hands back the array it was given, so that the call can stand inside the arguments of
// ReadRecord. The 12 bytes hold no defined values until memcpy has filled them.
DynamicArray<uint8_t>& StoreFloats(DynamicArray<uint8_t>& bytes, float fixed, float maximum, float scale) {
    const float values[] = {fixed, maximum, scale};
    bytes.resize_uninitialized(sizeof(values));
    std::memcpy(bytes.data(), values, sizeof(values));
    return bytes;
}

TEST(StoredRecords, TimeManagerRecordIsRepairedAfterReading) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float twoHundredths = std::bit_cast<float>(0x3CA3D70Au);
    struct Case {
        float fixed, maximum, scale;
        float expectedFixed, expectedMaximum, expectedScale;
    };
    // A NaN fixed step becomes 0.02, while 0 and 50 are clamped to 0.0001 and 10. A maximum that
    // is NaN or below the fixed step takes the repaired fixed step, so 50 and 1 end as 10 and 10.
    // Scales of -1, NaN and 101 become 1.
    const Case cases[] = {
        {nan, nan, -1.0f, twoHundredths, twoHundredths, 1.0f},
        {nan, 0.5f, 2.0f, twoHundredths, 0.5f, 2.0f},
        {0.0f, 0.0f, nan, 0.0001f, 0.0001f, 1.0f},
        {50.0f, 1.0f, 101.0f, 10.0f, 10.0f, 1.0f},
        {0.01f, nan, 0.5f, 0.01f, 0.01f, 0.5f},
    };
    for (const Case& c : cases) {
        TimeManager time(kMemManager, kCreateObjectDefault);
        DynamicArray<uint8_t> bytes;
        ASSERT_TRUE(ReadRecord(time, StoreFloats(bytes, c.fixed, c.maximum, c.scale)));
        time.CheckConsistency();
        EXPECT_EQ(time.GetFixedDeltaTime(), c.expectedFixed) << c.fixed;
        EXPECT_EQ(time.GetMaximumTimestep(), c.expectedMaximum) << c.maximum;
        EXPECT_EQ(time.GetTimeScale(), c.expectedScale) << c.scale;
    }
}

TEST(StoredRecords, TimeManagerRecordIsThreeFloatsInOrder) {
    TimeManager time(kMemManager, kCreateObjectDefault);
    // Makes the third float differ from the two expected before it, so that a swapped order shows.
    time.SetTimeScale(0.5f);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteRecord(time, bytes));
    ASSERT_EQ(bytes.size(), 12u);
    float values[3];
    std::memcpy(values, bytes.data(), sizeof(values));
    EXPECT_EQ(values[0], std::bit_cast<float>(0x3CA3D70Au));
    EXPECT_EQ(values[1], std::bit_cast<float>(0x3EAAAAABu));
    EXPECT_EQ(values[2], 0.5f);
}

} // namespace
} // namespace Orvex
