/*
 * Runs the registered benchmarks through a reporter that passes everything on to the library's
 * display reporter while noting failed runs, so that the caller gets an error count. An
 * environment variable can also cut iteration counts to one.
 */
#include "Runtime/Testing/BenchmarkOnce.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The reporter the flags choose, which prints every run as before, and the names of the cases
// that reported an error.
class ErrorCountingReporter final : public benchmark::BenchmarkReporter {
public:
    // The library picks the display from its parsed flags, so benchmark::Initialize must come
    // before construction.
    ErrorCountingReporter() : m_Display(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return m_Display->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        // Entries are per run, so a case reported as several failed runs counts several times.
        for (const Run& run : runs) {
            if (run.error_occurred)
                m_Failed.push_back(run.benchmark_name() + ": " + run.error_message);
        }
        m_Display->ReportRuns(runs);
    }
    void Finalize() override { m_Display->Finalize(); }

    const std::vector<std::string>& GetFailed() const { return m_Failed; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_Display;
    std::vector<std::string> m_Failed;
};

} // namespace

// Read at registration too, before main.
bool IsBenchmarkRunOnce() {
    // Only the variable's presence matters, not its value. The first call fixes the answer for the
    // whole process.
    static const bool once = std::getenv("ORVEX_BENCHMARK_ONCE") != nullptr;
    return once;
}

int64_t BenchmarkIterations(int64_t count) {
    return IsBenchmarkRunOnce() ? 1 : count;
}

int64_t RunBenchmarksCountingErrors() {
    ErrorCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const std::string& failed : reporter.GetFailed())
        std::fprintf(stderr, "A benchmark case reported an error: %s\n", failed.c_str());
    return static_cast<int64_t>(reporter.GetFailed().size());
}

} // namespace Orvex
