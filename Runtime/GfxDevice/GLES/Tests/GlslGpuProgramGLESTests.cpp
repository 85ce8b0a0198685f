/*
 * Builds GLSL programs against a real GLES2 context and checks their support flag, console
 * messages, attribute bindings, drawn pixels and on-disk binary cache. Each case starts from the
 * fixture's fresh GLES caps and changes the limit it is about; cache cases also call EnableCache
 * before they build a program. Building one with the cache on stores its linked binary, so a
 * second build of the same text shows whether it was loaded or compiled. Counters hooked into the
 * GL entry points tell these two paths apart, since the result looks the same from outside.
 */
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESVertexAttributes.h"
#include "Runtime/GfxDevice/GLES/GLSLBinaryCache.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2TestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

namespace fs = std::filesystem;

// A full-screen rectangle in the colour of the uniform shared by both parts.
constexpr const char* kColorProgram = "uniform lowp vec4 _Color;\n"
                                      "#ifdef VERTEX\n"
                                      "attribute vec4 _glesVertex;\n"
                                      "void main() { gl_Position = _glesVertex; }\n"
                                      "#endif\n"
                                      "#ifdef FRAGMENT\n"
                                      "void main() { gl_FragColor = _Color; }\n"
                                      "#endif\n";

using CompileCounter = GLESCallCounter<&GLESEntryPoints::compileShader>;

// These are globals because the hook has to convert to a plain function pointer, so its lambda
// can't capture anything.
int g_BinaryLoads = 0;
PFNGLPROGRAMBINARYOESPROC g_RealProgramBinary = nullptr;

// Counts the binaries handed to the driver while it lives.
class BinaryLoadCounter {
public:
    // At most one counter may live at a time. A second would save the first one's lambda as the
    // real function, and the lambda would then call itself without end.
    BinaryLoadCounter() {
        g_BinaryLoads = 0;
        g_RealProgramBinary = GL().ext.programBinary;
        GL().ext.programBinary = [](GLuint program, GLenum format, const void* binary, GLint length) {
            // The call is counted before it is passed on, so a binary that the driver refuses
            // counts as well.
            ++g_BinaryLoads;
            g_RealProgramBinary(program, format, binary, length);
        };
    }
    ~BinaryLoadCounter() { GL().ext.programBinary = g_RealProgramBinary; }
    int Count() const { return g_BinaryLoads; }
};

// Binary mode and stream buffer iterators keep every byte, including whitespace and zeros, so
// cache files can be compared exactly.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GlslProgramTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no case goes on without a
    // context.
    void SetUp() override {
        ASSERT_TRUE(EnsureGLES2TestContext());
        // As no device has filled them: a device an earlier case made leaves its own.
        GetGLESCaps() = GLESCaps();
        GLESCaps& caps = GetGLESCaps();
        caps.maxVertexAttribs = 16;
        caps.maxVertexTextureUnits = 16;
        // The cache is off by default, so cases that don't ask for it compile their text and leave
        // no files behind.
        caps.hasProgramBinaryCache = false;
        ClearGLES2TestTarget();
    }
    void TearDown() override {
        // The caps are shared by the whole process, so the flag is cleared before the folder it
        // relies on is removed.
        GetGLESCaps().hasProgramBinaryCache = false;
        if (!m_CacheRoot.empty())
            fs::remove_all(m_CacheRoot);
    }

    void EnableCache() {
        // This must be a writable array, because mkdtemp replaces the six X characters in place
        // with the name it picked.
        char pattern[] = "/tmp/orvex-glsl-cache-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_CacheRoot = pattern;
        ASSERT_TRUE(GLSLBinaryCache::Init("llvmpipe", m_CacheRoot));
        // The flag is raised last, after Init has accepted the folder. If an assertion above
        // fails, only this helper returns, and the cache stays off.
        GetGLESCaps().hasProgramBinaryCache = true;
    }
    // Lists whatever the folder holds, in no particular order, so a leftover temporary file would
    // be counted too.
    std::vector<fs::path> CacheFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(GLSLBinaryCache::GetFolder()))
            files.push_back(entry.path());
        return files;
    }

    // Draws a full-screen rectangle with the program and the colour as its _Color value.
    GLESTestPixel DrawWithColor(GlslGpuProgramGLES& program, GpuProgramOutput& output, const float color[4]) {
        std::vector<GLES2TestVertex> vertices;
        AppendRectangle(vertices, -1, -1, 1, 1, {255, 255, 255, 255});
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        data.channels[kShaderChannelColor] = {0, 12, 2, 1};
        data.streams[0] = {1u << kShaderChannelVertex | 1u << kShaderChannelColor, 0, sizeof(GLES2TestVertex),
                           0, 0};
        data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
        data.bufferSize = static_cast<uint32_t>(vertices.size() * sizeof(GLES2TestVertex));
        data.vertexCount = 4;
        GLES2VBO vbo(m_Device);
        vbo.UpdateVertexData(data);
        int32_t current = -1;
        uint8_t values[16];
        // The four floats fill the 16 bytes exactly. The buffer holds raw uniform values, which
        // works here because _Color is the program's only value parameter.
        std::memcpy(values, color, sizeof(values));
        EXPECT_EQ(program.ApplyGLSLProgram(current, -1, *output.GetParameters(), values), 0);
        // Two triangles sharing the diagonal from corner 0 to corner 2 cover the target, so the
        // pixel read back must lie inside the drawn area.
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        vbo.DrawCustomIndexed(*output.GetChannelBindings(), indices, 6, GLES2VBO::kTriangles, 0, 4, 4);
        return ReadFramebufferPixel(3, 3);
    }

    RecordingGfxDevice m_Device;
    std::string m_CacheRoot;
};

TEST_F(GlslProgramTest, GlesTextDrawsAColouredQuad) {
    // The factory hands the text after the prefix to the GLSL constructor on renderer 8.
    RecordingGfxDevice renderer8(kGfxRendererGLES20);
    // The device and the constructor are process-wide. Both are reset right after creation and
    // before the first assertion, since a failed one would return and leave a pointer to the local
    // renderer8.
    SetRealGfxDevice(&renderer8);
    SetGpuProgramConstructor(GpuProgramFamily::GLSLES, &CreateGlslGpuProgramGLES);
    GpuProgramOutput output;
    const std::unique_ptr<GpuProgram> made =
        CreateGpuProgram((std::string("!!GLES") + kColorProgram).c_str(), output);
    SetGpuProgramConstructor(GpuProgramFamily::GLSLES, nullptr);
    SetRealGfxDevice(nullptr);
    ASSERT_NE(made, nullptr);
    auto& program = static_cast<GlslGpuProgramGLES&>(*made);
    ASSERT_TRUE(program.IsSupported());
    EXPECT_EQ(program.GetKind(), GpuProgram::kKindCombined);
    EXPECT_EQ(output.m_PerFogModeParams, 1);
    ASSERT_EQ(output.GetParameters()->GetValueParams().size(), 1u);
    EXPECT_STREQ(FastPropertyName::GetName(output.GetParameters()->GetValueParams()[0].nameID), "_Color");
    EXPECT_NE(output.GetChannelBindings()->targetMask & (1u << 1), 0u) << "the position input is fed";
    // The quad's vertices are white, so a blue pixel can come only from the uniform.
    const float blue[4] = {0, 0, 1, 1};
    EXPECT_EQ(DrawWithColor(program, output, blue), (GLESTestPixel{0, 0, 255, 255}));
}

// GL merely flags a program for deletion while it is in use and destroys it once another is bound.
// Code that remembered the old name and bound it again after building the second program would
// raise a GL error.
TEST_F(GlslProgramTest, ProgramDeletedWhileInUseIsNotBoundAgainByTheNextOne) {
    std::unique_ptr<GlslGpuProgramGLES> first;
    {
        GpuProgramOutput output;
        first = std::make_unique<GlslGpuProgramGLES>(kColorProgram, output);
    }
    GL().useProgram(first->GetGLProgram(0));
    first.reset();
    // Errors left over from earlier calls are drained, so the check below sees only what building
    // the second program raised.
    while (GetGLError() != GL_NO_ERROR) {
    }
    GpuProgramOutput output;
    GlslGpuProgramGLES second(kColorProgram, output);
    EXPECT_TRUE(second.IsSupported());
    EXPECT_EQ(GetGLError(), static_cast<unsigned>(GL_NO_ERROR));
    // Unbinds the program before its destructor runs, so that its deletion takes effect at once.
    GL().useProgram(0);
}

TEST_F(GlslProgramTest, EmptyTextIsASupportedProgramThatAppliesNothing) {
    GpuProgramOutput output;
    GlslGpuProgramGLES program("", output);
    EXPECT_TRUE(program.IsSupported());
    EXPECT_EQ(program.GetGLProgram(0), 0u);
    // An arbitrary marker: it must come back as 42, which shows that an empty program doesn't
    // touch the caller's variable either.
    int32_t current = 42;
    EXPECT_EQ(program.ApplyGLSLProgram(current, 2, GpuProgramParameters(), nullptr), 0);
    EXPECT_EQ(current, 42);
}

// Only the vertex part is broken. The console must name the failing stage, give the driver's error
// and carry the general warning that the shader could not be created.
TEST_F(GlslProgramTest, CompileErrorIsReportedAndLeavesTheProgramUnsupported) {
    ConsoleCapture console;
    GpuProgramOutput output;
    GlslGpuProgramGLES program("#ifdef VERTEX\nvoid main() { gl_Position = undefinedThing; }\n#endif\n"
                               "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n",
                               output);
    EXPECT_FALSE(program.IsSupported());
    const std::string text = console.GetText();
    EXPECT_NE(text.find("-------- failed compiling vertex program:"), std::string::npos) << text;
    EXPECT_NE(text.find("-------- GLSL error: "), std::string::npos) << text;
    EXPECT_NE(text.find("Warning: Creation of shader '"), std::string::npos) << text;
}

TEST_F(GlslProgramTest, VertexTexturesWithoutVertexTextureUnitsFail) {
    // The limit has to be lowered before construction, because the check happens while the program
    // is being built.
    GetGLESCaps().maxVertexTextureUnits = 0;
    ConsoleCapture console;
    GpuProgramOutput output;
    // Only a comment names the function: the plain text search still refuses it.
    GlslGpuProgramGLES program("#ifdef VERTEX\n// texture2D\nattribute vec4 _glesVertex;\n"
                               "void main() { gl_Position = _glesVertex; }\n#endif\n"
                               "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n",
                               output);
    EXPECT_FALSE(program.IsSupported());
    const std::string text = console.GetText();
    EXPECT_NE(text.find("GLES20: "), std::string::npos) << text;
    EXPECT_NE(text.find("GLES20: vprog textures are used, but not supported."), std::string::npos) << text;
}

TEST_F(GlslProgramTest, TangentTakesTheFirstTextureCoordinateLocationTheTextLeavesFree) {
    struct Case {
        const char* vertex;
        bool tangentBound;
    };
    // The first text has the word TANGENT but no _glesTANGENT attribute, so nothing may be bound.
    // The second adds all its inputs together because the linker may drop unused attributes, and a
    // dropped one has no location to query.
    const Case cases[] = {
        {"attribute vec4 _glesVertex;\n// TANGENT\nvoid main() { gl_Position = _glesVertex; }\n", false},
        {"attribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord2;\nattribute vec4 "
         "_glesMultiTexCoord3;\n"
         "attribute vec4 _glesTANGENT;\n"
         "void main() { gl_Position = _glesVertex + _glesMultiTexCoord2 + _glesMultiTexCoord3 + "
         "_glesTANGENT; }\n",
         true},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string("#ifdef VERTEX\n") + c.vertex +
            "#endif\n#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n";
        GpuProgramOutput output;
        GlslGpuProgramGLES program(text.c_str(), output);
        ASSERT_TRUE(program.IsSupported()) << c.vertex;
        const VertexChannelBindings& bindings = *output.GetChannelBindings();
        EXPECT_EQ((bindings.sourceMask & (1u << kShaderChannelTangent)) != 0, c.tangentBound) << c.vertex;
        if (c.tangentBound) {
            // The binding table and GL number the same input differently: it is target 9 in the
            // table and attribute location 7 in the linked program.
            EXPECT_EQ(bindings.targetSources[9], kShaderChannelTangent);
            EXPECT_EQ(GL().getAttribLocation(program.GetGLProgram(0), "_glesTANGENT"), 7);
        }
    }
}

// Two attributes would fit a limit of 3 if they were merely counted. The refusal shows that the
// check does not go by their number.
TEST_F(GlslProgramTest, AttributePastTheDriverLimitIsRefused) {
    GetGLESCaps().maxVertexAttribs = 3;
    ConsoleCapture console;
    VertexChannelBindings bindings;
    const GLuint program = GL().createProgram();
    // The text is searched for attribute names, so two bare names do, and the program object needs
    // no shaders.
    EXPECT_FALSE(BindVertexAttributes("_glesVertex _glesMultiTexCoord0", bindings, program));
    EXPECT_NE(console.GetText().find("Shader uses too many vertex attributes for this platform"),
              std::string::npos);
    GL().deleteProgram(program);
}

// The first program is destroyed before the second is built, so all that can carry over is the
// file. A program loaded from a binary has no shader objects, which is why its vertex shader reads
// 0.
TEST_F(GlslProgramTest, SecondLinkLoadsTheCachedBinaryWithoutCompiling) {
    EnableCache();
    const float green[4] = {0, 1, 0, 1};
    {
        GpuProgramOutput output;
        GlslGpuProgramGLES first(kColorProgram, output);
        ASSERT_TRUE(first.IsSupported());
        EXPECT_NE(first.GetVertexShader(0), 0u);
    }
    const std::vector<fs::path> files = CacheFiles();
    ASSERT_EQ(files.size(), 1u);
    // An MD5 digest has 16 bytes, which makes 32 lowercase hex digits.
    EXPECT_EQ(files[0].filename().string().size(), 32u);
    EXPECT_EQ(files[0].filename().string().find_first_not_of("0123456789abcdef"), std::string::npos);

    // Created after the first build, so it counts only what the second one compiles.
    CompileCounter compiles;
    GpuProgramOutput output;
    GlslGpuProgramGLES second(kColorProgram, output);
    ASSERT_TRUE(second.IsSupported());
    EXPECT_EQ(compiles.Count(), 0);
    EXPECT_EQ(second.GetVertexShader(0), 0u);
    GLint length = 0;
    GL().getProgramiv(second.GetGLProgram(0), GL_PROGRAM_BINARY_LENGTH_OES, &length);
    EXPECT_EQ(fs::file_size(files[0]), static_cast<uintmax_t>(length) + 4) << "format word, then the binary";
    // Drawing shows that the loaded program really works and that its uniform was looked up again.
    EXPECT_EQ(DrawWithColor(second, output, green), (GLESTestPixel{0, 255, 0, 255}));
}

TEST_F(GlslProgramTest, RejectedCacheFilesCompileFromSourceAndAreRewritten) {
    EnableCache();
    {
        GpuProgramOutput output;
        GlslGpuProgramGLES first(kColorProgram, output);
    }
    // The at() call throws if no file was stored, which fails the case instead of reading past an
    // empty list.
    const fs::path file = CacheFiles().at(0);
    const std::string good = ReadFile(file);
    struct Case {
        const char* what;
        std::string bytes;
        uintmax_t size;
        bool reachesDriver;
    };
    // Each row spoils a good file in one way. A bare format word is 4 bytes, one short of the
    // minimum of 5. The unlisted format and the oversized file must be turned down before the
    // driver sees them; only the third row keeps a valid format and so costs a driver call.
    const Case cases[] = {
        {"shorter than a format word and one byte", good.substr(0, 4), 0, false},
        {"a format the driver does not list", std::string("\xEF\xBE\xAD\xDE", 4) + good.substr(4), 0, false},
        {"a binary the driver refuses", good.substr(0, 4) + std::string(good.size() - 4, 'x'), 0, true},
        {"larger than the cache reads", good, GLSLBinaryCache::kMaxFileBytes + 1, false},
    };
    for (const Case& c : cases) {
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes; }
        // Zero means that the size stays as written. Otherwise the file is extended with zero
        // bytes to one byte over the limit.
        if (c.size != 0)
            fs::resize_file(file, c.size);
        CompileCounter compiles;
        BinaryLoadCounter loads;
        GpuProgramOutput output;
        GlslGpuProgramGLES program(kColorProgram, output);
        EXPECT_TRUE(program.IsSupported()) << c.what;
        // Two compiles are one vertex and one fragment shader, the full path from source.
        EXPECT_EQ(compiles.Count(), 2) << c.what;
        EXPECT_EQ(loads.Count(), c.reachesDriver ? 1 : 0) << c.what;
        // The fallback must also repair the cache, leaving the same bytes as the first build did.
        EXPECT_EQ(ReadFile(file), good) << c.what;
    }
}

TEST_F(GlslProgramTest, CacheFileIsReplacedWholeNeverRewrittenInPlace) {
    EnableCache();
    {
        GpuProgramOutput output;
        GlslGpuProgramGLES first(kColorProgram, output);
    }
    const fs::path file = CacheFiles().at(0);
    const std::string good = ReadFile(file);
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << "stale"; }
    // A second name for the stale file stands for a reader that has it open.
    const fs::path reader = file.string() + ".reader";
    // A hard link shares the file's contents, so writing in place would change what the reader
    // sees. Moving a finished file over the name leaves the old contents to the link.
    fs::create_hard_link(file, reader);
    {
        GpuProgramOutput output;
        GlslGpuProgramGLES second(kColorProgram, output);
    }
    EXPECT_EQ(ReadFile(file), good);
    EXPECT_EQ(ReadFile(reader), "stale");
    // The link lies in the cache folder as well, so it has to go before the files are counted.
    fs::remove(reader);
    EXPECT_EQ(CacheFiles().size(), 1u) << "no temporary file is left";
}

TEST_F(GlslProgramTest, DifferentTextPairsGetDifferentFiles) {
    EnableCache();
    // Simply joined, both pairs would read "abc" and share one file, so one program could load the
    // other's binary.
    EXPECT_NE(GLSLBinaryCache::FilePathFor("ab", "c"), GLSLBinaryCache::FilePathFor("a", "bc"));
    EXPECT_EQ(GLSLBinaryCache::FilePathFor("ab", "c"), GLSLBinaryCache::FilePathFor("ab", "c"));
    // The name is the MD5 of the two texts with a zero byte between them, as earlier caches named it.
    EXPECT_EQ(GLSLBinaryCache::FilePathFor("ab", "c"),
              m_CacheRoot + "/OrvexShaderCache/cf1aa1426d75f0e4c1a49da3b28808ef");
}

// Init returns whether the cache may be used with the given renderer. The accepted name comes
// last, which also shows that an earlier refusal doesn't stick.
TEST_F(GlslProgramTest, CacheStaysOffForRenderersWhoseBinariesMisbehave) {
    struct Case {
        const char* renderer;
        bool on;
    };
    EnableCache();
    for (const Case c :
         {Case{"Vivante GC1000 core", false}, Case{"Immersion.16", false}, Case{"llvmpipe", true}})
        EXPECT_EQ(GLSLBinaryCache::Init(c.renderer, m_CacheRoot), c.on) << c.renderer;
}

} // namespace
} // namespace Orvex
