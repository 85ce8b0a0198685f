// Assets/garage_data/Benchmarks/GarageListsBenchmark.cpp
// The garage's card lists over 2,000 cards and the race-entry order over every car of a full car
// table, each against std::stable_sort of the same entries by the same keys; the orders must agree.
#include "Assets/data/DataStore.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_table_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/garage/player_card_info.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace brask::protocol;
using Game::GarageDataManager;

// Both the size of the card store and the item count the card benchmarks report, so the two cannot
// drift apart.
constexpr size_t kCards = 2000;

// A fixed pseudo-random sequence, so every run measures the same store.
struct Sequence {
    // The unsigned state wraps at 32 bits, which is well defined and forms part of the generator.
    uint32_t state = 12345;
    uint32_t Next() {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after very few steps, the lowest one simply
        // alternating, so the bottom eight are dropped before callers take a remainder.
        return state >> 8;
    }
};

// The two sort keys copied out of the store beside the car they belong to, so that the baseline
// sort needs no lookups.
struct RaceEntry {
    int32_t grade;
    int32_t level;
    int16_t carNo;
};

// Six grades of ten brands of ten cars, every one held at a level from 1 to 30; 2,000 distinct
// cards of all kinds in the order they were won.
const Game::DataStore& Store() {
    // Built once, on the first call, and shared read-only by the benchmarks, so the baselines and
    // the manager's lists work on the same entries.
    static const Game::DataStore store = [] {
        Game::DataStore made;
        Sequence random;
        made.carTableDic = game_car_table_info::New();
        for (int16_t grade = 1; grade <= 6; ++grade) {
            for (int16_t model = 0; model < 100; ++model) {
                // Grade 3 and model 42 give 3421: thousands 3, brand digit 4, last digit 1. The
                // largest number is 6991, well within int16_t.
                const auto carNo = static_cast<int16_t>(grade * 1000 + model * 10 + 1);
                auto car = game_car_info::New();
                // Each car gets exactly one of the four road properties, in turn: model 42 has
                // remainder 2 and so property 474.
                car->SetPropTable(static_cast<int16_t>(472 + model % 4), 1);
                made.carTableDic->SetCarTable(carNo, car);
                made.allCarList.push_back(carNo);
                auto held = player_car_info::New();
                held->SetPropTable(324, static_cast<int32_t>(1 + random.Next() % 30));
                made.playerCarDictionary.Set(carNo, held);
            }
        }
        // Every number from 1000 to 6999, 6,000 in all, so cards of each last digit can be drawn.
        std::vector<int16_t> numbers;
        for (int16_t grade = 1; grade <= 6; ++grade) {
            for (int16_t rest = 0; rest < 1000; ++rest)
                numbers.push_back(static_cast<int16_t>(grade * 1000 + rest));
        }
        // A Fisher-Yates shuffle from the back. It only swaps, so the numbers stay distinct and
        // the first 2,000 kept below are distinct too.
        for (size_t i = numbers.size() - 1; i > 0; --i)
            std::swap(numbers[i], numbers[random.Next() % (i + 1)]);
        numbers.resize(kCards);
        for (int16_t cardNo : numbers) {
            auto card = player_card_info::New();
            card->SetPropTable(651, static_cast<int32_t>(random.Next() % 4));
            made.playerCardDictionary.Set(cardNo, card);
        }
        return made;
    }();
    return store;
}

std::vector<int16_t> HeldCardNumbers() {
    std::vector<int16_t> numbers;
    for (const auto& [cardNo, card] : Store().playerCardDictionary)
        numbers.push_back(cardNo);
    return numbers;
}

std::vector<RaceEntry> RaceEntries() {
    std::vector<RaceEntry> entries;
    // The result of Find is dereferenced without a test because Store() enters each car in
    // allCarList and playerCarDictionary together.
    for (int16_t carNo : Store().allCarList)
        entries.push_back({carNo / 1000, (*Store().playerCarDictionary.Find(carNo))->GetPropTable(324), carNo});
    return entries;
}

void StableSortByGradeAndLevel(std::vector<RaceEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const RaceEntry& a, const RaceEntry& b) {
        // Both keys descend: grade 6 comes before grade 5, and within a grade level 30 before
        // level 29. Cars equal in both compare as neither before the other, so the stable sort
        // leaves them in table order.
        return a.grade != b.grade ? a.grade > b.grade : a.level > b.level;
    });
}

// Baseline: the held card numbers sorted as the lists sort them.
void BM_StableSortHeldCards(benchmark::State& state) {
    const std::vector<int16_t> numbers = HeldCardNumbers();
    for (auto _ : state) {
        // The sort works in place, so each pass needs a fresh unsorted copy; the time of that copy
        // is part of the baseline.
        std::vector<int16_t> sorted = numbers;
        std::stable_sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kCards));
}
BENCHMARK(BM_StableSortHeldCards);

void BM_PlayerCardList(benchmark::State& state) {
    // All six grades and all four SpecType values are passed.
    const std::vector<int32_t> grades = {1, 2, 3, 4, 5, 6};
    const std::vector<int32_t> specs = {1, 2, 3, 4};
    for (auto _ : state) {
        std::vector<int16_t> list = GarageDataManager::PlayerCardList(Store(), grades, specs);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kCards));
}
BENCHMARK(BM_PlayerCardList);

void BM_CompoundCardList(benchmark::State& state) {
    std::vector<int16_t> expected;
    for (int16_t cardNo : HeldCardNumbers()) {
        // The expected list is worked out here apart from the manager: 3421 and 3422 belong to it,
        // 3428 and 3429 do not.
        if (cardNo / 1000 == 3 && cardNo % 10 != 8 && cardNo % 10 != 9)
            expected.push_back(cardNo);
    }
    std::stable_sort(expected.begin(), expected.end());
    // Checked ahead of the timed loop, so the comparison costs nothing in the result. After
    // SkipWithError the loop below runs no iterations and the benchmark reports the error.
    if (GarageDataManager::CompoundCardList(Store(), 3) != expected)
        state.SkipWithError("the compound list is not the stable order of its cards");
    for (auto _ : state) {
        std::vector<int16_t> list = GarageDataManager::CompoundCardList(Store(), 3);
        benchmark::DoNotOptimize(list.data());
    }
    // The items are the cards held, which the list has to be chosen from, not the fewer cards it
    // returns.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kCards));
}
BENCHMARK(BM_CompoundCardList);

// Baseline: the race entries with their keys taken, stable-sorted by grade, then level.
void BM_StableSortRaceEntries(benchmark::State& state) {
    // The keys are collected before timing starts, so this measures the sort alone, while
    // SortByGradeAndLevel is given only numbers and has to take the levels from the store.
    const std::vector<RaceEntry> entries = RaceEntries();
    for (auto _ : state) {
        std::vector<RaceEntry> sorted = entries;
        StableSortByGradeAndLevel(sorted);
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(entries.size()));
}
BENCHMARK(BM_StableSortRaceEntries);

void BM_RaceEntrySort(benchmark::State& state) {
    std::vector<RaceEntry> expected = RaceEntries();
    StableSortByGradeAndLevel(expected);
    // The input order is the one RaceEntries() walks, so cars with equal keys must also come out
    // in the same order and the car numbers can be compared one by one.
    const std::vector<int16_t> sorted = GarageDataManager::SortByGradeAndLevel(Store(), Store().allCarList);
    bool same = sorted.size() == expected.size();
    // The loop is entered only when the sizes agree, which keeps expected[i] in range, and it
    // stops at the first difference.
    for (size_t i = 0; same && i < sorted.size(); ++i)
        same = sorted[i] == expected[i].carNo;
    if (!same)
        state.SkipWithError("the race-entry order is not the stable sort's");
    for (auto _ : state) {
        std::vector<int16_t> list = GarageDataManager::SortByGradeAndLevel(Store(), Store().allCarList);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Store().allCarList.size()));
}
BENCHMARK(BM_RaceEntrySort);

} // namespace
