/*
 * Checks writing an object to bytes, reading it back, copying one object onto another and
 * collecting the objects reachable through references. The test records send writing, reading,
 * reference remapping and type tree building through one templated Transfer each, so the order of
 * calls in it fixes the stored layout. The fixture owns the records it makes and captures the
 * console, because a refusal shows up both as a false result and as a message. Records also log
 * their wake-ups and remap passes, which lets a test tell that something did not happen or
 * happened just once.
 */
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/CacheWriterBase.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/Tests/EngineClassesForTests.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace Orvex {
namespace {

// Test records made outside the class registry; the IDs are ones no engine class uses.
class RecordBase : public Object {
public:
    RecordBase() : Object(kMemBaseObject, kCreateObjectDefault) {}
    ~RecordBase() override {
        // Releasing the identity here keeps the ID from outliving its record; the collection test
        // needs this to obtain an ID that no longer has an object. An ID of 0 means there is
        // nothing to release.
        if (GetInstanceID() != 0)
            ReleaseObjectIdentity(this);
    }
    void OnLoaded(int32_t awakeMode) override { m_AwakeModes.push_back(awakeMode); }

    // One entry per OnLoaded call: an empty list means the record was never woken, and {4} means
    // it was woken once with mode 4.
    std::vector<int32_t> m_AwakeModes;
};

// Two 32-bit words: eight stored bytes.
class TwoWordRecord : public RecordBase {
public:
    static constexpr int32_t kClassID = 200;

    TwoWordRecord() { AllocateNextInstanceID(this); }
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override { Transfer(transfer); }
    void TransferRead(BinaryTransferReader& transfer) override { Transfer(transfer); }

    // Reader and writer instantiate the same body, so both agree on the layout. Swapping the two
    // lines would keep round trips working but change the bytes the tests spell out.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_First, "m_First");
        transfer.Transfer(m_Second, "m_Second");
    }

    int32_t m_First = 0;
    int32_t m_Second = 0;
};

// References the collector follows and one it does not; counts its remap passes.
class LinkedRecord : public RecordBase {
public:
    static constexpr int32_t kClassID = 201;

    LinkedRecord() { AllocateNextInstanceID(this); }
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override { Transfer(transfer); }
    void TransferRead(BinaryTransferReader& transfer) override { Transfer(transfer); }
    void TransferRemap(RemapPPtrTransfer& transfer) override {
        // The collector reaches a record's references through this call, so the count tells how
        // often the record was walked.
        ++m_RemapPasses;
        Transfer(transfer);
    }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Value, "m_Value");
        // The flag on this field is what makes the collector follow it; m_Ignored is transferred
        // without it and serves as the counterexample.
        transfer.Transfer(m_Followed, "m_Followed", kMetaCollectReferences);
        transfer.Transfer(m_Ignored, "m_Ignored");
    }

    // Stores the target's ID and not its address, so a reference may name an object that is
    // already gone.
    void Follow(const Object& target) { m_Followed.push_back(PPtr<Object>(target.GetInstanceID())); }

    int32_t m_Value = 0;
    DynamicArray<PPtr<Object>> m_Followed;
    PPtr<Object> m_Ignored;
    int32_t m_RemapPasses = 0;
};

// Serializes as many fields as its instance says, as a script component does.
class ScriptLikeRecord : public RecordBase {
public:
    static constexpr int32_t kClassID = 202;

    // fieldCount must lie between 0 and 3, as m_Fields and the name table hold three entries and
    // the loop in Transfer does not check.
    explicit ScriptLikeRecord(int32_t fieldCount) : m_FieldCount(fieldCount) { AllocateNextInstanceID(this); }
    int32_t GetClassID() const override { return kClassID; }
    bool IsScriptComponent() const override { return true; }
    void TransferWrite(BinaryTransferWriter& transfer) override { Transfer(transfer); }
    void TransferRead(BinaryTransferReader& transfer) override { Transfer(transfer); }
    // Describes this instance and not the class: with a field count of 2 the root gets m_Speed and
    // m_Health, with 3 also m_Armor. Fields transferred between BeginField and EndField become
    // children of the root.
    void TransferTypeTree(TypeTreeTransfer& transfer) override {
        transfer.BeginField("Base", "ScriptLikeRecord", this, kMetaNone);
        Transfer(transfer);
        transfer.EndField();
    }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        static const char* const kNames[] = {"m_Speed", "m_Health", "m_Armor"};
        for (int32_t i = 0; i < m_FieldCount; ++i)
            transfer.Transfer(m_Fields[i], kNames[i]);
    }

    int32_t m_FieldCount;
    int32_t m_Fields[3] = {};
};

// A sink that cannot give any block.
class RefusingSink : public CacheWriterBase {
public:
    // Succeeds on purpose, so that the failure a test sees can come only from LockBlock.
    bool FinishWriting(size_t) override { return true; }
    bool LockBlock(size_t, uint8_t** begin, uint8_t** end) override {
        *begin = *end = nullptr;
        return false;
    }
    void UnlockBlock(size_t) override {}
    size_t GetBlockSize() const override { return 256; }
    const char* GetName() const override { return "refusing"; }
    size_t GetLength() const override { return 0; }
};

void Fill(DynamicArray<uint8_t>& bytes, std::initializer_list<uint8_t> values) {
    for (const uint8_t value : values)
        bytes.push_back(value);
}

std::vector<uint8_t> Contents(const DynamicArray<uint8_t>& bytes) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

class InMemorySerializationTest : public testing::Test {
protected:
    void SetUp() override { EnsureEngineClassesRegistered(); }

    // The returned reference stays valid while m_Objects grows, since the vector moves only the
    // owning pointers and the records stay where they are on the heap.
    template <class T, class... Arguments>
    T& Make(Arguments... arguments) {
        auto object = std::make_unique<T>(arguments...);
        T& made = *object;
        m_Objects.push_back(std::move(object));
        return made;
    }

    std::vector<std::unique_ptr<RecordBase>> m_Objects;
    // Declared after m_Objects and therefore destroyed before it, so the records are torn down
    // when the capture has already ended.
    ConsoleCapture m_Console;
};

TEST_F(InMemorySerializationTest, WritingReplacesWhatTheArrayHeld) {
    TwoWordRecord& record = Make<TwoWordRecord>();
    record.m_First = 0x11223344;
    record.m_Second = -2;
    DynamicArray<uint8_t> bytes;
    // Twelve filler bytes against eight written ones: a tail left over from the old contents would
    // show in the comparison.
    Fill(bytes, {0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB});

    EXPECT_TRUE(WriteObjectToVector(record, bytes, 0));
    // Each word is stored low byte first, with no header or padding: 0x11223344 gives 44 33 22 11,
    // and -2, which is 0xFFFFFFFE, gives FE FF FF FF.
    const std::vector<uint8_t> expected = {0x44, 0x33, 0x22, 0x11, 0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(Contents(bytes), expected);
    EXPECT_EQ(m_Console.GetText(), "");
}

TEST_F(InMemorySerializationTest, ReadingFewerBytesThanTheArrayHoldsIsNoError) {
    TwoWordRecord& record = Make<TwoWordRecord>();
    DynamicArray<uint8_t> bytes;
    // The second word is 0, 1, 0, 0, which reads as 1 * 256 = 256. The four nines lie past the
    // record's eight bytes.
    Fill(bytes, {7, 0, 0, 0, 0, 1, 0, 0, 9, 9, 9, 9});

    EXPECT_TRUE(ReadObjectFromVector(record, bytes, 0));
    EXPECT_EQ(record.m_First, 7);
    EXPECT_EQ(record.m_Second, 256);
    EXPECT_EQ(m_Console.GetText(), "");
}

TEST_F(InMemorySerializationTest, ReadingPastTheEndReadsZerosAndReports) {
    TwoWordRecord& record = Make<TwoWordRecord>();
    // A nonzero start value, so that the 0 expected later proves the failed read stored something.
    record.m_Second = 5;
    DynamicArray<uint8_t> bytes;
    // Five bytes hold the first word and one byte of the second. The cut word must read as 0 and
    // not as 1, so the lone byte may not leak into it.
    Fill(bytes, {3, 0, 0, 0, 1});

    EXPECT_FALSE(ReadObjectFromVector(record, bytes, 0));
    EXPECT_EQ(record.m_First, 3);
    EXPECT_EQ(record.m_Second, 0);
    EXPECT_TRUE(Contains(m_Console.GetText(), "Error while reading serialized data."));
}

TEST_F(InMemorySerializationTest, ASinkThatFailsIsReported) {
    TwoWordRecord& record = Make<TwoWordRecord>();
    RefusingSink sink;
    // Starts at 1 so that the 0 expected below shows the count is set on failure too.
    size_t written = 1;

    EXPECT_FALSE(WriteObjectToCache(record, sink, 0, written));
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(Contains(m_Console.GetText(), "Error while writing serialized data."));
}

TEST_F(InMemorySerializationTest, ReferencesSurviveTheRoundTripAsInstanceIDs) {
    LinkedRecord& source = Make<LinkedRecord>();
    LinkedRecord& target = Make<LinkedRecord>();
    source.m_Value = 42;
    source.Follow(target);
    // No object made here has this ID; it must come back unchanged, even from a field the
    // collector ignores.
    source.m_Ignored = PPtr<Object>(-1234);
    DynamicArray<uint8_t> bytes;

    ASSERT_TRUE(WriteObjectToVector(source, bytes, 0));
    // Value, count, one reference and the other, each reference two words.
    EXPECT_EQ(bytes.size(), 4u + 4u + 8u + 8u);
    LinkedRecord& copy = Make<LinkedRecord>();
    ASSERT_TRUE(ReadObjectFromVector(copy, bytes, 0));
    EXPECT_EQ(copy.m_Value, 42);
    ASSERT_EQ(copy.m_Followed.size(), 1u);
    EXPECT_EQ(copy.m_Followed[0].GetInstanceID(), target.GetInstanceID());
    EXPECT_EQ(copy.m_Ignored.GetInstanceID(), -1234);
}

TEST_F(InMemorySerializationTest, CopyBetweenClassesIsRefusedAndLeavesTheDestination) {
    TwoWordRecord& source = Make<TwoWordRecord>();
    LinkedRecord& destination = Make<LinkedRecord>();
    source.m_First = 1;
    destination.m_Value = 77;

    EXPECT_FALSE(CopySerialized(source, destination));
    EXPECT_EQ(destination.m_Value, 77);
    EXPECT_TRUE(destination.m_AwakeModes.empty());
    EXPECT_TRUE(Contains(m_Console.GetText(), "Source and Destination Types do not match"));
}

TEST_F(InMemorySerializationTest, CopyWithinAClassCopiesAndWakesTheDestinationWithMode4) {
    LinkedRecord& source = Make<LinkedRecord>();
    LinkedRecord& destination = Make<LinkedRecord>();
    LinkedRecord& other = Make<LinkedRecord>();
    source.m_Value = -9;
    source.Follow(other);

    EXPECT_TRUE(CopySerialized(source, destination));
    EXPECT_EQ(destination.m_Value, -9);
    ASSERT_EQ(destination.m_Followed.size(), 1u);
    EXPECT_EQ(destination.m_Followed[0].GetInstanceID(), other.GetInstanceID());
    // The braces make a list with the single element 4, not four zeros.
    EXPECT_EQ(destination.m_AwakeModes, std::vector<int32_t>{4});
    EXPECT_TRUE(source.m_AwakeModes.empty());
}

TEST_F(InMemorySerializationTest, PerInstanceLayoutsAreComparedBeforeCopying) {
    ScriptLikeRecord& source = Make<ScriptLikeRecord>(2);
    source.m_Fields[0] = 10;
    source.m_Fields[1] = 20;

    ScriptLikeRecord& different = Make<ScriptLikeRecord>(3);
    different.m_Fields[0] = 5;
    // Both records report class 202, so comparing class IDs would let this copy through; only the
    // layouts, two fields against three, tell them apart.
    EXPECT_FALSE(CopySerialized(source, different));
    EXPECT_EQ(different.m_Fields[0], 5);
    EXPECT_TRUE(different.m_AwakeModes.empty());
    EXPECT_TRUE(Contains(m_Console.GetText(), "Source and Destination Types do not match"));

    ScriptLikeRecord& same = Make<ScriptLikeRecord>(2);
    EXPECT_TRUE(CopySerialized(source, same));
    EXPECT_EQ(same.m_Fields[0], 10);
    EXPECT_EQ(same.m_Fields[1], 20);
    EXPECT_EQ(same.m_AwakeModes, std::vector<int32_t>{4});
}

TEST_F(InMemorySerializationTest, CollectionFollowsOnlyMarkedReferencesToExistingObjects) {
    LinkedRecord& a = Make<LinkedRecord>();
    LinkedRecord& b = Make<LinkedRecord>();
    LinkedRecord& unmarked = Make<LinkedRecord>();
    // Keeps the ID of a record destroyed at the end of the inner scope, giving a reference whose
    // target no longer exists.
    int32_t goneID;
    {
        LinkedRecord gone;
        goneID = gone.GetInstanceID();
    }
    a.Follow(b);
    b.Follow(a);
    a.m_Ignored = PPtr<Object>(unmarked.GetInstanceID());
    a.m_Followed.push_back(PPtr<Object>(goneID));
    a.m_Followed.push_back(PPtr<Object>(0));

    // The -1 put in beforehand must survive, as collection adds to the caller's set and does not
    // clear it.
    std::set<int32_t> ids = {-1};
    CollectReferencedObjects(a, ids);
    // The starting object is part of the result, while the destroyed record's ID and the null ID 0
    // are left out. The cycle from a to b and back ends because a is already in the set.
    EXPECT_EQ(ids, (std::set<int32_t>{-1, a.GetInstanceID(), b.GetInstanceID()}));
    EXPECT_EQ(a.m_RemapPasses, 1);
    EXPECT_EQ(b.m_RemapPasses, 1);
    EXPECT_EQ(unmarked.m_RemapPasses, 0);
}

TEST_F(InMemorySerializationTest, CollectionWalksEachObjectOnceAcrossJoiningPaths) {
    LinkedRecord& a = Make<LinkedRecord>();
    LinkedRecord& b = Make<LinkedRecord>();
    LinkedRecord& c = Make<LinkedRecord>();
    LinkedRecord& d = Make<LinkedRecord>();
    a.Follow(b);
    a.Follow(c);
    b.Follow(d);
    c.Follow(d);
    // Closes a cycle on top of the diamond, where d is reached through both b and c; each record
    // must still be walked once.
    d.Follow(a);

    std::set<int32_t> ids;
    CollectReferencedObjects(a, ids);
    EXPECT_EQ(ids.size(), 4u);
    for (LinkedRecord* record : {&a, &b, &c, &d})
        EXPECT_EQ(record->m_RemapPasses, 1);

    // A second call over a set that holds them already walks nothing more.
    CollectReferencedObjects(b, ids);
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(b.m_RemapPasses, 1);
}

TEST_F(InMemorySerializationTest, CollectionOfALongChainDoesNotDeepenTheStack) {
    // Long enough that a walk nesting a few calls per link would be likely to exhaust an ordinary
    // thread stack.
    constexpr int kLength = 100000;
    std::vector<LinkedRecord*> chain;
    for (int i = 0; i < kLength; ++i)
        chain.push_back(&Make<LinkedRecord>());
    for (int i = 0; i + 1 < kLength; ++i)
        chain[i]->Follow(*chain[i + 1]);

    std::set<int32_t> ids;
    CollectReferencedObjects(*chain[0], ids);
    EXPECT_EQ(ids.size(), static_cast<size_t>(kLength));
    // Finding the last record's ID shows that the walk got to the far end of the chain.
    EXPECT_EQ(ids.count(chain.back()->GetInstanceID()), 1u);
}

} // namespace
} // namespace Orvex
