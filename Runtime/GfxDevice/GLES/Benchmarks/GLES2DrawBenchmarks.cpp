// One mesh draw through the 2.0 device (state setters, BeforeDrawCall, DrawVBO) against the GL
// calls a hand-written renderer would make for the same draw; both report GL calls per draw. The
// unchanged-state pair runs on the 3.0 device (its mesh in pooled buffers) and context too.
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2TestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace Orvex {
namespace {

// Compares what a draw costs through the device with the same draw in bare GL calls, both in time
// and in number of calls. DrawFixture and DirectFixture hold equivalent quads, tints and blend
// modes, and their Draw takes a state index of 0 or 1. RunDraws drives either fixture: it first
// times draws, then installs counters and makes a few more to get calls per draw. The
// repeated-state runs keep index 0, while the alternating runs switch on each draw. A context must
// be current before a fixture makes its GL objects, so both constructors begin with UseContext.
constexpr const char* kProgramText = "uniform lowp vec4 _Tint;\n"
                                     "#ifdef VERTEX\n"
                                     "uniform highp mat4 glstate_matrix_mvp;\n"
                                     "attribute vec4 _glesVertex;\n"
                                     "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                     "#endif\n"
                                     "#ifdef FRAGMENT\n"
                                     "void main() { gl_FragColor = _Tint; }\n"
                                     "#endif\n";

// Every call of the core table while it lives.
struct AllGLCalls {
// The entry-point list is expanded twice: here into one counter per entry, named after it, and in
// Total into a sum over those names. An entry added to the list is therefore counted without a
// change here.
#define ORVEX_COUNT_ENTRY(type, member, function) GLESCallCounter<&GLESEntryPoints::member> member;
    ORVEX_GLES_CORE_ENTRY_POINTS(ORVEX_COUNT_ENTRY)
#undef ORVEX_COUNT_ENTRY
    int Total() const {
        int total = 0;
#define ORVEX_ADD_ENTRY(type, member, function) total += member.Count();
        ORVEX_GLES_CORE_ENTRY_POINTS(ORVEX_ADD_ENTRY)
#undef ORVEX_ADD_ENTRY
        return total;
    }
};

// An even number, so an alternating run counts 32 draws of each state and the average is not
// tilted to one of them.
constexpr int kCountedDraws = 64;
// llvmpipe queues work; both sides drain it equally often.
constexpr int64_t kDrawsPerFinish = 256;

// Twelve bytes without gaps; both fixtures pass its size as the stride.
struct Vertex {
    float x, y, z;
};

// The test context of the API level made current.
void UseContext(int api) {
    if (api == 3)
        GetGLES3TestContext();
    else
        EnsureGLES2TestContext();
}

// A device over the test context with a quad mesh and two programs, each with its own tint.
struct DrawFixture {
    explicit DrawFixture(int api) {
        UseContext(api);
        device = CreateGfxDeviceGLES(api, GLESDeviceContextHooks());
        // Set before the programs are made, so that they are compiled from their text.
        GetGLESCaps().hasProgramBinaryCache = false;
        for (size_t index = 0; index < programs.size(); ++index) {
            programs[index] = std::make_unique<GlslGpuProgramGLES>(kProgramText, outputs[index]);
            outputs[index].GetParameters()->PrepareIfChanged();
        }
        // With identity matrices the corners at -1 and 1 are already clip coordinates, so the quad
        // fills the viewport, as it does in DirectFixture.
        Matrix4x4f identity;
        identity.SetIdentity();
        device->SetViewMatrix(identity);
        device->SetProjectionMatrix(identity);
        const Vertex vertices[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        data.streams[0].channelMask = 1u << kShaderChannelVertex;
        data.streams[0].stride = sizeof(Vertex);
        data.buffer = reinterpret_cast<const uint8_t*>(vertices);
        data.bufferSize = sizeof(vertices);
        data.vertexCount = 4;
        mesh.reset(device->CreateVBO());
        mesh->UpdateVertexData(data);
        IndexBufferData indices;
        indices.indices = kIndices.data();
        indices.count = 6;
        mesh->UpdateIndexData(indices);
        bindings.Bind(kShaderChannelVertex, 1);
        // State 0 keeps the default blend state and state 1 adds source and destination, the
        // counterparts of glDisable(GL_BLEND) and glBlendFunc(GL_ONE, GL_ONE) in DirectFixture.
        BlendState additive;
        additive.dstColor = 1;
        additive.dstAlpha = 1;
        blends = {device->CreateBlendState(BlendState{}), device->CreateBlendState(additive)};
    }
    // The mesh and the programs are released while the device still exists; the explicit order
    // keeps this true if the members are rearranged.
    ~DrawFixture() {
        mesh.reset();
        for (auto& program : programs)
            program.reset();
        device.reset();
    }

    void Draw(size_t state) {
        // Slot 0 stays null and slot 1 takes the program, whose one text holds both the vertex and
        // the fragment shader. The tables and values below use the same slot, so the three arrays
        // have to agree.
        GpuProgram* stagePrograms[GfxDevice::kShaderStageCount] = {nullptr, programs[state].get()};
        const GpuProgramParameters* tables[GfxDevice::kShaderStageCount] = {nullptr,
                                                                            outputs[state].GetParameters()};
        // The value buffer is just the four floats of the tint, because _Tint is the sole uniform
        // in the text besides the matrix.
        const uint8_t* values[GfxDevice::kShaderStageCount] = {
            nullptr, reinterpret_cast<const uint8_t*>(tints[state].data())};
        // Blend state and shaders are set on every draw, even when nothing changed, so the time
        // includes what the device spends on recognising repeated state.
        device->SetBlendState(blends[state], 0.0f);
        device->SetShadersThreadable(nullptr, stagePrograms, tables, values);
        constexpr int32_t kTriangles = 0;
        mesh->DrawVBO(bindings, 0, 6, kTriangles, 0, 4);
    }

    // Two triangles that share the diagonal from corner 0 to corner 2. DirectFixture uploads the
    // same array.
    static constexpr std::array<uint16_t, 6> kIndices = {0, 1, 2, 0, 2, 3};
    std::unique_ptr<GfxDeviceGLES> device;
    std::array<GpuProgramOutput, 2> outputs;
    std::array<std::unique_ptr<GlslGpuProgramGLES>, 2> programs;
    std::array<std::array<float, 4>, 2> tints = {{{1, 0, 0, 1}, {0, 1, 0, 1}}};
    std::array<const BlendState*, 2> blends = {};
    std::unique_ptr<VBO> mesh;
    VertexChannelBindings bindings;
};

// The same draw as the device makes, in GL calls only, with the program's locations looked up once.
struct DirectFixture {
    explicit DirectFixture(int api) {
        UseContext(api);
        for (auto& program : programs) {
            const GLuint vertex =
                Compile(GL_VERTEX_SHADER, "uniform highp mat4 mvp;\nattribute vec4 position;\n"
                                          "void main() { gl_Position = mvp * position; }\n");
            const GLuint fragment = Compile(GL_FRAGMENT_SHADER, "uniform lowp vec4 tint;\n"
                                                                "void main() { gl_FragColor = tint; }\n");
            program.name = GL().createProgram();
            GL().attachShader(program.name, vertex);
            GL().attachShader(program.name, fragment);
            // An attribute binding takes effect at the next link, so it has to come before
            // glLinkProgram; Draw relies on the position being at location 0.
            GL().bindAttribLocation(program.name, 0, "position");
            GL().linkProgram(program.name);
            // A shader attached to a program is only marked for deletion here and goes away with
            // the program.
            GL().deleteShader(vertex);
            GL().deleteShader(fragment);
            // Uniform locations exist only once the program is linked.
            program.mvp = GL().getUniformLocation(program.name, "mvp");
            program.tint = GL().getUniformLocation(program.name, "tint");
        }
        const Vertex vertices[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        GL().genBuffers(2, buffers.data());
        GL().bindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        GL().bufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
        GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        // Six 16-bit indices make 12 bytes.
        GL().bufferData(GL_ELEMENT_ARRAY_BUFFER, 12, DrawFixture::kIndices.data(), GL_STATIC_DRAW);
        // Stays enabled for the life of the fixture, so Draw does not spend a call on it.
        GL().enableVertexAttribArray(0);
        identity.SetIdentity();
    }
    ~DirectFixture() {
        // The test context outlives the fixture, so the attribute array is switched off again.
        // Unbinding the program lets the deletion below take effect at once, since GL keeps a
        // program alive while it is in use.
        GL().disableVertexAttribArray(0);
        GL().useProgram(0);
        for (auto& program : programs)
            GL().deleteProgram(program.name);
        GL().deleteBuffers(2, buffers.data());
    }
    static GLuint Compile(GLenum kind, const char* text) {
        const GLuint shader = GL().createShader(kind);
        // Null lengths tell GL that the text ends at its terminating zero.
        GL().shaderSource(shader, 1, &text, nullptr);
        GL().compileShader(shader);
        return shader;
    }

    // With changeState, what a renderer that tracks nothing sends on a switch: program, blend, tint.
    void Draw(size_t state, bool changeState) {
        const Program& program = programs[state];
        // Without changeState the draw uses whatever program is current, so an earlier call with
        // the same state and changeState set must have come first. Such a draw makes five GL
        // calls; a switch adds three for state 0 and four for state 1, so alternating draws
        // average 8.5.
        if (changeState) {
            GL().useProgram(program.name);
            if (state == 0) {
                GL().disable(GL_BLEND);
            } else {
                GL().enable(GL_BLEND);
                GL().blendFunc(GL_ONE, GL_ONE);
            }
            GL().uniform4fv(program.tint, 1, tints[state].data());
        }
        GL().bindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        // With a buffer bound, the null pointer means byte offset 0 in it; the same holds for the
        // indices in glDrawElements.
        GL().vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        GL().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        GL().uniformMatrix4fv(program.mvp, 1, GL_FALSE, identity.m_Data);
        GL().drawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    }

    struct Program {
        GLuint name = 0;
        // GL silently ignores a uniform set at location -1, so a name that was not found causes no
        // error.
        GLint mvp = -1;
        GLint tint = -1;
    };
    std::array<Program, 2> programs;
    std::array<GLuint, 2> buffers = {};
    std::array<std::array<float, 4>, 2> tints = {{{1, 0, 0, 1}, {0, 1, 0, 1}}};
    Matrix4x4f identity;
};

// The draw number runs on from the timed loop into the counted draws, which keeps the alternation
// of states unbroken between them.
template <class Fixture, class DrawOne>
void RunDraws(benchmark::State& state, Fixture& fixture, DrawOne drawOne) {
    int64_t draw = 0;
    for (auto _ : state) {
        drawOne(fixture, draw++);
        if (draw % kDrawsPerFinish == 0)
            GL().finish();
    }
    GL().finish();
    // Created after the timed loop so that counting does not slow it. No glFinish comes after this
    // point, so the total holds nothing but the calls of the draws.
    AllGLCalls calls;
    for (int counted = 0; counted < kCountedDraws; ++counted)
        drawOne(fixture, draw++);
    state.counters["GLCallsPerDraw"] = static_cast<double>(calls.Total()) / kCountedDraws;
    state.SetItemsProcessed(state.iterations());
}

void BM_DeviceDrawRepeatedState(benchmark::State& state) {
    DrawFixture fixture(2);
    RunDraws(state, fixture, [](DrawFixture& f, int64_t) { f.Draw(0); });
}
BENCHMARK(BM_DeviceDrawRepeatedState);

void BM_DirectGLDrawRepeatedStateBaseline(benchmark::State& state) {
    DirectFixture fixture(2);
    // Makes the program current and sets blending and tint once, which the later draws with
    // changeState off depend on.
    fixture.Draw(0, true);
    RunDraws(state, fixture, [](DirectFixture& f, int64_t) { f.Draw(0, false); });
}
BENCHMARK(BM_DirectGLDrawRepeatedStateBaseline);

void BM_DeviceDrawRepeatedStateGLES30(benchmark::State& state) {
    DrawFixture fixture(3);
    RunDraws(state, fixture, [](DrawFixture& f, int64_t) { f.Draw(0); });
}
BENCHMARK(BM_DeviceDrawRepeatedStateGLES30);

void BM_DirectGLDrawRepeatedStateGLES30Baseline(benchmark::State& state) {
    DirectFixture fixture(3);
    fixture.Draw(0, true);
    RunDraws(state, fixture, [](DirectFixture& f, int64_t) { f.Draw(0, false); });
}
BENCHMARK(BM_DirectGLDrawRepeatedStateGLES30Baseline);

void BM_DeviceDrawAlternatingStates(benchmark::State& state) {
    DrawFixture fixture(2);
    // The lowest bit of the draw number picks the state, so no draw repeats the state before it.
    RunDraws(state, fixture, [](DrawFixture& f, int64_t draw) { f.Draw(static_cast<size_t>(draw & 1)); });
}
BENCHMARK(BM_DeviceDrawAlternatingStates);

void BM_DirectGLDrawAlternatingStatesBaseline(benchmark::State& state) {
    DirectFixture fixture(2);
    // Each draw sends its full state, so unlike the repeated-state baselines this one needs no
    // priming draw.
    RunDraws(state, fixture,
             [](DirectFixture& f, int64_t draw) { f.Draw(static_cast<size_t>(draw & 1), true); });
}
BENCHMARK(BM_DirectGLDrawAlternatingStatesBaseline);

} // namespace
} // namespace Orvex
