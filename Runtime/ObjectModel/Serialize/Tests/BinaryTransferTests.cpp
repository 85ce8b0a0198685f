#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/Tests/SerializeTestRecords.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace Orvex {
namespace {

void SetBytes(DynamicArray<uint8_t>& bytes, std::initializer_list<uint8_t> values) {
    bytes.resize_uninitialized(values.size());
    std::memcpy(bytes.data(), values.begin(), values.size());
}

void FillRecord(TestRecord& record) {
    record.count = -2;
    record.scale = 1.5f;
    record.enabled = true;
    record.name = "Rock";
    record.weights.push_back(0.25f);
    record.weights.push_back(-4.0f);
    record.points.resize(2);
    record.points[0] = TestPoint{-3, 1, "a"};
    record.points[1] = TestPoint{0x1234, 0, "hello"};
    record.target = PPtr<Object>(-42);
    record.precise = 0.1;
}

TEST(BinaryTransfer, RecordIsStoredInItsExactLittleEndianForm) {
    TestRecord record;
    FillRecord(record);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteRecord(record, bytes));
    // Worked out by hand from the field forms: scalars packed, strings and aligned fields padded.
    const uint8_t expected[] = {
        0xFE, 0xFF, 0xFF, 0xFF,                         // count -2
        0x00, 0x00, 0xC0, 0x3F,                         // scale 1.5
        0x01, 0x00, 0x00, 0x00,                         // enabled, aligned
        0x04, 0x00, 0x00, 0x00, 'R',  'o',  'c',  'k',  // name
        0x02, 0x00, 0x00, 0x00,                         // weights count
        0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x80, 0xC0, // 0.25, -4
        0x02, 0x00, 0x00, 0x00,                         // points count
        0xFD, 0xFF, 0x01, 0x00,                         // x -3, flag 1, aligned
        0x01, 0x00, 0x00, 0x00, 'a',  0x00, 0x00, 0x00, // label "a"
        0x34, 0x12, 0x00, 0x00,                         // x, flag 0, aligned
        0x05, 0x00, 0x00, 0x00, 'h',  'e',  'l',  'l',  'o',  0x00,
        0x00, 0x00, 0xD6, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, // target: instance id, zero word
        0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F,             // 0.1
    };
    ASSERT_EQ(bytes.size(), sizeof(expected));
    for (size_t i = 0; i < sizeof(expected); ++i)
        EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;

    TestRecord back;
    ASSERT_TRUE(ReadRecord(back, bytes));
    EXPECT_EQ(back.count, -2);
    EXPECT_EQ(back.scale, 1.5f);
    EXPECT_TRUE(back.enabled);
    EXPECT_EQ(back.name, "Rock");
    ASSERT_EQ(back.weights.size(), 2u);
    EXPECT_EQ(back.weights[1], -4.0f);
    ASSERT_EQ(back.points.size(), 2u);
    EXPECT_EQ(back.points[1].x, 0x1234);
    EXPECT_EQ(back.points[1].label, "hello");
    EXPECT_EQ(back.target.GetInstanceID(), -42);
    EXPECT_EQ(back.precise, 0.1);
}

// A count that the window cannot hold is refused before the container grows.
TEST(BinaryTransfer, OverLargeCountsFailWithoutAllocating) {
    struct Case {
        const char* what;
        std::initializer_list<uint8_t> bytes;
    };
    const Case cases[] = {
        {"string", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c', 'd'}},
        {"negative string", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c', 'd'}},
        {"array of floats", {0x03, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"array of records", {0x00, 0x00, 0x00, 0x40}},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        DynamicArray<uint8_t> bytes;
        SetBytes(bytes, c.bytes);
        EngineString text = "kept";
        DynamicArray<float> floats;
        std::vector<TestPoint> points(1);
        MemoryCacheReader source(bytes);
        BinaryTransferReader reader;
        reader.GetCachedReader().Begin(source, 0, bytes.size());
        if (std::strstr(c.what, "string"))
            reader.Transfer(text, "text");
        else if (std::strstr(c.what, "floats"))
            reader.Transfer(floats, "floats");
        else
            reader.Transfer(points, "points");
        reader.GetCachedReader().End();
        EXPECT_TRUE(reader.HasFailed()) << c.what;
        EXPECT_TRUE(std::strstr(c.what, "string") == nullptr || text.empty()) << c.what;
        EXPECT_TRUE(floats.empty() && floats.capacity() == 0) << c.what;
        EXPECT_TRUE(std::strstr(c.what, "records") == nullptr || points.empty()) << c.what;
        EXPECT_NE(console.GetText().find("Position out of bounds!"), std::string::npos) << c.what;
    }
}

TEST(BinaryTransfer, CountIsCheckedAgainstTheWindowNotTheSource) {
    ConsoleCapture console;
    DynamicArray<uint8_t> bytes;
    SetBytes(bytes, {0x02, 0x00, 0x00, 0x00, 'a', 'b', 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 'x', 'y'});
    MemoryCacheReader source(bytes);
    BinaryTransferReader reader;
    reader.GetCachedReader().Begin(source, 8, 5);
    EngineString text;
    reader.Transfer(text, "text");
    EXPECT_TRUE(reader.HasFailed()) << "two characters after the count pass the window's end at 13";
    EXPECT_TRUE(text.empty());
    reader.GetCachedReader().End();
}

TEST(BinaryTransfer, ZeroLengthTypelessBlobAlignsOnlyTheWriter) {
    DynamicArray<uint8_t> bytes;
    {
        MemoryCacheWriter sink(bytes);
        BinaryTransferWriter writer;
        ASSERT_TRUE(writer.GetCachedWriter().Begin(sink));
        uint8_t flag = 9;
        writer.Transfer(flag, "flag");
        int32_t length = 0;
        writer.TransferTypeless(&length, "blob");
        writer.TransferTypelessData(length, nullptr);
        EXPECT_EQ(writer.GetCachedWriter().GetPosition(), 8u);
        ASSERT_TRUE(writer.GetCachedWriter().End());
    }
    MemoryCacheReader source(bytes);
    BinaryTransferReader reader;
    reader.GetCachedReader().Begin(source, 0, bytes.size());
    uint8_t flag = 0;
    reader.Transfer(flag, "flag");
    reader.Align();
    int32_t length = -1;
    reader.TransferTypeless(&length, "blob");
    EXPECT_EQ(length, 0);
    reader.TransferTypelessData(length, nullptr);
    EXPECT_EQ(reader.GetCachedReader().GetPosition(), 8u);
    EXPECT_EQ(flag, 9);
    reader.GetCachedReader().End();
}

TEST(BinaryTransfer, TypelessLengthBeyondWindowReadsAsZero) {
    ConsoleCapture console;
    DynamicArray<uint8_t> bytes;
    SetBytes(bytes, {0x00, 0x01, 0x00, 0x00, 1, 2, 3, 4});
    MemoryCacheReader source(bytes);
    BinaryTransferReader reader;
    reader.GetCachedReader().Begin(source, 0, bytes.size());
    int32_t length = -1;
    reader.TransferTypeless(&length, "blob");
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(reader.HasFailed());
    reader.GetCachedReader().End();
}

struct Flags {
    bool single = false;
    DynamicArray<bool> many;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(single, "single");
        transfer.Align();
        transfer.Transfer(many, "many");
    }
};

TEST(BinaryTransfer, AnyNonZeroStoredByteReadsAsTrue) {
    DynamicArray<uint8_t> bytes;
    SetBytes(bytes, {0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x01});
    Flags flags;
    ASSERT_TRUE(ReadRecord(flags, bytes));
    EXPECT_TRUE(flags.single);
    ASSERT_EQ(flags.many.size(), 3u);
    EXPECT_FALSE(flags.many[0]);
    EXPECT_TRUE(flags.many[1]);
    EXPECT_TRUE(flags.many[2]);
}

class RecordingFunctor : public GenerateIDFunctor {
public:
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) override {
        m_Seen.emplace_back(instanceID, metaFlags);
        return instanceID * 10;
    }
    std::vector<std::pair<int32_t, uint32_t>> m_Seen;
};

struct Holder {
    PPtr<Object> plain;
    std::vector<PPtr<Object>> followed;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(plain, "plain", 0x10);
        transfer.Transfer(followed, "followed", kMetaCollectReferences);
    }
};

TEST(RemapPPtrTransfer, VisitsReferencesWithStackedMetaFlags) {
    Holder holder;
    holder.plain = PPtr<Object>(2);
    holder.followed = {PPtr<Object>(4), PPtr<Object>(6)};
    for (const bool readReferences : {false, true}) {
        Holder copy = holder;
        RecordingFunctor functor;
        RemapPPtrTransfer remap(0, readReferences);
        remap.SetGenerateIDFunctor(&functor);
        remap.Transfer(copy, "Base", 0x100);
        const std::vector<std::pair<int32_t, uint32_t>> expected = {{2, 0x110}, {4, 0x140}, {6, 0x140}};
        EXPECT_EQ(functor.m_Seen, expected);
        EXPECT_EQ(remap.GetMetaFlags(), 0u) << "every push was popped";
        EXPECT_EQ(copy.followed[1].GetInstanceID(), readReferences ? 60 : 6);
        EXPECT_EQ(copy.plain.GetInstanceID(), readReferences ? 20 : 2);
    }
}

} // namespace
} // namespace Orvex
