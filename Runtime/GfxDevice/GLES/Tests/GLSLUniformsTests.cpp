/*
 * Checks how the uniforms of a linked GLSL program become entries of a parameter table, and how
 * values then reach GL. Most cases hand a fragment shader to the fixture's Fill, which links it,
 * makes it current and fills m_Parameters, then compare the table with what GL itself reports. The
 * upload cases go on to create a UniformCache from a table, send values through it and read them
 * back from the program. Two of them also count GL calls, to tell a cached value from one sent
 * again. The program has to stay current meanwhile, as glUniform calls act on the current program.
 */
#include "Runtime/GfxDevice/GLES/GLSLUniforms.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GLESUniformSetter.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2TestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// glUniform4fv and glUniformMatrix4fv calls, the only ones these tests' uniforms reach GL by.
struct UniformCallCounter {
    int Count() const { return vectors.Count() + matrices.Count(); }
    GLESCallCounter<&GLESEntryPoints::uniform4fv> vectors;
    GLESCallCounter<&GLESEntryPoints::uniformMatrix4fv> matrices;
};

// Has no uniforms of its own, so whatever a case finds in the table comes from its fragment text.
constexpr const char* kPlainVertex =
    "attribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n";

// Keeps the table's order, which the array case compares as well as the names.
std::vector<std::string> RegisteredNames(const GpuProgramParameters& parameters) {
    std::vector<std::string> names;
    for (const auto& parameter : parameters.GetValueParams())
        names.push_back(FastPropertyName::GetName(parameter.nameID));
    return names;
}

class GLSLUniformsTest : public testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no case runs its checks without a
    // context.
    void SetUp() override { ASSERT_TRUE(EnsureGLES2TestContext()); }
    void TearDown() override {
        // GL only marks a program for deletion while it is current, so it is unbound first to be
        // freed at once.
        GL().useProgram(0);
        if (m_Program != 0)
            GL().deleteProgram(m_Program);
    }
    // Links the fragment text with the plain vertex text, makes it current and fills the table.
    void Fill(const char* fragment, bool assignSamplers = true) {
        m_Program = LinkGLES2TestProgram(kPlainVertex, fragment);
        // On failure this returns from Fill before the table is filled, which is why Fill has to
        // return void.
        ASSERT_NE(m_Program, 0u);
        GL().useProgram(m_Program);
        FillParamsFromGLSLProgram(m_Program, m_Parameters, nullptr, assignSamplers, false);
    }

    GLuint m_Program = 0;
    // Fill adds to what is already here, so a case may put entries in beforehand, as the sampler
    // case does.
    GpuProgramParameters m_Parameters;
};

TEST_F(GLSLUniformsTest, ArrayElementsRegisterUnderNumberedNamesAtTheirOwnLocations) {
    Fill("uniform mediump vec4 u[3];\nvoid main() { gl_FragColor = u[0] + u[1] + u[2]; }\n");
    EXPECT_EQ(RegisteredNames(m_Parameters), (std::vector<std::string>{"u0", "u1", "u2"}));
    const auto& parameters = m_Parameters.GetValueParams();
    for (int element = 0; element < 3; ++element) {
        const std::string name = "u[" + std::to_string(element) + "]";
        // ES 2 does not promise consecutive locations for array elements, so each one is asked for
        // by its GLSL name, "u[1]" for the entry "u1".
        EXPECT_EQ(parameters[element].location, GL().getUniformLocation(m_Program, name.c_str())) << name;
        EXPECT_EQ(parameters[element].columns, 4);
    }
}

TEST_F(GLSLUniformsTest, BuiltinNamesAreTranslatedAndGLNamesSkipped) {
    // The array index moves to the end of the translated name and the member picks its stem:
    // [2].position becomes orvex_LightPosition2.
    EXPECT_STREQ(FindBuiltinGLSLUniformName("_glesLightSource[2].position"), "orvex_LightPosition2");
    EXPECT_STREQ(FindBuiltinGLSLUniformName("_glesLightSource[0].atten"), "orvex_LightAtten0");
    EXPECT_STREQ(FindBuiltinGLSLUniformName("_glesLightModel.ambient"), "glstate_lightmodel_ambient");
    // The shader below declares four lights, so 4 is the first index past the end; a name without
    // a translation gives null.
    EXPECT_EQ(FindBuiltinGLSLUniformName("_glesLightSource[4].position"), nullptr);
    Fill("struct L { mediump vec4 position; };\nuniform L _glesLightSource[4];\n"
         "uniform mediump float _orvex_FogParams;\n"
         "void main() { gl_FragColor = _glesLightSource[2].position * gl_DepthRange.near * _orvex_FogParams; "
         "}\n");
    // Drivers may list the earlier elements of the light array too; only the names matter here.
    const std::vector<std::string> names = RegisteredNames(m_Parameters);
    EXPECT_NE(std::find(names.begin(), names.end(), "orvex_LightPosition2"), names.end());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // An entry for gl_DepthRange.near or _orvex_FogParams would fail it.
    for (const std::string& name : names)
        EXPECT_EQ(name.rfind("orvex_LightPosition", 0), 0u) << name;
}

TEST_F(GLSLUniformsTest, TypesRegisterByTheirShapeAndUnknownOnesAreIgnored) {
    Fill("uniform mediump mat3 m3;\nuniform mediump mat4 m4;\nuniform mediump mat2 m2;\nuniform mediump "
         "ivec2 i2;\n"
         "uniform bool b;\n"
         "void main() { gl_FragColor = vec4(m3[0], m4[1].x) + vec4(m2[0], vec2(i2)) + (b ? 1.0 : 0.0); }\n");
    struct Expected {
        const char* name;
        uint8_t rows, columns, componentType;
    };
    // Vectors and scalars have one row and their width in columns, so ivec2 is 1 by 2. The last
    // number is 0 for float, 1 for int and 2 for bool. The mat2 is used by the shader yet left out
    // here, as it must not be registered.
    const Expected expected[] = {{"m3", 3, 3, 0}, {"m4", 4, 4, 0}, {"i2", 1, 2, 1}, {"b", 1, 1, 2}};
    const auto& parameters = m_Parameters.GetValueParams();
    ASSERT_EQ(parameters.size(), std::size(expected));
    for (const Expected& e : expected) {
        // Looked up by name, since the driver chooses the order in which it lists uniforms.
        const auto found = std::find_if(parameters.begin(), parameters.end(), [&](const auto& parameter) {
            return std::string(FastPropertyName::GetName(parameter.nameID)) == e.name;
        });
        ASSERT_NE(found, parameters.end()) << e.name;
        EXPECT_EQ(found->rows, e.rows) << e.name;
        EXPECT_EQ(found->columns, e.columns) << e.name;
        EXPECT_EQ(found->componentType, e.componentType) << e.name;
    }
}

TEST_F(GLSLUniformsTest, SamplersTakeTheUnitsAfterThoseTheTableHolds) {
    // One entry already in the table takes unit 0, which leaves units 1 and 2 for _A and _B in
    // whichever order the driver lists them.
    m_Parameters.AddTextureParam(0, 0, "_Earlier", 2, nullptr);
    Fill("uniform sampler2D _A;\nuniform samplerCube _B;\n"
         "void main() { gl_FragColor = texture2D(_A, vec2(0.5)) + textureCube(_B, vec3(1.0)); }\n");
    const auto& textures = m_Parameters.GetTextureParams();
    ASSERT_EQ(textures.size(), 3u);
    for (size_t index = 1; index < 3; ++index) {
        const char* name = FastPropertyName::GetName(textures[index].nameID);
        // Starts at a value no unit has, so a query that writes nothing cannot pass for a match.
        GLint unit = -1;
        GL().getUniformiv(m_Program, GL().getUniformLocation(m_Program, name), &unit);
        EXPECT_EQ(textures[index].unit, static_cast<int32_t>(index)) << name;
        EXPECT_EQ(unit, static_cast<GLint>(index)) << name;
        // The cube map is registered with dimension 4 and the 2D texture with 2.
        EXPECT_EQ(textures[index].dimension, std::string(name) == "_B" ? 4 : 2) << name;
    }
}

TEST_F(GLSLUniformsTest, RepeatedVectorValuesReachGLOnceMatricesEveryTime) {
    Fill("uniform mediump vec4 v;\nuniform mediump mat4 m;\nvoid main() { gl_FragColor = v + m[0]; }\n");
    UniformCache cache;
    cache.Create(m_Parameters, -1, -1);
    // The value block: the vector, then a matrix as a count word and 16 floats.
    std::vector<uint8_t> values(GpuProgramParameters::kVectorValueSize +
                                GpuProgramParameters::kMatrixValueSize);
    const float vector[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    // Values lie in the table's order, which follows the driver. The vector has one row and the
    // matrix four, so the first entry's rows tell whether the vector starts the block or comes
    // after the matrix.
    const bool vectorFirst = m_Parameters.GetValueParams()[0].rows == 1;
    std::memcpy(values.data() + (vectorFirst ? 0 : GpuProgramParameters::kMatrixValueSize), vector,
                sizeof(vector));
    UniformCallCounter calls;
    // Each upload returns the end of the values it consumed, which must be the end of the block.
    for (int repeat = 0; repeat < 3; ++repeat)
        EXPECT_EQ(UploadProgramUniforms(cache, m_Parameters, values.data()), values.data() + values.size());
    // The vector is sent on the first pass only and the matrix on all three, though its bytes
    // never change: four calls.
    EXPECT_EQ(calls.Count(), 1 + 3);
    GLfloat sent[4] = {};
    GL().getUniformfv(m_Program, GL().getUniformLocation(m_Program, "v"), sent);
    EXPECT_EQ(std::memcmp(sent, vector, sizeof(sent)), 0);
}

TEST_F(GLSLUniformsTest, LocationsOutsideTheCacheAreSentUncached) {
    Fill("uniform mediump vec4 a;\nuniform mediump vec4 b;\nvoid main() { gl_FragColor = a + b; }\n");
    const GLint b = GL().getUniformLocation(m_Program, "b");
    const GLint a = GL().getUniformLocation(m_Program, "a");
    // A table that knows only the lower location leaves no slot for the higher one.
    GpuProgramParameters lower;
    lower.AddVectorParam(std::min(a, b), std::min(a, b), 4, "a", -1, nullptr);
    UniformCache cache;
    cache.Create(lower, -1, -1);
    // With locations 0 and 1 the cache has one slot, for location 0, and location 1 falls outside
    // it.
    ASSERT_EQ(cache.GetCount(), std::min(a, b) + 1);
    const float value[4] = {1, 2, 3, 4};
    UniformCallCounter calls;
    for (int repeat = 0; repeat < 2; ++repeat)
        cache.Set4(0, std::max(a, b), value);
    // The same value sent twice makes two calls, as there is no slot to compare it with.
    EXPECT_EQ(calls.Count(), 2);
    GLfloat sent[4] = {};
    GL().getUniformfv(m_Program, std::max(a, b), sent);
    EXPECT_EQ(std::memcmp(sent, value, sizeof(sent)), 0);
}

TEST_F(GLSLUniformsTest, IntegerUniformsAreSentTruncatedTowardZero) {
    Fill("uniform mediump ivec4 i;\nvoid main() { gl_FragColor = vec4(i); }\n");
    UniformCache cache;
    cache.Create(m_Parameters, -1, -1);
    RecordingGfxDevice device;
    GLESUniformSetter setter(device, cache);
    // Truncation gives 1, -1, 3, 0. Rounding to nearest would give 2 and -2 for the first two, and
    // rounding down would give -2 for the second.
    const float values[4] = {1.9f, -1.9f, 3.0f, 0.5f};
    const GLint location = GL().getUniformLocation(m_Program, "i");
    setter.SetVector(1, location, values, 4);
    GLint sent[4] = {};
    GL().getUniformiv(m_Program, location, sent);
    EXPECT_EQ(std::vector<GLint>(sent, sent + 4), (std::vector<GLint>{1, -1, 3, 0}));
}

// Needs no program: the texture goes to the recording device, so Fill is not called and the cache
// stays as constructed.
TEST_F(GLSLUniformsTest, SetterBindsTexturesThroughTheDeviceOnStageTwoWithoutBias) {
    UniformCache cache;
    RecordingGfxDevice device;
    GLESUniformSetter setter(device, cache);
    setter.SetTexture({0, 3, 5, 4}, 77);
    ASSERT_FALSE(device.GetCalls().empty());
    // The 3, 5 and 4 of the parameter are passed on with texture 77 between them; the leading 2 is
    // the stage and inf stands for no bias.
    EXPECT_EQ(device.GetCalls().back(), "SetTexture(2 3 5 77 4 inf)");
}

} // namespace
} // namespace Orvex
