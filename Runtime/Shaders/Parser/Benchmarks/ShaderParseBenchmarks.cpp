// Parse throughput of shader text, against memchr over the same bytes as the bound of reading
// them once.
#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/ShaderParser.h"
#include "Runtime/Shaders/ShaderErrors.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// A shader of many passes mixing the language's parts: state, blocks, stages and programs.
const std::string& ShaderText() {
    // Built on the first call and kept, so both benchmarks read the same bytes. Each calls this
    // before its loop, which keeps the string building out of the timed part.
    static const std::string text = [] {
        std::string body = "Shader \"Bench/Text\" {\n Properties { _Color (\"Main\", Color) = (1, 1, 1, 1)\n"
                           "  _MainTex (\"Base\", 2D) = \"white\" {} }\n SubShader { Tags { \"Queue\" = \"Geometry\" } LOD 200\n";
        // The repeated passes far outweigh the single header, so per-pass syntax dominates the
        // result. The braces of main() sit inside a quoted program string and do not count towards
        // the nesting.
        for (int pass = 0; pass < 400; ++pass)
            body += "  Pass { Name \"P\" ZWrite On ZTest LEqual Cull Back Blend SrcAlpha OneMinusSrcAlpha\n"
                    "   Material { Diffuse [_Color] Ambient (0.2, 0.2, 0.2, 1) } Lighting On\n"
                    "   Fog { Mode Linear Range 1, 100 } /* a comment */\n"
                    "   Program \"vp\" { SubProgram \"gles \" { Keywords { \"SPOT\" } Bind \"vertex\" vertex\n"
                    "    Vector 4 [_Color] Matrix 0 [_Object2World] \"!!GLES\n void main() {}\" } }\n"
                    "   SetTexture [_MainTex] { combine texture * primary double, texture } }\n";
        // The first brace closes SubShader, the last one Shader.
        return body + " }\n Fallback \"Diffuse\"\n}\n";
    }();
    return text;
}

void BM_ParseShaderSource(benchmark::State& state) {
    const std::string& text = ShaderText();
    for (auto _ : state) {
        // A new collector per iteration keeps messages from piling up across parses. Its lifetime
        // and the release of the tree fall inside the timed loop.
        Orvex::ShaderErrors errors;
        auto tree = ShaderLang::ParseShaderSource(text.data(), text.size(), 8, errors);
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseShaderSource);

void BM_MemchrBaseline(benchmark::State& state) {
    const std::string& text = ShaderText();
    // The text holds no byte 0x01, so the search cannot stop early and covers the full size.
    for (auto _ : state)
        benchmark::DoNotOptimize(std::memchr(text.data(), '\x01', text.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MemchrBaseline);

} // namespace
