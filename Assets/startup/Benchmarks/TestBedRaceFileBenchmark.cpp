// Assets/startup/Benchmarks/TestBedRaceFileBenchmark.cpp
// Reading a test-bed race file of 100 car lines into car records, against splitting the same bytes
// at line feeds and at the tabs between its fields.
#include "Assets/data/RaceCarData.h"
#include "Assets/startup/TestBedRaceFile.h"
#include "Assets/startup/Tests/TestBedFiles.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

namespace Game {
namespace {

// Both benchmarks read the one text that RaceText builds on its first call, and both report bytes
// processed, so their rates compare directly. The difference shows what making records costs
// beyond cutting the text into views.
constexpr int32_t kCars = 100;

const std::string& RaceText() {
    static const std::string text = [] {
        std::vector<std::string> cars;
        for (int32_t car = 0; car < kCars; ++car)
            cars.push_back(TestBedFiles::CarLine(1000 + car));
        return TestBedFiles::RaceFile(cars, TestBedFiles::kRaceLine);
    }();
    return text;
}

void TestBedRaceFileParse(benchmark::State& state) {
    // Fetched before the loop, so building the text is not timed.
    const std::string& text = RaceText();
    for (auto _ : state) {
        const auto race = TestBedRaceFile::Parse(text);
        // The car count is checked as well, so that a parse that stops early cannot pass for a
        // fast one.
        if (!race || race->cars.size() != size_t(kCars))
            state.SkipWithError("the file gave no race");
        benchmark::DoNotOptimize(race);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(TestBedRaceFileParse)->Unit(benchmark::kMicrosecond);

void SplitAtLineFeedsAndTabs(benchmark::State& state) {
    const std::string_view text = RaceText();
    for (auto _ : state) {
        std::vector<std::vector<std::string_view>> lines;
        // The <= lets a final line feed open one last empty line: "a\tb\n" gives the fields a and
        // b, then a line with one empty field.
        for (size_t at = 0; at <= text.size();) {
            const size_t end = std::min(text.find('\n', at), text.size());
            std::vector<std::string_view>& fields = lines.emplace_back();
            for (size_t field = at; field <= end;) {
                // The min turns "not found" into the line's end and keeps a tab of a later line
                // out of this one.
                const size_t stop = std::min(text.find('\t', field), end);
                fields.push_back(text.substr(field, stop - field));
                field = stop + 1;
            }
            at = end + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(SplitAtLineFeedsAndTabs)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Game
