/*
 * Checks how object references and colours are stored, read back, described in a type tree and
 * remapped. The tests push values through the binary writer and reader and compare exact bytes,
 * then the values that come back. Where files matter, a fixture installs a fake manager as the
 * global one; it converts between instance IDs and file pairs from a small fixed table and logs
 * each question, so a test can also prove that nothing was asked. The colour, type tree and remap
 * tests share one record whose single Transfer method serves all of these passes.
 */
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/Tests/EngineClassesForTests.h"
#include "Runtime/ObjectModel/Serialize/Tests/SerializeTestRecords.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

// Knows three file objects, none of which can be loaded (their files are gone), and records every
// question the passes and the resolver ask.
class FakeFileReferences : public PathNamePersistentManager {
public:
    Object* LoadObject(int32_t instanceID) override {
        m_Loads.push_back(instanceID);
        return nullptr;
    }
    Object* LoadObjectImmediately(int32_t instanceID) override {
        m_ImmediateLoads.push_back(instanceID);
        return nullptr;
    }
    // An ID outside the table gives the default pair, which is stored as eight zero bytes; 0 and
    // -20 take this path in the file-form test.
    LocalFileReference InstanceIDToLocalReference(int32_t instanceID) override {
        m_ToPair.push_back(instanceID);
        for (const auto& [id, reference] : kKnown) {
            if (id == instanceID)
                return reference;
        }
        return {};
    }
    // Both halves must match, so (0, 0) and other pairs outside the table give 0, the null
    // reference. The question is logged first, which lets a test count null pairs too.
    int32_t ActiveLocalReferenceToInstanceID(const LocalFileReference& reference) override {
        m_ToID.emplace_back(reference.fileID, reference.pathID);
        for (const auto& [id, known] : kKnown) {
            if (known.fileID == reference.fileID && known.pathID == reference.pathID)
                return id;
        }
        return 0;
    }

    // The rows cover file 0 with a small path ID, a negative path ID, and a negative file ID whose
    // path ID has four different bytes, so a swapped byte order would show.
    static constexpr std::pair<int32_t, LocalFileReference> kKnown[] = {
        {10, {0, 5}}, {12, {2, -7}}, {0x7FFFFFFE, {-1, 0x12345678}}};
    std::vector<int32_t> m_Loads;
    std::vector<int32_t> m_ImmediateLoads;
    std::vector<int32_t> m_ToPair;
    std::vector<std::pair<int32_t, int32_t>> m_ToID;
};

class ReferenceTransfer : public testing::Test {
protected:
    void SetUp() override {
        // The earlier manager is kept and put back in TearDown, since m_Manager dies with the
        // fixture and the global pointer must not outlive it.
        m_Previous = GetPersistentManagerPtr();
        SetPersistentManager(&m_Manager);
    }
    void TearDown() override { SetPersistentManager(m_Previous); }

    FakeFileReferences m_Manager;
    PersistentManager* m_Previous = nullptr;
};

std::vector<uint8_t> AsVector(const DynamicArray<uint8_t>& bytes) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Fills the caller's buffer and returns it, so the call can sit inside a ReadRecord argument. The
// bytes are copied, so a braced temporary may be passed as values.
const DynamicArray<uint8_t>& AsBytes(const std::vector<uint8_t>& values, DynamicArray<uint8_t>& bytes) {
    bytes.resize_uninitialized(values.size());
    std::memcpy(bytes.data(), values.data(), values.size());
    return bytes;
}

TEST_F(ReferenceTransfer, PlainFormIsTheInstanceIDThenAZeroWordAndTheSecondWordIsIgnored) {
    // Negative IDs are stored in two's complement, low byte first: -10002 is 0xFFFFD8EE and gives
    // EE D8 FF FF. storedSecondWord replaces the zero word on the way back in.
    struct Case {
        int32_t instanceID;
        std::vector<uint8_t> written;
        std::vector<uint8_t> storedSecondWord;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF}},
        {2, {0x02, 0, 0, 0, 0, 0, 0, 0}, {0xEF, 0xBE, 0xAD, 0xDE}},
        {-10002, {0xEE, 0xD8, 0xFF, 0xFF, 0, 0, 0, 0}, {0x01, 0x00, 0x00, 0x00}},
        {INT32_MIN, {0, 0, 0, 0x80, 0, 0, 0, 0}, {0x00, 0x00, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        PPtr<Object> reference(c.instanceID);
        DynamicArray<uint8_t> bytes;
        ASSERT_TRUE(WriteRecord(reference, bytes));
        EXPECT_EQ(AsVector(bytes), c.written) << c.instanceID;

        std::vector<uint8_t> stored(c.written.begin(), c.written.begin() + 4);
        stored.insert(stored.end(), c.storedSecondWord.begin(), c.storedSecondWord.end());
        // Starts at 77, which is in no case, so that a read that leaves the reference alone fails,
        // even for the ID 0.
        PPtr<Object> back(77);
        DynamicArray<uint8_t> storedBytes;
        ASSERT_TRUE(ReadRecord(back, AsBytes(stored, storedBytes)));
        EXPECT_EQ(back.GetInstanceID(), c.instanceID);
    }
    EXPECT_TRUE(m_Manager.m_ToPair.empty() && m_Manager.m_ToID.empty())
        << "in-memory copies keep instance IDs";
}

TEST_F(ReferenceTransfer, FileFormIsTheManagersFileAndPathPair) {
    struct Case {
        int32_t instanceID;
        std::vector<uint8_t> written;
    };
    const Case cases[] = {
        {10, {0, 0, 0, 0, 0x05, 0, 0, 0}},
        {12, {0x02, 0, 0, 0, 0xF9, 0xFF, 0xFF, 0xFF}},
        {0x7FFFFFFE, {0xFF, 0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
        // Null, and an ID that no file holds, are stored as the null pair.
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {-20, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PPtr<Object> reference(c.instanceID);
        DynamicArray<uint8_t> bytes;
        ASSERT_TRUE(WriteRecord(reference, bytes, kTransferFileReferences));
        EXPECT_EQ(AsVector(bytes), c.written) << c.instanceID;

        PPtr<Object> back(77);
        ASSERT_TRUE(ReadRecord(back, bytes, kTransferFileReferences));
        // -20 went out as the null pair, so it can't come back; it is the only negative ID in the
        // cases and reads as 0.
        EXPECT_EQ(back.GetInstanceID(), c.instanceID < 0 ? 0 : c.instanceID) << c.instanceID;
    }
    // There is one question per read, so the null pair is also passed to the manager and not
    // short-cut in the reader.
    ASSERT_EQ(m_Manager.m_ToID.size(), std::size(cases));
    EXPECT_EQ(m_Manager.m_ToID[1], std::make_pair(2, -7)) << "the pair is handed over as stored";
}

TEST_F(ReferenceTransfer, ReferenceArraysStoreACountThenOnePairPerElement) {
    std::vector<PPtr<Object>> references = {PPtr<Object>(12), PPtr<Object>(10)};
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteRecord(references, bytes, kTransferFileReferences));
    // Four bytes of count and eight for each of two elements make 20 bytes, with no padding
    // between them. The elements run against the table's order, so the order must come from the
    // array.
    const std::vector<uint8_t> expected = {
        0x02, 0, 0, 0,                         // count
        0x02, 0, 0, 0, 0xF9, 0xFF, 0xFF, 0xFF, // (2, -7)
        0,    0, 0, 0, 0x05, 0,    0,    0,    // (0, 5)
    };
    EXPECT_EQ(AsVector(bytes), expected);

    std::vector<PPtr<Object>> back;
    ASSERT_TRUE(ReadRecord(back, bytes, kTransferFileReferences));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].GetInstanceID(), 12);
    EXPECT_EQ(back[1].GetInstanceID(), 10);
}

TEST_F(ReferenceTransfer, ReferenceIntoAMissingFileReadsButResolvesToNull) {
    DynamicArray<uint8_t> bytes;
    PPtr<Object> reference;
    ASSERT_TRUE(ReadRecord(reference, AsBytes({0x02, 0, 0, 0, 0xF9, 0xFF, 0xFF, 0xFF}, bytes),
                           kTransferFileReferences));
    // The read itself only turns (2, -7) into 12 through the table; no load is asked for until
    // Resolve.
    ASSERT_EQ(reference.GetInstanceID(), 12);
    EXPECT_EQ(PPtr<Object>::Resolve(reference.GetInstanceID()), nullptr);
    EXPECT_EQ(m_Manager.m_ImmediateLoads, std::vector<int32_t>{12})
        << "the main thread loads and finishes at once";

    // Null, and run-time IDs no longer in the map, never reach the manager.
    EXPECT_EQ(PPtr<Object>::Resolve(0), nullptr);
    EXPECT_EQ(PPtr<Object>::Resolve(-123456), nullptr);
    EXPECT_EQ(m_Manager.m_ImmediateLoads.size(), 1u);
    EXPECT_TRUE(m_Manager.m_Loads.empty());
}

// Runs without the fixture, because that would install the fake manager. ID 10 and the pair (1, 5)
// are both non-null on the way in, so the zeros show that neither side keeps a raw ID when there
// is no manager to convert it.
TEST(ReferenceTransferWithoutManager, FileFormIsTheNullPairBothWays) {
    PersistentManager* previous = GetPersistentManagerPtr();
    SetPersistentManager(nullptr);
    PPtr<Object> reference(10);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteRecord(reference, bytes, kTransferFileReferences));
    EXPECT_EQ(AsVector(bytes), std::vector<uint8_t>(8, 0));
    PPtr<Object> back(10);
    ASSERT_TRUE(ReadRecord(back, AsBytes({0x01, 0, 0, 0, 0x05, 0, 0, 0}, bytes), kTransferFileReferences));
    EXPECT_EQ(back.GetInstanceID(), 0);
    SetPersistentManager(previous);
}

// --- Colours -------------------------------------------------------------------------------------

struct ColouredRecord {
    static const char* GetTypeString() { return "ColouredRecord"; }
    PPtr<Object> m_Texture;
    ColorRGBAf m_Color;
    ColorRGBA32 m_Packed;

    // Fields are visited in stored order: 8 bytes of reference, 16 of float colour and 4 of packed
    // colour, 28 in all. The flags given to the first two add nothing to the bytes; they show up
    // in the type tree and remap tests.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Texture, "m_Texture", 2048);
        transfer.Transfer(m_Color, "m_Color", 2048);
        transfer.Transfer(m_Packed, "m_Packed");
    }
};

TEST(ColorTransfer, FloatColourIsFourFloatsAndPackedColourOneWordRedFirst) {
    ColouredRecord record;
    record.m_Texture = PPtr<Object>(4);
    record.m_Color = ColorRGBAf(1.0f, 0.5f, -2.0f, 0.25f);
    record.m_Packed = ColorRGBA32(0x44332211u);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteRecord(record, bytes));
    const std::vector<uint8_t> expected = {
        0x04, 0,    0,    0,    0,    0,    0,    0,    // reference, plain form
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x3F, // 1, 0.5
        0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x80, 0x3E, // -2, 0.25
        0x11, 0x22, 0x33, 0x44,                         // r, g, b, a
    };
    EXPECT_EQ(AsVector(bytes), expected);

    ColouredRecord back;
    ASSERT_TRUE(ReadRecord(back, bytes));
    EXPECT_EQ(back.m_Color.r, 1.0f);
    EXPECT_EQ(back.m_Color.g, 0.5f);
    EXPECT_EQ(back.m_Color.b, -2.0f);
    EXPECT_EQ(back.m_Color.a, 0.25f);
    EXPECT_EQ(back.m_Packed.r, 0x11);
    EXPECT_EQ(back.m_Packed.g, 0x22);
    EXPECT_EQ(back.m_Packed.b, 0x33);
    EXPECT_EQ(back.m_Packed.a, 0x44);
}

// The record is placed so that, in turn, the packed colour, the float colour and the reference
// straddle the 256-byte block edge of the in-memory writer and of the block reader.
TEST(ColorTransfer, FieldsCrossingABlockEdgeKeepTheirBytes) {
    constexpr size_t kBlock = 256;
    // The record holds the reference at 0, the float colour at 8 and the packed colour at 24. From
    // 230, the packed colour lies at 254 to 257; from 246, the red float does; from 250, the
    // reference's second word; from 254, its first. Each time a four-byte value is split two and
    // two by the edge at 256.
    for (const size_t start : {kBlock - 26, kBlock - 10, kBlock - 6, kBlock - 2}) {
        ColouredRecord record;
        record.m_Texture = PPtr<Object>(-6);
        record.m_Color = ColorRGBAf(0.125f, -1.0f, 3.0f, 1.0f);
        record.m_Packed = ColorRGBA32(0xA1B2C3D4u);
        DynamicArray<uint8_t> bytes;
        {
            MemoryCacheWriter sink(bytes);
            BinaryTransferWriter writer;
            ASSERT_TRUE(writer.GetCachedWriter().Begin(sink));
            const std::vector<uint8_t> padding(start, 0xCC);
            writer.WriteDirect(padding.data(), padding.size());
            writer.Transfer(record, "record");
            ASSERT_TRUE(writer.GetCachedWriter().End());
        }
        // Runs to the end of the buffer, so the comparison also fails if more than the record's 28
        // bytes follow the padding.
        const std::vector<uint8_t> stored(bytes.begin() + start, bytes.end());
        const std::vector<uint8_t> expected = {
            0xFA, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, // reference -6
            0x00, 0x00, 0x00, 0x3E, 0x00, 0x00, 0x80, 0xBF, // 0.125, -1
            0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x3F, // 3, 1
            0xD4, 0xC3, 0xB2, 0xA1,                         // r, g, b, a
        };
        EXPECT_EQ(stored, expected) << start;

        // The largest start gives 254 + 28 = 282 bytes, so two blocks suffice for each case, and
        // the zero fill makes the second a whole block.
        std::vector<uint8_t> image(2 * kBlock, 0);
        std::memcpy(image.data(), bytes.data(), bytes.size());
        uint8_t* blocks[] = {image.data(), image.data() + kBlock};
        MemoryCacherReadBlocks source(blocks, bytes.size(), kBlock);
        BinaryTransferReader reader;
        reader.GetCachedReader().Begin(source, start, bytes.size() - start);
        ColouredRecord back;
        reader.Transfer(back, "record");
        reader.GetCachedReader().End();
        EXPECT_FALSE(reader.HasFailed()) << start;
        EXPECT_EQ(back.m_Texture.GetInstanceID(), -6) << start;
        EXPECT_EQ(back.m_Color.r, 0.125f) << start;
        EXPECT_EQ(back.m_Color.g, -1.0f) << start;
        EXPECT_EQ(back.m_Color.b, 3.0f) << start;
        EXPECT_EQ(back.m_Color.a, 1.0f) << start;
        EXPECT_EQ(back.m_Packed.GetUInt32(), 0xA1B2C3D4u) << start;
    }
}

// --- Type tree and remapping ---------------------------------------------------------------------

TEST(ReferenceAndColorTypeTree, DescribeTheirChildrenWithFlagsAndVersions) {
    // The reference's default type name comes from the class registry.
    EnsureEngineClassesRegistered();
    ColouredRecord record;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &record, sizeof(record));
    transfer.Transfer(record, "Base");
    EXPECT_EQ(tree.m_ByteSize, 28);
    // m_Color and m_Packed share the type name ColorRGBA; the version and the children tell them
    // apart: version 1 with four floats, version 2 with one unsigned word.
    struct Case {
        const char* path;
        const char* type;
        int32_t byteSize;
        uint32_t metaFlags;
        int32_t version;
        size_t children;
    };
    // Children carry their enclosing fields' flags along with their own.
    const Case cases[] = {
        {"m_Texture", "PPtr<Object>", 8, 2048, 1, 2},
        {"m_Texture.m_FileID", "int", 4, 2048 | 1, 1, 0},
        {"m_Texture.m_PathID", "int", 4, 2048 | 1, 1, 0},
        {"m_Color", "ColorRGBA", 16, 2048 | 0x200000, 1, 4},
        {"m_Color.r", "float", 4, 2048 | 0x200000 | 1, 1, 0},
        {"m_Color.g", "float", 4, 2048 | 0x200000 | 1, 1, 0},
        {"m_Color.b", "float", 4, 2048 | 0x200000 | 1, 1, 0},
        {"m_Color.a", "float", 4, 2048 | 0x200000 | 1, 1, 0},
        {"m_Packed", "ColorRGBA", 4, 0, 2, 1},
        {"m_Packed.rgba", "unsigned int", 4, 1, 1, 0},
    };
    for (const Case& c : cases) {
        const TypeTree* node = FindTypeTreeChildByPath(tree, c.path);
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->m_Type, c.type) << c.path;
        EXPECT_EQ(node->m_ByteSize, c.byteSize) << c.path;
        EXPECT_EQ(node->m_MetaFlag, c.metaFlags) << c.path;
        EXPECT_EQ(node->m_Version, c.version) << c.path;
        EXPECT_EQ(node->m_Children.size(), c.children) << c.path;
    }
    // Lookups by path would pass in any order, so the names are joined to fix the order r, g, b,
    // a.
    std::string order;
    for (const TypeTree& child : FindTypeTreeChildByPath(tree, "m_Color")->m_Children)
        order += child.m_Name.c_str();
    EXPECT_EQ(order, "rgba");
}

TEST(ReferenceAndColorTypeTree, OwnerNamesTheReferencedClass) {
    ColouredRecord record;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &record, sizeof(record));
    // The field is opened by hand with a type name chosen by the caller, and TransferPPtr adds the
    // two ID children inside it. As the first field, it becomes the root of the tree, so m_PathID
    // is found directly under it. That child's flags are just 1, as the field passes 0 down.
    transfer.BeginField("m_Font", "PPtr<Font>", &record.m_Texture, 0);
    transfer.TransferPPtr();
    transfer.EndField();
    EXPECT_EQ(tree.m_Type, "PPtr<Font>");
    EXPECT_EQ(tree.m_ByteSize, 8);
    ASSERT_NE(FindTypeTreeChildByPath(tree, "m_PathID"), nullptr);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_PathID")->m_MetaFlag, 1u);
}

class AnswerPlusOne : public GenerateIDFunctor {
public:
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) override {
        m_Seen.emplace_back(instanceID, metaFlags);
        return instanceID + 1;
    }
    std::vector<std::pair<int32_t, uint32_t>> m_Seen;
};

TEST(ReferenceRemap, OnlyTheReferenceIsVisitedAndWrittenBackWhenAsked) {
    // The functor is asked in both runs; only with readReferences true does its answer 9 replace
    // the stored 8.
    for (const bool readReferences : {false, true}) {
        ColouredRecord record;
        record.m_Texture = PPtr<Object>(8);
        record.m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
        record.m_Packed = ColorRGBA32(0xFFFFFFFFu);
        AnswerPlusOne functor;
        RemapPPtrTransfer remap(0, readReferences);
        remap.SetGenerateIDFunctor(&functor);
        remap.Transfer(record, "Base", 0x10);
        // A single entry proves the colours were not offered. Its flags join the 0x10 of the outer
        // call with the 2048 of the field.
        EXPECT_EQ(functor.m_Seen, (std::vector<std::pair<int32_t, uint32_t>>{{8, 0x10 | 2048}}))
            << readReferences;
        EXPECT_EQ(record.m_Texture.GetInstanceID(), readReferences ? 9 : 8);
        EXPECT_EQ(record.m_Color.b, 0.5f);
        EXPECT_EQ(record.m_Packed.GetUInt32(), 0xFFFFFFFFu);
        // The flags gathered on the way down are back to 0, so none are left over for another
        // record.
        EXPECT_EQ(remap.GetMetaFlags(), 0u);
    }
}

} // namespace
} // namespace Orvex
