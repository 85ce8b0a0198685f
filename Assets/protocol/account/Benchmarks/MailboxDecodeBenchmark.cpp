// Decoding a mailbox answer of 1,000 mails, each with three properties and two texts (a title and a
// body), against a hand-written flat reader of the same bytes into fixed rows and plain strings,
// with no records, maps or streams. Times are per answer.
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/account/gc_ls_player_message_box_ans.h"
#include "Assets/protocol/account/player_message_box_info.h"
#include "Assets/protocol/account/player_message_box_table_info.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
// Named apart from the neighbouring benchmark, which shares its unity source.
namespace mailbox_decode_benchmark {

// Builds one encoded answer through the record classes, then times two ways of decoding those same
// bytes. EncodeMailbox is called once before each timed loop, so encoding stays out of the result.
// One benchmark runs the records' own Deserialize over a memory stream; the other walks the bytes
// with FlatReader into FlatMail rows. FlatReader knows the layout only by the order of its calls,
// so a change to what EncodeMailbox sets must be matched in FlatMail, ReadMail and the baseline's
// loop.
constexpr int kMails = 1000;
constexpr int kProperties = 3;

std::vector<uint8_t> EncodeMailbox() {
    gc_ls_player_message_box_ans answer;
    answer.SetResult(1);
    for (int mail = 0; mail < kMails; ++mail) {
        auto record = player_message_box_info::New();
        record->SetPropTable(575, mail % 6);
        record->SetPropTable(572, 1);
        record->SetPropTable(379, 86400 + mail);
        // One digit from 0 to 9 keeps each title at 14 units, so every mail takes the same number
        // of bytes.
        record->SetTextTable(576, u"Daily reward " + std::u16string(1, char16_t(u'0' + mail % 10)));
        record->SetTextTable(574, u"Thank you for playing; your reward for today is attached to this mail.");
        answer.GetMessageBoxTable()->SetMsgTable(mail + 1, record);
    }
    Tovrel::Network::MemStream stream;
    answer.Serialize(stream);
    return stream.ToArray();
}

struct FlatMail {
    int32_t key;
    int16_t propertyKeys[kProperties];
    int32_t propertyValues[kProperties];
    int16_t textKeys[2];
    std::u16string texts[2];
};

// Reads what the encoder above wrote and nothing else; every count is checked against the end.
class FlatReader {
public:
    FlatReader(const uint8_t* bytes, size_t size) : m_At(bytes), m_End(bytes + size) {}

    template <typename T>
    bool Read(T& value) {
        if (size_t(m_End - m_At) < sizeof(T))
            return false;
        // Copied rather than cast, as fields can lie unaligned: a 4-byte value follows a 2-byte
        // key.
        std::memcpy(&value, m_At, sizeof(T));
        m_At += sizeof(T);
        return true;
    }

    bool ReadText(std::u16string& text) {
        uint32_t units = 0;
        // Halving the bytes left avoids a product that could overflow: with 9 bytes left, 4 units
        // pass and 5 are refused before the text is resized.
        if (!Read(units) || size_t(m_End - m_At) / 2 < units)
            return false;
        text.resize(units);
        std::memcpy(text.data(), m_At, size_t(units) * 2);
        m_At += size_t(units) * 2;
        return true;
    }

    bool ReadMail(FlatMail& mail) {
        uint32_t count = 0;
        // The count is bounded before the loop, since propertyKeys and propertyValues hold just
        // kProperties entries.
        if (!Read(mail.key) || !Read(count) || count > kProperties)
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            if (!Read(mail.propertyKeys[i]) || !Read(mail.propertyValues[i]))
                return false;
        }
        if (!Read(count) || count > 2)
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            if (!Read(mail.textKeys[i]) || !ReadText(mail.texts[i]))
                return false;
        }
        return true;
    }

private:
    const uint8_t* m_At;
    const uint8_t* m_End;
};

void SetAnswerBytes(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_MailboxRecordDecode(benchmark::State& state) {
    std::vector<uint8_t> bytes = EncodeMailbox();
    for (auto _ : state) {
        Tovrel::Network::MemStream stream(bytes.data(), int32_t(bytes.size()), false);
        gc_ls_player_message_box_ans answer;
        benchmark::DoNotOptimize(answer.Deserialize(stream));
    }
    SetAnswerBytes(state, bytes.size());
}

void BM_MailboxFlatReaderBaseline(benchmark::State& state) {
    const std::vector<uint8_t> bytes = EncodeMailbox();
    for (auto _ : state) {
        FlatReader reader(bytes.data(), bytes.size());
        int16_t result = 0;
        // EncodeMailbox sets no header properties, so this count is 0 and the mail count follows
        // straight after it.
        uint32_t headerCount = 0;
        uint32_t mails = 0;
        reader.Read(result);
        reader.Read(headerCount);
        reader.Read(mails);
        // Made anew in each pass, so that allocating the rows and their texts is part of the time;
        // the cap keeps a wrong count from asking for more than 1,000 rows.
        std::vector<FlatMail> rows(mails < kMails ? mails : kMails);
        for (FlatMail& row : rows)
            reader.ReadMail(row);
        benchmark::DoNotOptimize(rows.data());
    }
    SetAnswerBytes(state, bytes.size());
}

BENCHMARK(BM_MailboxRecordDecode);
BENCHMARK(BM_MailboxFlatReaderBaseline);

} // namespace mailbox_decode_benchmark
} // namespace brask::protocol
