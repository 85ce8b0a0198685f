// Decoding a league race's world-rank answer (the top rows and the rows around the player, 100
// rows each of six values, a nickname and a country), against a flat little-endian reader walking
// the same bytes field by field.
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/garage/Benchmarks/FlatReader.h"
#include "Assets/protocol/league/LeagueClasses.h"

#include <memory>
#include <string>
#include <vector>

namespace brask::protocol {
namespace world_rank_benchmark {

constexpr int kRows = 100;

void Fill(player_world_rank_table_info& ranking, int32_t firstRank) {
    ranking.SetPlayerRank(firstRank + kRows / 2);
    for (int32_t rank = firstRank; rank < firstRank + kRows; ++rank) {
        auto row = player_world_rank_info::New();
        for (int16_t key : {213, 212, 434, 361, 303, 324})
            row->SetPropTable(key, rank * 37 + key);
        row->SetTextTable(403, u"racer nickname " + std::u16string(1, char16_t(u'A' + rank % 26)));
        row->SetTextTable(356, u"KR");
        ranking.SetRankTable(rank, row);
    }
}

std::vector<uint8_t> EncodedAnswer() {
    gc_ls_player_league_race_world_rank_ans answer;
    answer.SetResult(1);
    Fill(*answer.GetTopRankTableInfo(), 1);
    Fill(*answer.GetSurroundRankTableInfo(), 4950);
    Tovrel::Network::MemStream stream(answer.Size());
    answer.Serialize(stream);
    return stream.ToArray();
}

int64_t WalkFlat(const std::vector<uint8_t>& bytes) {
    FlatReader r(bytes);
    int64_t sum = r.Take<int16_t>();
    sum += r.Props();
    for (int ranking = 0; ranking < 2; ++ranking) {
        sum += r.Take<int32_t>();
        for (uint32_t n = r.Take<uint32_t>(); n > 0; --n) {
            sum += r.Take<int32_t>();
            sum += r.Props();
            sum += r.Texts();
        }
    }
    return sum;
}

void BM_LeagueWorldRankAnswerDecode(benchmark::State& state) {
    DecodeEach<gc_ls_player_league_race_world_rank_ans>(state, EncodedAnswer());
}

void BM_LeagueWorldRankFlatReaderWalk(benchmark::State& state) { WalkEach(state, EncodedAnswer(), WalkFlat); }

BENCHMARK(BM_LeagueWorldRankAnswerDecode);
BENCHMARK(BM_LeagueWorldRankFlatReaderWalk);

} // namespace world_rank_benchmark
} // namespace brask::protocol
