// Runtime/Managed/Benchmarks/ScriptFieldReadBenchmark.cpp
// The read pass over 10,000 script instances of an int, a float, a Vector3, a string and an int[]
// from one stored stream, as a scene load reads its script components, against memcpy of the same
// bytes, the floor of any read. The instances are held by a managed array behind a strong handle.
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptFieldTransfer.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptFieldStandaloneImage.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"

#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>

namespace Orvex {
namespace {

constexpr int32_t kInstanceCount = 10000;
constexpr int32_t kValuesPerInstance = 4;

struct Stored {
    ScriptingArray* instances = nullptr;
    DynamicArray<uint8_t> bytes;
};

// The scripting manager reports the engine classes these programs leave out; that is expected.
int DiscardConsoleText(ConsoleOutputKind, const char*, va_list) {
    return 0;
}

ScriptingObject* NewRecord(int32_t index) {
    const StandaloneScriptClasses& classes = GetStandaloneScriptClasses();
    ScriptingObject* object = ScriptingObjectNew(classes.record);
    StandaloneRecord& record = *reinterpret_cast<StandaloneRecord*>(object);
    record.m_Int = index;
    record.m_Float = static_cast<float>(index) * 0.25f;
    record.m_Position = StandaloneVector3{1.0f, 2.0f, static_cast<float>(index)};
    const std::string name = "Record " + std::to_string(index);
    record.m_Name = reinterpret_cast<ManagedString*>(ScriptingStringNew(name.c_str()));
    ScriptingArray* values =
        ScriptingArrayNew(reinterpret_cast<ScriptingClass*>(GetCoreClass(kCoreInt32)), kValuesPerInstance);
    for (int32_t i = 0; i < kValuesPerInstance; ++i)
        *static_cast<int32_t*>(ScriptingArrayElementAddress(values, i, sizeof(int32_t))) = index + i;
    record.m_Values = reinterpret_cast<ManagedArray*>(values);
    return object;
}

ScriptingObject* InstanceAt(ScriptingArray* instances, int32_t index) {
    return *static_cast<ScriptingObject**>(ScriptingArrayWordAddress(instances, static_cast<size_t>(index)));
}

// The instances written one after the other, as the bytes every read starts from.
const Stored& GetStored() {
    static const Stored* stored = [] {
        SetLogConsoleHook(&DiscardConsoleText);
        const StandaloneScriptClasses& classes = GetStandaloneScriptClasses();
        SetLogConsoleHook(nullptr);
        auto* result = new Stored;
        result->instances = ScriptingArrayNew(classes.record, kInstanceCount);
        ScriptingGCHandleNew(result->instances, kScriptingGCHandleStrong);
        MemoryCacheWriter sink(result->bytes);
        BinaryTransferWriter writer;
        writer.GetCachedWriter().Begin(sink);
        for (int32_t i = 0; i < kInstanceCount; ++i) {
            ScriptingArraySetObject(result->instances, static_cast<size_t>(i), NewRecord(i));
            TransferScriptFields(writer, InstanceAt(result->instances, i), classes.record,
                                 classes.recordCache);
        }
        writer.GetCachedWriter().End();
        return result;
    }();
    return *stored;
}

void BM_ScriptFieldReadPass(benchmark::State& state) {
    const Stored& stored = GetStored();
    const StandaloneScriptClasses& classes = GetStandaloneScriptClasses();
    MemoryCacheReader source(stored.bytes);
    for (auto _ : state) {
        BinaryTransferReader reader;
        reader.GetCachedReader().Begin(source, 0, stored.bytes.size());
        for (int32_t i = 0; i < kInstanceCount; ++i)
            TransferScriptFields(reader, InstanceAt(stored.instances, i), classes.record,
                                 classes.recordCache);
        benchmark::DoNotOptimize(reader.GetCachedReader().End());
    }
    state.SetItemsProcessed(state.iterations() * kInstanceCount);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stored.bytes.size()));
}
BENCHMARK(BM_ScriptFieldReadPass)->Unit(benchmark::kMicrosecond);

void BM_MemcpyOfTheStoredBytes(benchmark::State& state) {
    const Stored& stored = GetStored();
    DynamicArray<uint8_t> destination;
    destination.resize_uninitialized(stored.bytes.size());
    for (auto _ : state) {
        std::memcpy(destination.data(), stored.bytes.data(), stored.bytes.size());
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInstanceCount);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stored.bytes.size()));
}
BENCHMARK(BM_MemcpyOfTheStoredBytes)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
