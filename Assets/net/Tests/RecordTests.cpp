// Assets/net/Tests/RecordTests.cpp
// The generated member set, over a family of test records that holds every field kind.
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Tests/NetTestSupport.h"
#include "Assets/net/Wave/TypeInfo.h"
#include "Assets/protocol/sample/SampleClasses.h"

#include <gtest/gtest.h>

#include <cstring>

namespace brask::protocol {
namespace {

using Tovrel::Testing::CatchRaised;
using Tovrel::Testing::FromHex;
using Tovrel::Testing::ToHex;

std::vector<uint8_t> Encode(const Tovrel::Wave::IObjectBase& record) {
    Tovrel::Network::MemStream stream;
    EXPECT_TRUE(record.Serialize(stream));
    EXPECT_EQ(stream.Length(), record.Size()) << "Size is the byte count Serialize writes";
    return stream.ToArray();
}

// A read-only view, as a received body is; the array has one byte more so that an empty body
// still has one.
bool Decode(Tovrel::Wave::IObjectBase& record, std::vector<uint8_t> bytes) {
    const auto length = static_cast<int32_t>(bytes.size());
    bytes.push_back(0xEE);
    Tovrel::Network::MemStream stream(bytes.data(), length + 1, 0, length, false);
    return record.Deserialize(stream);
}

std::shared_ptr<sample_entry> Entry(const std::u16string& name, int32_t count) {
    auto entry = sample_entry::New();
    entry->SetName(name);
    entry->SetCount(count);
    return entry;
}

// An answer with every field filled, and its encoding worked out by hand.
std::shared_ptr<sample_answer> FilledAnswer() {
    auto answer = sample_answer::New();
    answer->SetResult(1);
    answer->GetAnswerInfo()->SetName(u"h");
    answer->AddEntries(Entry(u"a", 2));
    answer->AddLabels(u"xy");
    answer->AddNumbers(-2);
    answer->SetTextTable(7, u"t");
    answer->SetEntryTable(-1, Entry(u"", 3));
    answer->AddBlob(0xAB);
    answer->SetFlag(true);
    answer->SetRatio(1.5);
    answer->SetPlayerNo(5);
    return answer;
}

const char* kFilledHex =
    "01 00 "                                           // result_
    "01 00 00 00 68 00 00 00 00 "                      // answerInfo_: "h", 0
    "01 00 00 00 01 00 00 00 61 02 00 00 00 "          // entries_: ("a", 2)
    "01 00 00 00 02 00 00 00 78 00 79 00 "             // labels_: "xy" in UTF-16
    "01 00 00 00 FE FF "                               // numbers_: -2
    "01 00 00 00 07 00 01 00 00 00 74 "                // textTable_: 7 -> "t"
    "01 00 00 00 FF FF FF FF FF FF FF FF 00 00 00 00 03 00 00 00 "  // entryTable_: -1 -> ("", 3)
    "01 00 00 00 AB "                                  // blob_
    "01 "                                              // flag_
    "00 00 00 00 00 00 F8 3F "                         // ratio_
    "05 00 00 00 00 00 00 00";                         // playerNo_

TEST(Record, EncodesEveryFieldKindInWireOrder) {
    EXPECT_EQ(ToHex(Encode(*FilledAnswer())), ToHex(FromHex(kFilledHex)));

    sample_answer decoded;
    EXPECT_TRUE(Decode(decoded, FromHex(kFilledHex)));
    EXPECT_EQ(ToHex(Encode(decoded)), ToHex(FromHex(kFilledHex)));
    EXPECT_EQ(decoded.GetEntryTable().begin()->second->GetCount(), 3);
    EXPECT_EQ(decoded.GetTextTable(7), u"t");
    EXPECT_EQ(decoded.GetTextTable(8), u"") << "an absent key gives the empty text";
    std::shared_ptr<sample_entry> found;
    EXPECT_FALSE(decoded.GetEntryTable(2, found));
    EXPECT_EQ(found, nullptr);
}

TEST(Record, EmptyRecordEncodesItsCountsAndEmptyNestedRecords) {
    sample_answer empty;
    EXPECT_TRUE(empty.Initialized());
    EXPECT_EQ(empty.Size(), 2 + 8 + 4 * 6 + 1 + 8 + 8);
    EXPECT_EQ(sample_answer::MinimumSize(), empty.Size());
    EXPECT_EQ(empty.RuntimeTypeInfo().get_Name(), "brask.protocol.sample_answer");
    EXPECT_EQ(&empty.RuntimeTypeInfo(), &sample_answer::StaticTypeInfo());
    EXPECT_EQ(sample_answer::StaticTypeInfo().get_Protocol_version(), 1);
}

// Numbers go out in chunks of a few hundred bytes with the count leading the first: a list longer
// than two chunks keeps one count and every value in order.
TEST(Record, NumberListLongerThanItsChunksEncodesOneCountThenEveryValue) {
    sample_answer answer;
    std::vector<int16_t> numbers;
    for (int16_t value = 0; value < 600; ++value)
        numbers.push_back(int16_t(value * 7 - 2000));
    answer.SetNumbers(numbers);
    const std::vector<uint8_t> bytes = Encode(answer);

    constexpr size_t kNumbersAt = 2 + 8 + 4 + 4;
    uint32_t count = 0;
    std::memcpy(&count, bytes.data() + kNumbersAt, sizeof(count));
    EXPECT_EQ(count, numbers.size());
    std::vector<int16_t> written(numbers.size());
    std::memcpy(written.data(), bytes.data() + kNumbersAt + sizeof(count), written.size() * sizeof(int16_t));
    EXPECT_EQ(written, numbers);

    sample_answer decoded;
    EXPECT_TRUE(Decode(decoded, bytes));
    EXPECT_EQ(decoded.GetNumbers(), numbers);
}

TEST(Record, EveryCutOfAnEncodingFailsWithoutHarm) {
    const std::vector<uint8_t> whole = FromHex(kFilledHex);
    for (size_t length = 0; length < whole.size(); ++length) {
        sample_answer record;
        EXPECT_FALSE(Decode(record, std::vector<uint8_t>(whole.begin(), whole.begin() + long(length)))) << length;
    }
}

// A stream that is not a memory stream, over one that is: records read it field by field.
class ForwardingStream final : public Tovrel::Network::Stream {
public:
    explicit ForwardingStream(Tovrel::Network::MemStream& inner) : m_Inner(inner) {}
    bool CanRead() const override { return m_Inner.CanRead(); }
    bool CanSeek() const override { return m_Inner.CanSeek(); }
    bool CanWrite() const override { return m_Inner.CanWrite(); }
    int64_t Length() const override { return m_Inner.Length(); }
    int64_t GetPosition() const override { return m_Inner.GetPosition(); }
    void SetPosition(int64_t value) override { m_Inner.SetPosition(value); }
    void Dispose(bool disposing) override { m_Inner.Dispose(disposing); }
    void Flush() override { m_Inner.Flush(); }
    int32_t Read(uint8_t* buffer, int32_t bufferLength, int32_t offset, int32_t count) override {
        return m_Inner.Read(buffer, bufferLength, offset, count);
    }
    int32_t ReadByte() override { return m_Inner.ReadByte(); }
    int64_t Seek(int64_t offset, Tovrel::Network::SeekOrigin origin) override {
        return m_Inner.Seek(offset, origin);
    }
    void SetLength(int64_t value) override { m_Inner.SetLength(value); }
    void Write(const uint8_t* buffer, int32_t bufferLength, int32_t offset, int32_t count) override {
        m_Inner.Write(buffer, bufferLength, offset, count);
    }
    void WriteByte(uint8_t value) override { m_Inner.WriteByte(value); }

private:
    Tovrel::Network::MemStream& m_Inner;
};

// Read through another stream than memory, every field kind, the tables' texts among them, decodes
// as from memory, and every cut still fails.
TEST(Record, DecodesFromAnyStreamAsFromMemory) {
    std::vector<uint8_t> whole = FromHex(kFilledHex);
    for (size_t length = 0; length <= whole.size(); ++length) {
        Tovrel::Network::MemStream memory(whole.data(), int32_t(whole.size()), 0, int32_t(length), false);
        ForwardingStream stream(memory);
        sample_answer decoded;
        const bool read = decoded.Deserialize(stream);
        EXPECT_EQ(read, length == whole.size()) << length;
        if (read) {
            EXPECT_EQ(ToHex(Encode(decoded)), ToHex(whole));
            EXPECT_EQ(decoded.GetTextTable(7), u"t");
        }
    }
}

// A table's texts keep what was sent, an empty one and one longer than a pool block among them,
// through a decode, a copy and a text replaced by a shorter one.
TEST(Record, TextTableKeepsEmptyAndLongTexts) {
    const std::u16string longText(1500, u'\u00E9');
    sample_answer sent;
    sent.SetTextTable(1, u"");
    sent.SetTextTable(2, longText);
    sent.SetTextTable(3, u"short");
    sample_answer decoded;
    ASSERT_TRUE(Decode(decoded, Encode(sent)));
    sample_answer copy;
    copy.CopyFrom(decoded);
    copy.SetTextTable(2, u"shorter");
    for (const sample_answer* answer : {&decoded, &copy}) {
        std::u16string text = u"stale";
        EXPECT_TRUE(answer->GetTextTable(1, text));
        EXPECT_EQ(text, u"");
        EXPECT_EQ(answer->GetTextTable(3), u"short");
    }
    EXPECT_EQ(decoded.GetTextTable(2), longText);
    EXPECT_EQ(copy.GetTextTable(2), u"shorter");
    EXPECT_EQ(ToHex(Encode(decoded)), ToHex(Encode(sent)));
}

TEST(Record, CloneSharesNestedRecordsAndCopiesTheRest) {
    auto source = FilledAnswer();
    auto clone = std::static_pointer_cast<sample_answer>(source->Clone());
    EXPECT_EQ(clone->GetAnswerInfo(), source->GetAnswerInfo());
    EXPECT_EQ(clone->GetEntries(0), source->GetEntries(0));
    clone->AddNumbers(9);
    EXPECT_EQ(source->GetNumbers().size(), 1u) << "lists are copied";
    clone->Clear();
    EXPECT_EQ(source->GetAnswerInfo()->GetName(), u"") << "clearing the clone clears the shared nested record";
    EXPECT_EQ(clone->GetAnswerInfo(), source->GetAnswerInfo()) << "Clear keeps the same nested record";
    EXPECT_EQ(source->GetEntries().size(), 1u);
}

TEST(Record, MergeAppendsListsAndSetsMapEntries) {
    auto into = FilledAnswer();
    auto from = sample_answer::New();
    from->AddNumbers(3);
    from->SetTextTable(7, u"new");
    from->SetTextTable(1, u"one");
    from->SetResult(4);
    into->MergeFrom(*from);
    EXPECT_EQ(into->GetNumbers(), (std::vector<int16_t>{-2, 3}));
    EXPECT_EQ(into->GetTextTable(7), u"new");
    EXPECT_EQ(into->GetTextTable().begin()->first, 7) << "a replaced key keeps its place";
    EXPECT_EQ(into->GetResult(), 4);
    EXPECT_EQ(into->GetAnswerInfo(), from->GetAnswerInfo());

    const std::vector<uint8_t> before = Encode(*into);
    into->CopyFrom(*into);
    EXPECT_EQ(Encode(*into), before) << "copying a record onto itself changes nothing";
    into->MergeFrom(static_cast<const Tovrel::Wave::IObjectBase&>(*into));
    EXPECT_EQ(Encode(*into), before);

    sample_entry other;
    const auto raised = CatchRaised([&] { into->CopyFrom(static_cast<const Tovrel::Wave::IObjectBase&>(other)); });
    EXPECT_EQ(raised.className, "System.InvalidCastException");
    EXPECT_EQ(Encode(*into), before);
}

TEST(Record, DecodingMergesIntoWhatTheRecordHolds) {
    sample_answer record;
    record.SetTextTable(3, u"kept");
    for (int16_t n = 0; n < 8; ++n)
        record.AddNumbers(n);
    const char* hex = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                      "05 00 00 00 0A 00 0B 00 0C 00 0D 00 0E 00 "  // numbers_: five
                      "01 00 00 00 04 00 01 00 00 00 62 "          // textTable_: 4 -> "b"
                      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    EXPECT_TRUE(Decode(record, FromHex(hex)));
    EXPECT_EQ(record.GetNumbers(), (std::vector<int16_t>{10, 11, 12, 13, 14}));
    EXPECT_EQ(record.GetTextTable(3), u"kept");
    EXPECT_EQ(record.GetTextTable(4), u"b");
}

TEST(Record, ListFailingPartWayKeepsOnlyFilledOrHeldPlaces) {
    sample_answer record;
    record.AddLabels(u"old0");
    record.AddLabels(u"old1");
    record.AddLabels(u"old2");
    record.AddLabels(u"old3");
    auto held = Entry(u"held", 1);
    record.AddEntries(held);
    // entries_: two announced, the first whole, the second cut inside its name.
    const char* hex = "00 00 00 00 00 00 00 00 00 00 "
                      "02 00 00 00 01 00 00 00 61 02 00 00 00 05 00 00 00 62 63 64";
    EXPECT_FALSE(Decode(record, FromHex(hex)));
    ASSERT_EQ(record.GetEntries().size(), 1u);
    EXPECT_EQ(record.GetEntries(0)->GetName(), u"a");

    sample_answer labels;
    for (const char16_t* label : {u"old0", u"old1", u"old2", u"old3"})
        labels.AddLabels(label);
    // labels_: three announced, one whole, the second cut.
    const char* labelHex = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                           "03 00 00 00 01 00 00 00 7A 00 03 00 00 00 79 00";
    EXPECT_FALSE(Decode(labels, FromHex(labelHex)));
    EXPECT_EQ(labels.GetLabels(), (std::vector<std::u16string>{u"z", u"old1", u"old2"}));
}

TEST(Record, NestedRecordCutShortFailsTheWholeDecode) {
    sample_answer record;
    EXPECT_FALSE(Decode(record, FromHex("01 00 01 00 00 00 68 00 00")));
    EXPECT_EQ(record.GetResult(), 1);
    EXPECT_EQ(record.GetAnswerInfo()->GetName(), u"h");
    EXPECT_EQ(record.GetAnswerInfo()->GetCount(), 0);
}

TEST(Record, RefusesMissingRecordsAndIndexesOutside) {
    sample_answer record;
    auto entry = Entry(u"a", 1);
    record.AddEntries(entry);
    record.AddEntries(Entry(u"b", 2));
    record.AddEntries(entry);
    record.RemoveEntries(entry);
    ASSERT_EQ(record.GetEntries().size(), 2u);
    EXPECT_EQ(record.GetEntries(0)->GetName(), u"b");
    EXPECT_EQ(record.GetEntries(1), entry);
    record.RemoveEntries(Entry(u"b", 2));
    EXPECT_EQ(record.GetEntries().size(), 2u) << "only that very record is removed";

    struct Case {
        const char* what;
        std::function<void()> call;
        const char* className;
    };
    const Case cases[] = {
        {"nested record", [&] { record.SetAnswerInfo(nullptr); }, "System.ArgumentNullException"},
        {"list element", [&] { record.AddEntries(nullptr); }, "System.ArgumentNullException"},
        {"whole list", [&] { record.SetEntries({entry, nullptr}); }, "System.ArgumentNullException"},
        {"map value", [&] { record.SetEntryTable(1, nullptr); }, "System.ArgumentNullException"},
        {"negative index", [&] { record.GetEntries(-1); }, "System.IndexOutOfRangeException"},
        {"index past the list", [&] { record.GetBlob(0); }, "System.IndexOutOfRangeException"},
        {"string index past the list", [&] { record.SetLabels(0u, u"x"); }, "System.IndexOutOfRangeException"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CatchRaised(c.call).className, c.className) << c.what;
    EXPECT_NE(record.GetAnswerInfo(), nullptr);
    EXPECT_EQ(record.GetEntries().size(), 2u);
    EXPECT_TRUE(record.GetEntryTable().Empty());
}

} // namespace
} // namespace brask::protocol
