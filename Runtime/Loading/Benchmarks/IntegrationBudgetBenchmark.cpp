// Main-thread integration of a file's objects read on a loading thread, in frames of each loading
// priority's budget, against the persistent manager's direct load of the same file on the main
// thread. Both report objects per millisecond of main-thread time.
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/Testing/BenchmarkOnce.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kObjectCount = 10000;
// Each round reads the file anew outside the measured time; a few dozen rounds settle the figures.
constexpr int64_t kRounds = 40;

class StoredValue : public Object {
public:
    static constexpr int32_t kClassID = 189;

    using Object::Object;
    int32_t GetClassID() const override { return kClassID; }
    void TransferRead(BinaryTransferReader& transfer) override { transfer.Transfer(m_Value, "m_Value"); }
    void TransferWrite(BinaryTransferWriter& transfer) override { transfer.Transfer(m_Value, "m_Value"); }

    int32_t m_Value = 0;
};

// The file of kObjectCount stored values, written once by the content builder.
const std::string& StoredFilePath() {
    static const std::string path = [] {
        Object::RegisterClass(StoredValue::kClassID, Object::kObjectClassID, "StoredValue",
                              sizeof(StoredValue), &ProduceObject<StoredValue>, false);
        std::string folder = (std::filesystem::temp_directory_path() / "OrvexBudget-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr)
            return std::string();
        std::vector<Object*> objects;
        SerializedFileWriter writer;
        for (int32_t pathID = 1; pathID <= kObjectCount; ++pathID) {
            objects.push_back(
                Object::Produce(StoredValue::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            static_cast<StoredValue*>(objects.back())->m_Value = pathID;
            writer.AddObject(*objects.back(), pathID);
        }
        const std::string file = folder + "/values.assets";
        const bool written = writer.WriteToFile(file);
        for (Object* object : objects)
            DestroySingleObject(object);
        return written ? file : std::string();
    }();
    return path;
}

// A fresh persistent manager over the file for one round; the round's objects go with it.
class Round {
public:
    Round() : m_Manager(std::make_unique<PathNamePersistentManager>()) {
        SetPersistentManager(m_Manager.get());
        for (int32_t pathID = 1; pathID <= kObjectCount; ++pathID)
            m_InstanceIDs.push_back(m_Manager->GetInstanceIDFromPathAndPathID(StoredFilePath(), pathID));
    }
    ~Round() {
        for (int32_t instanceID : m_InstanceIDs)
            UnloadObjectByInstanceID(instanceID);
        SetPersistentManager(nullptr);
    }

    PersistentManager& Manager() { return *m_Manager; }
    const std::vector<int32_t>& InstanceIDs() const { return m_InstanceIDs; }

private:
    std::unique_ptr<PathNamePersistentManager> m_Manager;
    std::vector<int32_t> m_InstanceIDs;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ReportObjectsPerMillisecond(benchmark::State& state, double seconds, int64_t frames) {
    const double rounds = static_cast<double>(state.iterations());
    state.counters["objects_per_ms"] = static_cast<double>(kObjectCount) * rounds / (seconds * 1000.0);
    state.counters["frames"] = static_cast<double>(frames) / rounds;
}

// The loading thread reads the whole file, then waits while the main thread integrates frame by
// frame; only the main thread's integration is timed.
void IntegrateInFramesOfBudget(benchmark::State& state) {
    const float budget = GetIntegrationBudgetSeconds(static_cast<int32_t>(state.range(0)));
    double integrating = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        Round round;
        std::atomic<bool> read{false};
        std::thread loader([&round, &read] {
            round.Manager().LoadObjectsOfFile(StoredFilePath(), nullptr, nullptr,
                                              PersistentManager::kAllObjectsOfFile, false, nullptr);
            read = true;
            round.Manager().WaitUntilIntegrated();
        });
        while (!read)
            std::this_thread::yield();
        double seconds = 0.0;
        while (round.Manager().HasObjectsToIntegrate()) {
            const auto start = std::chrono::steady_clock::now();
            round.Manager().IntegrateLoadedObjects(budget);
            seconds += SecondsSince(start);
            ++frames;
        }
        loader.join();
        integrating += seconds;
        state.SetIterationTime(seconds);
    }
    ReportObjectsPerMillisecond(state, integrating, frames);
}

void LoadDirectlyOnTheMainThread(benchmark::State& state) {
    double loading = 0.0;
    for (auto _ : state) {
        Round round;
        const auto start = std::chrono::steady_clock::now();
        for (int32_t instanceID : round.InstanceIDs())
            benchmark::DoNotOptimize(round.Manager().LoadObjectImmediately(instanceID));
        const double seconds = SecondsSince(start);
        loading += seconds;
        state.SetIterationTime(seconds);
    }
    ReportObjectsPerMillisecond(state, loading, state.iterations());
}

BENCHMARK(IntegrateInFramesOfBudget)
    ->ArgName("priority")
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Iterations(BenchmarkIterations(kRounds))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LoadDirectlyOnTheMainThread)
    ->UseManualTime()
    ->Iterations(BenchmarkIterations(kRounds))
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex
