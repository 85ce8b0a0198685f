// Decoding a member-list answer of 50 members (9 values, a player number and a nickname and country
// each), against a flat little-endian reader walking the same bytes field by field.
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/garage/Benchmarks/FlatReader.h"

#include <memory>
#include <vector>

namespace brask::protocol {
namespace member_list_benchmark {

// Serializes one filled answer and times two readings of it: the record class's own decode, and
// WalkFlat, which adds up the fields as it passes them. Both benchmarks take their bytes from
// EncodedAnswer, so a change to what it fills in must be matched by the order of reads in
// WalkFlat.
constexpr int kMembers = 50;

std::vector<uint8_t> EncodedAnswer() {
    gc_ls_player_clan_member_list_ans answer;
    answer.SetResult(1);
    answer.GetAnswerInfo()->SetPropTable(15136, 1700000000);
    for (int number = 1; number <= kMembers; ++number) {
        auto member = clan_member_info::New();
        for (int16_t key : {313, 324, 555, 620, 631, 15110, 15131, 15126, 15127})
            member->SetPropTable(key, number * 31 + key);
        member->SetPlayerNo(4000000000LL + number);
        // The letter runs from B for number 1 through A for 26 and then repeats, but each nickname
        // stays 17 characters long, so the members' texts weigh the same.
        member->SetTextTable(403, u"member nickname " + std::u16string(1, char16_t(u'A' + number % 26)));
        member->SetTextTable(356, u"KR");
        answer.GetListInfo()->AddClanMemberList(member);
    }
    Tovrel::Network::MemStream stream(answer.Size());
    answer.Serialize(stream);
    return stream.ToArray();
}

int64_t WalkFlat(const std::vector<uint8_t>& bytes) {
    FlatReader r(bytes);
    int64_t sum = r.Take<int16_t>();
    sum += r.Props();
    // The count is read once, when the loop starts, and then counted down to 0.
    for (uint32_t n = r.Take<uint32_t>(); n > 0; --n) {
        sum += r.Props();
        sum += r.Take<int64_t>();
        sum += r.Texts();
    }
    return sum + r.Take<uint32_t>();  // no join requests
}

void BM_MemberListAnswerDecode(benchmark::State& state) {
    DecodeEach<gc_ls_player_clan_member_list_ans>(state, EncodedAnswer());
}

void BM_MemberListFlatReaderWalk(benchmark::State& state) { WalkEach(state, EncodedAnswer(), WalkFlat); }

BENCHMARK(BM_MemberListAnswerDecode);
BENCHMARK(BM_MemberListFlatReaderWalk);

} // namespace member_list_benchmark
} // namespace brask::protocol
