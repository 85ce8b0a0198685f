/*
 * Runs Metal program texts through fog patching, compiling and constant writing, and compares the
 * results with exact texts, pointers and bytes. The MetalFogPatch cases need no device: they edit
 * a copy of a shared program text in place, then compare it or hand it to a syntax check. The
 * GpuProgramMetalTest cases run on the device fixture, whose static system device can be told to
 * fail library compiles; a test that switches this on has to switch it off again. Error messages
 * are looked up in the console text the fixture captures.
 */
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalLibrary.h"
#include "Runtime/Core/Math/FloatToHalfConverter.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/MetalFogPatch.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalDeviceFixture.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalProgramTexts.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalSyntaxCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

using GpuProgramMetalTest = MetalDeviceFixture;

TEST(MetalFogPatch, PatchesAVertexProgramForEachMode) {
    struct Case {
        int mode;
        const char* fogCode;
    };
    // Each mode reads its own part of fogParams: mode 1 scales by z and adds w, mode 2 puts the
    // product with y into exp2, mode 3 squares the product with x first. A mix-up of components
    // would still compile, so the text is compared exactly.
    const Case cases[] = {
        {1, "  _mtl_o.fogVar = saturate (_mtl_fog.fogParams.z * _mtl_o.gl_Position.z + _mtl_fog.fogParams.w);\n"},
        {2, "  float _patchFog = _mtl_fog.fogParams.y * _mtl_o.gl_Position.z;\n"
            "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n"},
        {3, "  float _patchFog = _mtl_fog.fogParams.x * _mtl_o.gl_Position.z;\n"
            "  _patchFog = _patchFog * _patchFog;\n"
            "  _mtl_o.fogVar = saturate (exp2(-_patchFog));\n"},
    };
    for (const Case& c : cases) {
        // The patch edits its argument in place, so each mode starts from a fresh copy.
        std::string text = kMetalVertexProgram;
        ASSERT_TRUE(PatchVertexFog(text, c.mode)) << c.mode;
        EXPECT_EQ(text, VertexProgramWithFog(c.fogCode)) << c.mode;
    }
}

TEST(MetalFogPatch, PatchesAFragmentProgram) {
    std::string text = kMetalFragmentProgram;
    ASSERT_TRUE(PatchFragmentFog(text));
    EXPECT_EQ(text, FragmentProgramWithFog());
}

TEST(MetalFogPatch, FailsWhereAnEditFindsNoPlace) {
    struct Case {
        const char* what;
        const char* removed;
        bool vertex;
    };
    // Each entry takes out one piece of text the patch has to find. The patch must then return
    // false instead of leaving the caller with a half-fogged program that counts as patched.
    const Case cases[] = {
        {"no vertex function", "vertex xlatMtlShaderOutput", true},
        {"no uniforms argument", "constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]]", true},
        {"no output struct", "struct xlatMtlShaderOutput {", true},
        {"no position", "float4 gl_Position [[position]]", true},
        {"no return", "return _mtl_o;", true},
        {"no fragment function", "fragment xlatMtlShaderOutput", false},
        {"no input struct", "struct xlatMtlShaderInput {", false},
        {"no colour output", "half4 _glesFragData_0 [[color(0)]]", false},
    };
    for (const Case& c : cases) {
        std::string text = c.vertex ? kMetalVertexProgram : kMetalFragmentProgram;
        const size_t at = text.find(c.removed);
        // std::string::replace throws when given npos, and an entry that matches nothing would say
        // nothing about the patch, so the test stops here.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, std::strlen(c.removed), "/* removed */");
        EXPECT_FALSE(c.vertex ? PatchVertexFog(text, 1) : PatchFragmentFog(text)) << c.what;
    }
}

TEST(MetalFogPatch, EveryPatchedFormPassesTheSyntaxCheck) {
    // Six texts are checked in the end: the two unpatched programs as a baseline, one vertex
    // program for each of the three modes, and the fogged fragment program.
    std::vector<std::pair<std::string, std::string>> texts = {{"vertex", kMetalVertexProgram},
                                                              {"fragment", kMetalFragmentProgram}};
    for (int mode = 1; mode <= 3; ++mode) {
        std::string vertex = kMetalVertexProgram;
        ASSERT_TRUE(PatchVertexFog(vertex, mode));
        texts.emplace_back("vertex, fog mode " + std::to_string(mode), vertex);
    }
    std::string fragment = kMetalFragmentProgram;
    ASSERT_TRUE(PatchFragmentFog(fragment));
    texts.emplace_back("fragment with fog", fragment);
    for (const auto& [what, text] : texts) {
        std::string diagnostics;
        EXPECT_TRUE(PassesMetalSyntaxCheck(text, diagnostics)) << what << "\n" << diagnostics;
    }
    // The check has teeth: fog read from an input that lacks it does not compile.
    std::string broken = fragment;
    // Two spaces, "half", a space, "fogVar", the semicolon and the newline make 15 characters, so
    // exactly the declaration line goes. The code that reads the field stays, which is why the
    // diagnostics must name it.
    broken.erase(broken.find("  half fogVar;\n"), 15);
    std::string diagnostics;
    EXPECT_FALSE(PassesMetalSyntaxCheck(broken, diagnostics));
    EXPECT_NE(diagnostics.find("fogVar"), std::string::npos) << diagnostics;
}

TEST_F(GpuProgramMetalTest, ProgramTextsCompileTheirEntryPointAndFogVariantsOnce) {
    // The first line of a program text selects the kind, here a vertex program; the Metal source
    // follows after the newline.
    std::unique_ptr<GpuProgramMetal> program =
        GpuProgramMetal::CreateFromProgramText((std::string("metal_vs\n") + kMetalVertexProgram).c_str());
    ASSERT_TRUE(program->IsSupported());
    EXPECT_EQ(program->GetKind(), GpuProgramMetal::kKindVertex);
    const std::shared_ptr<MetalFunction> unfogged = program->GetFunctionForFog(0);
    ASSERT_NE(unfogged, nullptr);
    EXPECT_EQ(unfogged->GetName(), "xlatMtlMain");
    // A negative mode counts as no fog and yields the same function object, not a second compile.
    EXPECT_EQ(program->GetFunctionForFog(-1), unfogged);
    const std::shared_ptr<MetalFunction> linear = program->GetFunctionForFog(1);
    ASSERT_NE(linear, nullptr);
    EXPECT_NE(linear, unfogged);
    // The same pointer on the second request shows that the variant is kept after its first
    // compile.
    EXPECT_EQ(program->GetFunctionForFog(1), linear);
    EXPECT_NE(linear->GetSource().find("_mtl_fog.fogParams.z"), std::string::npos);

    // Without the vertex function's marker no variant can be made: once tried, it stays unfogged.
    std::string unpatchable = std::string("metal_vs\n") + kMetalVertexProgram;
    // The marker is 26 characters long. Doubling its space leaves valid Metal that still compiles
    // unfogged, but the patch's text search no longer matches.
    unpatchable.replace(unpatchable.find("vertex xlatMtlShaderOutput"), 26, "vertex  xlatMtlShaderOutput");
    std::unique_ptr<GpuProgramMetal> plain = GpuProgramMetal::CreateFromProgramText(unpatchable.c_str());
    ASSERT_TRUE(plain->IsSupported());
    EXPECT_EQ(plain->GetFunctionForFog(2), plain->GetFunctionForFog(0));
    // The mask has one bit per fog mode: failing mode 2 sets 1 << 2 = 4, and the other modes' bits
    // stay clear.
    EXPECT_EQ(plain->GetFailedVariantMask(), 1u << 2);
    s_SystemDevice.SetFailsLibraryCompiles(true);
    EXPECT_EQ(plain->GetFunctionForFog(2), plain->GetFunctionForFog(0));
    s_SystemDevice.SetFailsLibraryCompiles(false);
}

// The two creation paths report failure differently: CreateFromProgramText still returns an
// object, unsupported but with its kind known from the prefix, while CreateFromSource returns
// null.
TEST_F(GpuProgramMetalTest, FailedCompilesAndMissingEntryPointsAreReported) {
    const std::string fragment = std::string("metal_fs\n") + kMetalFragmentProgram;
    s_SystemDevice.SetFailsLibraryCompiles(true);
    std::unique_ptr<GpuProgramMetal> failed = GpuProgramMetal::CreateFromProgramText(fragment.c_str());
    EXPECT_FALSE(failed->IsSupported());
    EXPECT_EQ(failed->GetKind(), GpuProgramMetal::kKindFragment);
    EXPECT_EQ(GpuProgramMetal::CreateFromSource(1, kMetalVertexProgram, "xlatMtlMain"), nullptr);
    // The system device is static and outlives this test, so leaving the switch on would make
    // compiles fail in the tests that follow.
    s_SystemDevice.SetFailsLibraryCompiles(false);
    EXPECT_NE(m_Console.GetText().find("Compilation failed\n"), std::string::npos);

    // Here the source compiles and only the name is absent from the library, so the message is
    // about the entry point and names it.
    EXPECT_EQ(GpuProgramMetal::CreateFromSource(1, kMetalVertexProgram, "ffpMtlVProgMain"), nullptr);
    EXPECT_NE(m_Console.GetText().find("Metal: Failed to get shader entry point 'ffpMtlVProgMain'\n"),
              std::string::npos);
    // Texts too short to hold a program after the prefix are unsupported, read no further.
    for (const char* text : {"", "metal_vs", "metal_fs\n"})
        EXPECT_FALSE(GpuProgramMetal::CreateFromProgramText(text)->IsSupported()) << text;
    // The factory makes them for the Metal renderer.
    SetRealGfxDevice(m_Device.get());
    GpuProgramOutput output;
    const std::unique_ptr<GpuProgram> made = CreateGpuProgram(fragment.c_str(), output);
    // Cleared before the ASSERT below, which leaves the test on failure: TearDown destroys
    // m_Device, and the global pointer must not outlive it.
    SetRealGfxDevice(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsSupported());
}

TEST_F(GpuProgramMetalTest, FogRecordsGoToTheRingOnlyWhenTheyChange) {
    FogParams fog;
    fog.mode = 1;
    fog.start = 10.0f;
    fog.end = 10.0f;
    fog.color[0] = 0.5f;
    m_Device->EnableFog(fog);
    // The offset names the record written last, not the next free one: the first record lands at
    // 32, and its bytes are read from there.
    EXPECT_EQ(m_Device->GetFogWriteOffset(), 32);
    const uint8_t* record = m_Device->GetFogConstantBuffer()->GetContents() + 32;
    float parameters[4];
    std::memcpy(parameters, record, sizeof(parameters));
    // With start equal to end the linear factors would divide by zero; both are written as 0
    // instead.
    EXPECT_EQ(parameters[2], 0.0f);
    EXPECT_EQ(parameters[3], 0.0f);
    uint16_t red = 0;
    // The colour follows the four float parameters, at byte 16 of the record, as half floats.
    std::memcpy(&red, record + 16, sizeof(red));
    EXPECT_EQ(red, FloatToHalfConverter::Convert(0.5f));
    m_Device->EnableFog(fog);
    EXPECT_EQ(m_Device->GetFogWriteOffset(), 32);

    fog.end = 20.0f;
    m_Device->EnableFog(fog);
    std::memcpy(parameters, m_Device->GetFogConstantBuffer()->GetContents() + 64, sizeof(parameters));
    // With start 10 and end 20, z = -1 / (20 - 10) = -0.1 and w = 20 / 10 = 2. In the mode 1
    // formula that gives 1 at depth 10 and 0 at depth 20.
    EXPECT_EQ(parameters[2], -0.1f);
    EXPECT_EQ(parameters[3], 2.0f);
    // Changes 3 to 1,023 fill the ring up to its last record; the 1,024th wraps.
    for (int change = 3; change <= 1024; ++change) {
        // A new density each time makes the record differ from the last one; an unchanged record
        // would not move the offset. Change n lands at 32 * n, so change 1,023 is at 32,736.
        fog.density = static_cast<float>(change);
        m_Device->EnableFog(fog);
        if (change == 1023) {
            EXPECT_EQ(m_Device->GetFogWriteOffset(), 32768 - 32);
        }
    }
    EXPECT_EQ(m_Device->GetFogWriteOffset(), 0);
}

TEST_F(GpuProgramMetalTest, ConstantsOutsideTheBlockAreSkipped) {
    GpuProgramParameters parameters;
    // The buffer is declared with 48 bytes, but the block handed in below has 40. _Beyond covers
    // bytes 32 to 47 and so passes the block's end, though it lies inside the declared size.
    const int32_t buffer = parameters.AddConstantBuffer("Globals", 48);
    parameters.AddVectorParam(0, 0, 4, "_Color", buffer, nullptr);
    parameters.AddVectorParam(32, 1, 4, "_Beyond", buffer, nullptr);
    parameters.AddVectorParam(16, 2, 2, "_Offset", buffer, nullptr, 1);
    const float values[12] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.5f, -2.5f, 0.0f, 0.0f};
    uint8_t block[40];
    // The fill pattern makes bytes that were never written recognisable afterwards.
    std::memset(block, 0xEE, sizeof(block));
    GpuProgramMetal::WriteConstants(parameters, reinterpret_cast<const uint8_t*>(values), block, sizeof(block));
    float color[4];
    std::memcpy(color, block, sizeof(color));
    EXPECT_EQ(color[3], 4.0f);
    int32_t offset[2];
    std::memcpy(offset, block + 16, sizeof(offset));
    // _Offset takes its input from the ninth and tenth floats, 9.5 and -2.5. Conversion to integer
    // cuts toward zero, so -2.5 becomes -2, not -3.
    EXPECT_EQ(offset[0], 9);
    EXPECT_EQ(offset[1], -2);
    // Eight bytes of _Beyond would have fitted, yet its first byte is untouched: a constant that
    // does not fit is dropped, not cut short.
    EXPECT_EQ(block[32], 0xEE);
    EXPECT_NE(m_Console.GetText().find("offset 32 (16 bytes) lies outside the 40-byte block"), std::string::npos);
}

TEST(GpuProgramMetalConstants, ConvertEachValueType) {
    const float values[2] = {1.75f, 0.0f};
    uint8_t out[8] = {};
    // Type 2 stores one byte per value, so the two floats land in neighbouring bytes.
    GpuProgramMetal::WriteConstantValue(out, 2, values, 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 0);
    GpuProgramMetal::WriteConstantValue(out, 4, values, 1);
    int16_t shortValue = 0;
    std::memcpy(&shortValue, out, 2);
    EXPECT_EQ(shortValue, 1);
    GpuProgramMetal::WriteConstantValue(out, 3, values, 1);
    uint16_t half = 0;
    std::memcpy(&half, out, 2);
    // 1.75 is 1.11 in binary: exponent field 15 and fraction bits 1100000000, which together make
    // 0x3F00.
    EXPECT_EQ(half, 0x3F00);
    GpuProgramMetal::WriteConstantValue(out, 7, values, 1);
    int32_t intValue = 0;
    std::memcpy(&intValue, out, 4);
    EXPECT_EQ(intValue, 1);
}

} // namespace
} // namespace Orvex
