// Variant look-up against std::unordered_map on the same keyword sets and against scoring every
// variant; a pass application against the same device calls made directly; the sheets' std::map
// against a sorted vector of the same entries.
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxThreadableDeviceNull.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Tests/RecordingGpuProgram.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassProgram.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Shaders/TexEnv.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

using namespace ShaderLang;

// The number of requests that the keyword look-ups cycle through.
constexpr int kKeywordSets = 64;

// A device of renderer 16 that draws nothing, so the benchmarks measure the callers.
class QuietDevice : public GfxThreadableDeviceNull {
public:
    QuietDevice() {
        m_Renderer = 16;
        InitCommonState();
    }
};

// The shader system over the quiet device with recording programs, for one benchmark.
struct ShaderEnvironment {
    ShaderEnvironment() {
        InstallShaderLangServices();
        InitializeShaderLang();
        RecordingGpuProgram::EnterInConstructorTable();
        device = std::make_unique<QuietDevice>();
        SetGfxDevice(device.get());
    }
    // The shader system is cleaned up while its device is still current. The device is unset
    // before it is deleted, so no pointer to it stays behind. Whatever a benchmark makes on top of
    // the environment has to be released before this runs.
    ~ShaderEnvironment() {
        CleanupShaderLang();
        SetGfxDevice(nullptr);
        device.reset();
        RecordingGpuProgram::RemoveFromConstructorTable();
        RemoveShaderLangServices();
    }
    std::unique_ptr<QuietDevice> device;
    ShaderErrors errors;
};

int32_t Property(const std::string& name) {
    // Starts as -1 and is filled in by Init.
    int32_t id = -1;
    FastPropertyName::Init(id, name.c_str());
    return id;
}

// The fixed seed gives the same sequence on each call, so a shorter list is the start of a longer
// one: the 32 variants of a program equal the first 32 of 64 requests. Combining two random
// numbers with "and" leaves each keyword set with a chance of one in four.
std::vector<ShaderKeywordSet> RandomKeywordSets(int count) {
    std::mt19937_64 random(7);
    std::vector<ShaderKeywordSet> sets(static_cast<size_t>(count));
    for (ShaderKeywordSet& set : sets)
        set = random() & random();
    return sets;
}

// The caller gets the program with one reference and has to release it.
Program* MakeProgram(ShaderEnvironment& environment, int variants) {
    Program* program = new Program(variants, 1);
    const std::vector<ShaderKeywordSet> sets = RandomKeywordSets(variants);
    // The set is passed as two halves: 0x0000000500000003 gives 3 and then 5.
    for (ShaderKeywordSet set : sets)
        program->AddPassProgram(new PassProgram("metal_vs main", environment.errors),
                                static_cast<uint32_t>(set), static_cast<uint32_t>(set >> 32));
    return program;
}

void BM_GetPassProgramCacheHit(benchmark::State& state) {
    ShaderEnvironment environment;
    Program* program = MakeProgram(environment, 32);
    const std::vector<ShaderKeywordSet> requests = RandomKeywordSets(kKeywordSets);
    // Asks for each set once before the timing starts, so the timed loop measures cache hits and
    // not the first scoring.
    for (ShaderKeywordSet request : requests)
        program->GetPassProgram(request);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(program->GetPassProgram(requests[next]));
        next = (next + 1) % requests.size();
    }
    // Has to come before the environment's destructor shuts the shader system down.
    program->Release();
}
BENCHMARK(BM_GetPassProgramCacheHit);

void BM_UnorderedMapHit(benchmark::State& state) {
    const std::vector<ShaderKeywordSet> requests = RandomKeywordSets(kKeywordSets);
    std::unordered_map<ShaderKeywordSet, void*> map;
    // The stored pointer only has to be some value. The timed loop asks for these same keys, so
    // find never gives the end.
    for (ShaderKeywordSet request : requests)
        map[request] = &map;
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(requests[next])->second);
        next = (next + 1) % requests.size();
    }
}
BENCHMARK(BM_UnorderedMapHit);

// All keywords at once are never cached, so every request scores every variant.
void BM_ScoreVariants(benchmark::State& state) {
    ShaderEnvironment environment;
    Program* program = MakeProgram(environment, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(program->GetPassProgram(~ShaderKeywordSet(0)));
    program->Release();
}
// Three sizes show how the cost grows with the number of variants.
BENCHMARK(BM_ScoreVariants)->Arg(8)->Arg(32)->Arg(128);

// A pass with a vertex program reading 8 vectors and 2 textures, blend, depth and stencil.
struct AppliedPass {
    explicit AppliedPass(ShaderEnvironment& environment)
        : pass(new Pass(kPassNormal)), sheet(new PropertySheet()) {
        Program* program = MakeProgram(environment, 1);
        GpuProgramParameters& table = *program->GetVariant(0)->GetParameters(0);
        // Each parameter gets a value in the sheet under the same name, so filling the parameters
        // finds all eight vectors.
        for (int i = 0; i < 8; ++i) {
            const std::string name = "_Value" + std::to_string(i);
            table.AddVectorParam(i, i, 4, name.c_str(), -1, nullptr);
            sheet->SetVectorXYZW(Property(name), 1.0f, 2.0f, 3.0f, static_cast<float>(i));
        }
        for (int i = 0; i < 2; ++i) {
            const std::string name = "_Texture" + std::to_string(i);
            table.AddTextureParam(i, i, name.c_str(), 2, nullptr);
            sheet->SetTextureByID(Property(name), 20 + i, 64, 64, 1.0f / 64, 1.0f / 64, 1.0f, 1.0f);
        }
        ShaderState& state = pass->GetState();
        pass->AddProgramChannels(state.SetProgram(ShaderState::kVertexSlot, program, nullptr));
        // Drops the reference from MakeProgram; the state holds its own, through which
        // BM_DirectDeviceCalls still reaches the program.
        program->Release();
        state.blendSrc = MakeFloatVal(5.0f);
        state.blendDst = MakeFloatVal(10.0f);
        state.zTest = MakeFloatVal(4.0f);
        state.zWrite = MakeFloatVal(1.0f);
        state.cullMode = MakeFloatVal(2.0f);
        state.stencilOps.pass = MakeFloatVal(2.0f);
        state.color =
            VectorVal{{MakeFloatVal(1.0f), MakeFloatVal(1.0f), MakeFloatVal(1.0f), MakeFloatVal(1.0f)}, -1};
        // Has to follow the assignments above, because it turns these values into the state entry
        // that the device calls use.
        state.PrepareDeviceStates(0, GetGlobalPropertySheet());
    }
    ~AppliedPass() {
        pass->Release();
        sheet->Release();
    }
    Pass* pass;
    PropertySheet* sheet;
};

void BM_ApplyPass(benchmark::State& state) {
    ShaderEnvironment environment;
    // Declared after the environment and so destroyed before it, which releases the pass and the
    // sheet while the shader system is still up.
    AppliedPass applied(environment);
    for (auto _ : state)
        benchmark::DoNotOptimize(applied.pass->ApplyPass(0, applied.sheet, nullptr));
}
BENCHMARK(BM_ApplyPass);

// The calls ApplyPass ends in, with their values already resolved; the parameter values are still
// filled from the sheet each time, as any caller must.
void BM_DirectDeviceCalls(benchmark::State& state) {
    ShaderEnvironment environment;
    AppliedPass applied(environment);
    QuietDevice& device = *environment.device;
    const ShaderState& passState = applied.pass->GetState();
    // There is an entry to take because the constructor of AppliedPass has prepared the device
    // states.
    const ShaderState::StateEntry& entry = passState.GetStateEntries().front();
    PassProgram* variant = passState.GetProgram(ShaderState::kVertexSlot)->GetVariant(0);
    GpuProgramParameters* table = variant->GetParameters(0);
    std::vector<uint8_t> block(table->GetValuesSize() + 16);
    // In these three arrays index 1 is the vertex stage; the other stages stay null.
    GpuProgram* programs[GfxDevice::kShaderStageCount] = {nullptr, variant->GetGpuProgram()};
    const GpuProgramParameters* tables[GfxDevice::kShaderStageCount] = {nullptr, table};
    const uint8_t* values[GfxDevice::kShaderStageCount] = {nullptr, block.data()};
    const float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (auto _ : state) {
        device.DisableFog();
        table->FillParameterValues(applied.sheet, block.data(), block.data(), nullptr, nullptr);
        device.SetShadersThreadable(&variant->GetChannelBindings(), programs, tables, values);
        device.SetFixedFunctionLightingFlags(false, false, 0);
        device.SetColor(color);
        device.SetBlendState(entry.blend, 0.0f);
        device.SetDepthState(entry.depth);
        device.SetRasterState(entry.raster);
        device.SetStencilState(entry.stencil, 0);
        benchmark::DoNotOptimize(device.IsShaderActive(2));
        // Makes the compiler assume that the parameter block is read, so it cannot drop the writes
        // to it.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectDeviceCalls);

// The sheet, the map and the vector hold the same number of entries, so their times can be
// compared.
constexpr int kSheetEntries = 32;

// The IDs are shuffled so that look-ups do not walk through them in the order of creation. The
// fixed seed gives the three container benchmarks the same order.
std::vector<int32_t> SheetIds() {
    std::vector<int32_t> ids;
    for (int i = 0; i < kSheetEntries; ++i)
        ids.push_back(Property("_Sheet" + std::to_string(i)));
    std::shuffle(ids.begin(), ids.end(), std::mt19937(3));
    return ids;
}

void BM_SheetGetFloat(benchmark::State& state) {
    ShaderEnvironment environment;
    PropertySheet* sheet = new PropertySheet();
    const std::vector<int32_t> ids = SheetIds();
    for (int32_t id : ids)
        sheet->SetFloat(id, 1.0f);
    size_t next = 0;
    int32_t source = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sheet->GetFloat(ids[next], source));
        next = (next + 1) % ids.size();
    }
    sheet->Release();
}
BENCHMARK(BM_SheetGetFloat);

void BM_StdMapFind(benchmark::State& state) {
    // Set up as for the sheet, so the IDs are made under the same conditions; the map itself does
    // not use it.
    ShaderEnvironment environment;
    const std::vector<int32_t> ids = SheetIds();
    std::map<int32_t, float> map;
    for (int32_t id : ids)
        map[id] = 1.0f;
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(ids[next])->second);
        next = (next + 1) % ids.size();
    }
}
BENCHMARK(BM_StdMapFind);

void BM_SortedVectorFind(benchmark::State& state) {
    ShaderEnvironment environment;
    const std::vector<int32_t> ids = SheetIds();
    std::vector<std::pair<int32_t, float>> sorted;
    for (int32_t id : ids)
        sorted.emplace_back(id, 1.0f);
    // The binary search below needs ascending IDs, and SheetIds returns them shuffled.
    std::sort(sorted.begin(), sorted.end());
    size_t next = 0;
    for (auto _ : state) {
        // The comparison looks at the ID alone, so the 0.0f is only a filler. The IDs asked for
        // are all in the vector, so the result is never its end and can be read without a check.
        const auto found = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(ids[next], 0.0f),
                                            [](const auto& a, const auto& b) { return a.first < b.first; });
        benchmark::DoNotOptimize(found->second);
        next = (next + 1) % ids.size();
    }
}
BENCHMARK(BM_SortedVectorFind);

} // namespace
} // namespace Orvex
