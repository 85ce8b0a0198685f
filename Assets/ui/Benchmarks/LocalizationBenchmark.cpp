// Assets/ui/Benchmarks/LocalizationBenchmark.cpp
// Parsing a 1 MiB language text, against splitting the same bytes at line feeds; and 100,000
// look-ups of its keys, against the same look-ups in a plain std::unordered_map.
#include "Assets/ui/Benchmarks/UIBenchmarkEngine.h"
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/GameObject.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The texts' component is kept across loads, and objects kept across loads stay on the loader's
// list for the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:Orvex::DontDestroyOnLoad\n";
}

namespace Game::UIBenchmarks {
namespace {

constexpr size_t kTextBytes = 1 << 20;
constexpr int kLookUps = 100000;

const std::string& LanguageText() {
    static const std::string text = [] {
        std::string made;
        for (int line = 0; made.size() < kTextBytes; ++line) {
            if (line % 50 == 0)
                made += "// screen " + std::to_string(line / 50) + "\r\n";
            made += "MUI_TEXT_" + std::to_string(line) + " = The text of line " + std::to_string(line) +
                    ",\\nwith a second line\r\n";
        }
        made.resize(kTextBytes);
        return made;
    }();
    return text;
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& entry : Localization::Parse(LanguageText()))
        keys.push_back(entry.first);
    // Every tenth key asked for is missing, as a screen's unlisted key would be.
    for (size_t at = 0; at < keys.size(); at += 10)
        keys[at] += "_MISSING";
    return keys;
}

void LocalizationParse(benchmark::State& state) {
    const std::string& text = LanguageText();
    for (auto _ : state)
        benchmark::DoNotOptimize(Localization::Parse(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(LocalizationParse)->Unit(benchmark::kMillisecond);

void SplitAtLineFeeds(benchmark::State& state) {
    const std::string_view text = LanguageText();
    for (auto _ : state) {
        std::vector<std::string_view> lines;
        for (size_t at = 0; at < text.size();) {
            const size_t end = std::min(text.find('\n', at), text.size());
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(SplitAtLineFeeds)->Unit(benchmark::kMillisecond);

void LocalizationLocalize(benchmark::State& state) {
    StartUIBenchmarkEngine();
    // The component placed on an object of its own, as a scene holds it; Localize finds it.
    auto& texts = *reinterpret_cast<Localization*>(AddUIObject("Texts", {}, {"Localization"}));
    texts.texts().mDictionary = Localization::Parse(LanguageText());
    const std::vector<std::string> keys = Keys();
    for (auto _ : state) {
        for (int call = 0; call < kLookUps; ++call)
            benchmark::DoNotOptimize(Localization::Localize(keys[size_t(call) % keys.size()]));
    }
    OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(&texts).gameObject());
    state.SetItemsProcessed(int64_t(state.iterations()) * kLookUps);
}
BENCHMARK(LocalizationLocalize)->Unit(benchmark::kMillisecond);

void UnorderedMapLookUp(benchmark::State& state) {
    const Localization::Dictionary parsed = Localization::Parse(LanguageText());
    const std::unordered_map<std::string, std::string> map(parsed.begin(), parsed.end());
    const std::vector<std::string> keys = Keys();
    for (auto _ : state) {
        for (int call = 0; call < kLookUps; ++call) {
            const auto found = map.find(keys[size_t(call) % keys.size()]);
            benchmark::DoNotOptimize(found != map.end() ? &found->second : nullptr);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kLookUps);
}
BENCHMARK(UnorderedMapLookUp)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Game::UIBenchmarks
