// Decoding the full constant-table answer, against a flat little-endian reader that walks the same
// bytes field by field and sums the values, with no records, maps or streams: the floor of reading
// those bytes at all.
#include "Assets/protocol/garage/Benchmarks/FlatReader.h"
#include "Assets/protocol/garage/Benchmarks/FullConstTable.h"

#include <vector>

namespace brask::protocol {
namespace {

int64_t WalkFlat(const std::vector<uint8_t>& bytes) {
    FlatReader r(bytes);
    auto props = [&] { return r.Props(); };
    auto none = [] { return int64_t(0); };
    int64_t sum = r.Take<int16_t>();
    sum += r.Props();
    sum += r.Map([&] {
        int64_t car = r.Props();
        car += r.Map(props);  // statistics per level
        return car + r.Map(props);  // caps
    });
    sum += r.Props();                                                        // common values
    sum += r.Map(props);                                                     // crew levels
    sum += r.Map([&] {
        const int64_t member = r.Props();
        return member + r.Map(props);
    });                                                                      // crew
    sum += r.Map(none);                                                      // scouts
    sum += r.Map(props);                                                     // fuel
    sum += r.Map(props);                                                     // car levels
    sum += r.Map(props);                                                     // stages
    sum += r.Map(props);                                                     // tracks
    sum += r.Map(props);                                                     // player levels
    sum += r.Map(props);                                                     // cards
    return sum;
}

void BM_ConstTableAnswerDecode(benchmark::State& state) {
    DecodeEach<gc_ls_game_const_table_ans>(state, full_const_table::Bytes());
}

void BM_FlatReaderWalk(benchmark::State& state) { WalkEach(state, full_const_table::Bytes(), WalkFlat); }

BENCHMARK(BM_ConstTableAnswerDecode);
BENCHMARK(BM_FlatReaderWalk);

} // namespace
} // namespace brask::protocol
