// The uniform cache, quad conversion and the program-binary cache against what they replace:
// plain glUniform4fv calls, a memcpy of the converted indices and compiling from source.
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLSLBinaryCache.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2TestContext.h"
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/VertexBufferData.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Sets three shortcuts against the plain work they are measured by. The uniform pair shares a
// fixture and the same sequence of values, so the difference lies in the cache. The index pair
// writes equally many bytes, which makes the copy a yardstick for the conversion. The link pair
// runs one function with the binary cache switched on or off. The uniform and link benchmarks need
// a current context, while the index pair runs on the CPU alone.
constexpr int kUniformCount = 16;
// The array size and the loop bound of 16 are written into the text and have to follow
// kUniformCount.
constexpr const char* kProgramText =
    "uniform mediump vec4 u[16];\n"
    "#ifdef VERTEX\nattribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n#endif\n"
    "#ifdef FRAGMENT\nvoid main() { vec4 s = vec4(0.0); for (int i = 0; i < 16; ++i) s += u[i];\n"
    "gl_FragColor = s; }\n#endif\n";

// A program with 16 vector uniforms, current; calls go round the uniforms, and a uniform's value
// changes every tenth round, so nine calls in ten send what the uniform already holds.
struct UniformFixture {
    UniformFixture() {
        EnsureGLES2TestContext();
        GetGLESCaps().maxVertexAttribs = 16;
        GetGLESCaps().hasProgramBinaryCache = false;
        program = std::make_unique<GlslGpuProgramGLES>(kProgramText, output);
        // glUniform calls act on the current program, so it is made current before any value is
        // sent.
        GL().useProgram(program->GetGLProgram(0));
        // The benchmarks index this list with call % 16, so they rely on it having 16 entries.
        for (const auto& parameter : output.GetParameters()->GetValueParams())
            locations.push_back(parameter.location);
        cache.Create(*output.GetParameters(), -1, -1);
    }
    const float* Values(int64_t call) {
        // Integer division holds the value for 160 calls: calls 0 to 159 give 0, and call 160 is
        // the first to give 1. The returned array belongs to the fixture and is overwritten by the
        // next call.
        values[0] = static_cast<float>(call / kUniformCount / 10);
        return values.data();
    }
    GpuProgramOutput output;
    std::unique_ptr<GlslGpuProgramGLES> program;
    std::vector<int32_t> locations;
    UniformCache cache;
    std::array<float, 4> values = {1, 2, 3, 4};
};

void BM_UniformCacheSet4NinetyPercentUnchanged(benchmark::State& state) {
    UniformFixture fixture;
    int64_t call = 0;
    for (auto _ : state) {
        const int32_t location = fixture.locations[static_cast<size_t>(call % kUniformCount)];
        fixture.cache.Set4(0, location, fixture.Values(call++));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UniformCacheSet4NinetyPercentUnchanged);

void BM_PlainUniform4fvBaseline(benchmark::State& state) {
    UniformFixture fixture;
    int64_t call = 0;
    for (auto _ : state) {
        const int32_t location = fixture.locations[static_cast<size_t>(call % kUniformCount)];
        // Sends the value whether or not it changed, which is the work the cache is meant to save.
        GL().uniform4fv(location, 1, fixture.Values(call++));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainUniform4fvBaseline);

constexpr int32_t kQuads = 4096;

std::vector<uint16_t> QuadIndices() {
    // 16,384 indices from 0 to 16383, so they fit in 16 bits without wrapping.
    std::vector<uint16_t> indices(kQuads * 4);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint16_t>(i);
    return indices;
}

void BM_ConvertQuadsToTriangleIndices(benchmark::State& state) {
    const std::vector<uint16_t> quads = QuadIndices();
    // A quad's four indices become six, so the result has 24,576 indices, or 49,152 bytes.
    std::vector<uint16_t> triangles(kQuads * 6);
    for (auto _ : state) {
        // The capacity is given in bytes, hence the factor 2 for 16-bit indices; the source length
        // is given in quads.
        benchmark::DoNotOptimize(
            ConvertQuadsToTriangleIndices(triangles.data(), triangles.size() * 2, quads.data(), kQuads));
        // Makes the compiler treat the written indices as read, so the stores cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(triangles.size() * 2));
}
BENCHMARK(BM_ConvertQuadsToTriangleIndices);

void BM_MemcpyOfConvertedIndicesBaseline(benchmark::State& state) {
    // As long as the converted result; the value 7 is filler, since a copy does not depend on the
    // contents.
    std::vector<uint16_t> source(kQuads * 6, 7);
    std::vector<uint16_t> triangles(kQuads * 6);
    for (auto _ : state) {
        std::memcpy(triangles.data(), source.data(), triangles.size() * 2);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(triangles.size() * 2));
}
BENCHMARK(BM_MemcpyOfConvertedIndicesBaseline);

// Links the program once per iteration, with the binary cache on (after one warming link) or off.
void LinkProgram(benchmark::State& state, bool fromCache) {
    EnsureGLES2TestContext();
    GetGLESCaps().maxVertexAttribs = 16;
    // mkdtemp writes the final name over the X characters, so this has to be a writable array. A
    // new folder also means that no binaries from an earlier run are found.
    char folder[] = "/tmp/orvex-glsl-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return state.SkipWithError("no folder for the cache");
    // When the cache cannot be set up, the folder is removed before leaving, and both variants are
    // skipped alike.
    if (!GLSLBinaryCache::Init("llvmpipe", folder)) {
        std::filesystem::remove_all(folder);
        return state.SkipWithError("no program-binary cache here");
    }
    GetGLESCaps().hasProgramBinaryCache = fromCache;
    {
        // The scope destroys this program before timing starts. With the cache off it is merely
        // one extra compile.
        GpuProgramOutput warm;
        GlslGpuProgramGLES program(kProgramText, warm);
    }
    for (auto _ : state) {
        // Output and program are made and destroyed inside the loop, so the time includes deleting
        // the program.
        GpuProgramOutput output;
        GlslGpuProgramGLES program(kProgramText, output);
        benchmark::DoNotOptimize(program.GetGLProgram(0));
    }
    // The flag is shared by the whole process, so it is switched off before the folder disappears
    // and later benchmarks compile from source.
    GetGLESCaps().hasProgramBinaryCache = false;
    std::filesystem::remove_all(folder);
}

void BM_LinkFromBinaryCache(benchmark::State& state) {
    LinkProgram(state, true);
}
BENCHMARK(BM_LinkFromBinaryCache);

void BM_CompileAndLinkBaseline(benchmark::State& state) {
    LinkProgram(state, false);
}
BENCHMARK(BM_CompileAndLinkBaseline);

} // namespace
} // namespace Orvex
