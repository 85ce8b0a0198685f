// Decoding a gacha-table answer of 50 gachas (9 values, 5 grades, 40 cars and two texts each),
// against a flat little-endian reader walking the same bytes field by field.
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/garage/Benchmarks/FlatReader.h"
#include "Assets/protocol/item/ItemClasses.h"

#include <memory>
#include <vector>

namespace brask::protocol {
namespace gacha_table_benchmark {

constexpr int kGachas = 50;

// Fills one gacha with values that depend on its number, so that the entries differ: for number 1,
// key 215 holds 246 and the cars run from 2401 to 2440.
std::shared_ptr<game_gacha_info> Gacha(int number) {
    auto gacha = game_gacha_info::New();
    for (int16_t key : {215, 219, 379, 512, 513, 731, 747, 161, 162})
        gacha->SetPropTable(key, number * 31 + key);
    for (int grade = 1; grade <= 5; ++grade)
        gacha->AddGradeList(int16_t(grade));
    for (int car = 0; car < 40; ++car)
        gacha->AddCardList(int16_t(2400 + number + car));
    gacha->SetTextTable(221, u"https://cdn.example/bg/gacha.png");
    gacha->SetTextTable(576, u"New cars this week");
    return gacha;
}

std::vector<uint8_t> EncodedAnswer() {
    gc_ls_game_gacha_table_ans answer;
    answer.SetResult(1);
    for (int number = 1; number <= kGachas; ++number)
        answer.GetGachaTableInfo()->SetGachaTable(int16_t(number), Gacha(number));
    // The stream is given the encoded size at the start.
    Tovrel::Network::MemStream stream(answer.Size());
    answer.Serialize(stream);
    return stream.ToArray();
}

// Reads the answer in wire order through a single cursor, so each step must stand where its field
// does. The sum gives every value read a use.
int64_t WalkFlat(const std::vector<uint8_t>& bytes) {
    FlatReader r(bytes);
    // A list is a four-byte count and two-byte numbers: the five grades take 14 bytes.
    auto list = [&] {
        int64_t sum = 0;
        for (uint32_t n = r.Take<uint32_t>(); n > 0; --n)
            sum += r.Take<int16_t>();
        return sum;
    };
    // Each text is a two-byte key, a four-byte length in UTF-16 units, and the units themselves.
    auto texts = [&] {
        int64_t sum = 0;
        for (uint32_t n = r.Take<uint32_t>(); n > 0; --n) {
            sum += r.Take<int16_t>();
            for (int32_t units = r.Take<int32_t>(); units > 0; --units)
                sum += r.Take<uint16_t>();
        }
        return sum;
    };
    int64_t sum = r.Take<int16_t>();
    sum += r.Props();  // the game answer header
    sum += r.Map([&] {
        // The parts are read into named values because C++ does not fix the order in which the
        // operands of + are evaluated. In one expression the reads could run out of wire order.
        // The texts come last, after the other three are done.
        const int64_t props = r.Props();
        const int64_t grades = list();
        const int64_t cars = list();
        return props + grades + cars + texts();
    });
    return sum + r.Props();  // the player answer header
}

// The answer is encoded once for the call, and the flat walk gets bytes built the same way, so the
// two timings are comparable.
void BM_GachaTableAnswerDecode(benchmark::State& state) {
    DecodeEach<gc_ls_game_gacha_table_ans>(state, EncodedAnswer());
}

void BM_GachaTableFlatReaderWalk(benchmark::State& state) { WalkEach(state, EncodedAnswer(), WalkFlat); }

BENCHMARK(BM_GachaTableAnswerDecode);
BENCHMARK(BM_GachaTableFlatReaderWalk);

} // namespace gacha_table_benchmark
} // namespace brask::protocol
