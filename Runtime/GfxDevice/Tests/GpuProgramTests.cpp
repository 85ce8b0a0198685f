/*
 * Checks how program texts are accepted and turned into programs, how parameters are collected and
 * written to a value block, and how pass reference keys are ordered. Program tests run through a
 * fixture that registers a recording program type and makes a recording device current for a
 * chosen renderer. Parameter tests need no device: parameters are added first, the block is sized
 * from GetValuesSize, and FillParameterValues then reads values through a PropertySheetDouble that
 * must stay alive during the fill. Slots are read back from the raw bytes, so these tests fix the
 * layout as well as the values.
 */
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/GfxDevice/GpuProgramErrors.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/PassReferenceKey.h"
#include "Runtime/GfxDevice/Tests/PropertySheetDouble.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Tests/RecordingGpuProgram.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace Orvex {
namespace {

// Interns the name and returns its id. Parameters are added by name but the sheet double is filled
// by id, so this is where both sides of a test meet.
int32_t PropertyId(const char* name) {
    int32_t id = 0;
    FastPropertyName::Init(id, name);
    return id;
}

// Keeps RecordingGpuProgram in the constructor table for the length of one test. The tests rely on
// that registration when they cast a created program to RecordingGpuProgram.
class GpuProgramFixture : public testing::Test {
protected:
    void SetUp() override { RecordingGpuProgram::EnterInConstructorTable(); }
    void TearDown() override {
        // The device is a fixture member and is destroyed after TearDown, so the global pointer is
        // cleared while the device still exists.
        SetGfxDevice(nullptr);
        RecordingGpuProgram::RemoveFromConstructorTable();
    }
    // Replaces the current device by one made for the given renderer. The fixture owns it and the
    // global only borrows it, so a device pointer taken before a second call no longer points at a
    // live object.
    void UseRenderer(int32_t renderer) {
        m_Device = std::make_unique<RecordingGfxDevice>(renderer);
        SetGfxDevice(m_Device.get());
    }

    std::unique_ptr<RecordingGfxDevice> m_Device;
};

// A known prefix is tied to certain renderers, while a text without one, such as xyz, counts as
// supported on all three. Support therefore does not mean that a program can be built:
// UnrecognisedTextsAreRecordedAsErrors gets null for the same xyz on renderer 8.
TEST_F(GpuProgramFixture, PrefixesDecideSupportByRenderer) {
    struct Case {
        const char* text;
        bool on8, on11, on16;
    };
    const Case cases[] = {
        {"!!GLES3 main", false, true, false},    {"!!GLES main", true, false, false},
        {"metal_vs main", false, false, true},   {"metal_fs main", false, false, true},
        {"ps_2_0 main", false, false, false},    {"!!ARBvp1.0", false, false, false},
        {"3.0-!!ARBfp1.0", false, false, false}, {"xyz", true, true, true},
    };
    for (const Case& c : cases) {
        const bool expected[] = {c.on8, c.on11, c.on16};
        const int32_t renderers[] = {8, 11, 16};
        for (int i = 0; i < 3; ++i) {
            UseRenderer(renderers[i]);
            EXPECT_EQ(IsGpuProgramTextSupported(c.text), expected[i]) << c.text << " on " << renderers[i];
        }
    }
    // With no current device there is no renderer to refuse the text, so even ps_2_0, refused on
    // all three renderers above, is reported as supported.
    SetGfxDevice(nullptr);
    EXPECT_TRUE(IsGpuProgramTextSupported("ps_2_0 main"));
}

// The GLES prefixes are cut off before the text reaches the program: "!!GLES3void main" becomes
// "void main". The Metal prefix stays, so "metal_vs body" arrives whole.
TEST_F(GpuProgramFixture, GLESProgramsAreBuiltFromTheTextAfterThePrefix) {
    UseRenderer(11);
    GpuProgramOutput output;
    std::unique_ptr<GpuProgram> program = m_Device->CreateGpuProgram("!!GLES3void main", output);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(static_cast<RecordingGpuProgram&>(*program).GetText(), "void main");
    EXPECT_EQ(m_Device->CreateGpuProgram("!!GLESvoid main", output), nullptr);
    UseRenderer(8);
    program = m_Device->CreateGpuProgram("!!GLESvoid main", output);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(static_cast<RecordingGpuProgram&>(*program).GetText(), "void main");
    UseRenderer(16);
    program = m_Device->CreateGpuProgram("metal_vs body", output);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(static_cast<RecordingGpuProgram&>(*program).GetFamily(), GpuProgramFamily::Metal);
    EXPECT_EQ(static_cast<RecordingGpuProgram&>(*program).GetText(), "metal_vs body");
    // One output serves the whole test, so this also shows that refusing the !!GLES text on
    // renderer 11 added no error.
    EXPECT_EQ(output.GetErrors(), nullptr);
}

// Five texts give null but only three leave an error: xyz, the long one and the empty one. The
// other two are answered with console messages, which is why the capture starts before the first
// call.
TEST_F(GpuProgramFixture, UnrecognisedTextsAreRecordedAsErrors) {
    ConsoleCapture console;
    UseRenderer(8);
    GpuProgramOutput output;
    for (const char* text : {"xyz", "0123456789abcdef", "", "!!error", "!!ATIfs1.0 x"})
        EXPECT_EQ(CreateGpuProgram(text, output), nullptr) << text;
    ASSERT_NE(output.GetErrors(), nullptr);
    const std::vector<GpuProgramErrors::Error>& errors = output.GetErrors()->GetErrors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].message, "Unrecognized program string: xyz ...");
    EXPECT_EQ(errors[0].line, -1);
    // The message quotes at most ten characters: 0123456789abcdef is cut after the 9, while xyz is
    // shorter and appears whole.
    EXPECT_EQ(errors[1].message, "Unrecognized program string: 0123456789 ...");
    EXPECT_EQ(errors[2].message, "Empty program string");
    EXPECT_NE(console.GetText().find("Shader had programs with errors, disabling subshader\n"),
              std::string::npos);
    EXPECT_NE(console.GetText().find("@TODO: found ATIfs1.0 shader; those are not supported anymore\n"),
              std::string::npos);
}

// Follows the running size of the value block: a 4x4 matrix takes 4 bytes of count and 64 of
// floats, 68 together; a vector adds 16 to give 84, a texture 80 to give 164, and a buffer handle
// 4 to give 168.
TEST(GpuProgramParameters, EachKindAddsItsValueSizeAndNotesOrdinaryNames) {
    GpuProgramParameters parameters;
    PropertyNamesSet used;
    parameters.AddMatrixParam(0, 0, "_SomeMatrix", 4, 4, -1, &used);
    EXPECT_EQ(parameters.GetValuesSize(), 68u);
    parameters.AddVectorParam(1, 1, 4, "_Color", -1, &used);
    EXPECT_EQ(parameters.GetValuesSize(), 84u);
    parameters.AddTextureParam(0, 0, "_MainTex", 2, &used);
    EXPECT_EQ(parameters.GetValuesSize(), 164u);
    parameters.AddBufferParam(3, "_Buffer", &used);
    EXPECT_EQ(parameters.GetValuesSize(), 168u);
    EXPECT_EQ(parameters.GetState(), GpuProgramParameters::kChanged);

    // A second program reading _Color, and built-ins, add nothing to the used names.
    parameters.AddVectorParam(2, 2, 4, "_Color", -1, &used);
    parameters.AddVectorParam(4, 4, 4, "_ProjectionParams", -1, &used);
    const std::set<int32_t> expected = {PropertyId("_SomeMatrix"), PropertyId("_Color"),
                                        PropertyId("_MainTex"), PropertyId("_Buffer")};
    // The copy into a set ignores the order of the names, so their sorting is checked separately
    // below.
    EXPECT_EQ(std::set<int32_t>(used.names.begin(), used.names.end()), expected);
    EXPECT_TRUE(std::is_sorted(used.names.begin(), used.names.end()));
    // Still the size reached before the repeated _Color and the built-in, so neither of them was
    // counted.
    EXPECT_EQ(used.valueSize, 168u);
}

// Per-draw built-ins are kept as locations outside the value block, so the value list stays empty
// and the size stays 0. A location of -1 marks a matrix the program does not read; _Object2World
// fills entry 2 with location 7.
TEST(GpuProgramParameters, PerDrawBuiltinsFillTheirLocationsOnly) {
    GpuProgramParameters parameters;
    parameters.AddMatrixParam(7, 0, "_Object2World", 4, 4, -1, nullptr);
    parameters.AddVectorParam(9, 0, 4, "orvex_Scale", -1, nullptr);
    const BuiltinInstanceLocations& locations = parameters.GetBuiltinLocations();
    for (int32_t i = 0; i < kBuiltinInstanceMatrixParamCount; ++i)
        EXPECT_EQ(locations.matrices[i].location, i == 2 ? 7 : -1) << i;
    EXPECT_EQ(locations.matrices[2].rows, 4);
    EXPECT_EQ(locations.matrices[2].constantBuffer, -1);
    EXPECT_EQ(locations.scale.location, 9);
    EXPECT_TRUE(parameters.GetValueParams().empty());
    EXPECT_EQ(parameters.GetValuesSize(), 0u);
}

// A buffer index has to come from AddConstantBuffer before a parameter may use it. The first add
// names buffer 0 while none exists, so it is dropped with a console message and the size stays 0.
// An index of -1 means the parameter lies outside the constant buffers.
TEST(GpuProgramParameters, RefusesConstantBuffersItDoesNotHave) {
    ConsoleCapture console;
    GpuProgramParameters parameters;
    parameters.AddVectorParam(0, 0, 4, "_Color", 0, nullptr);
    EXPECT_EQ(parameters.GetValuesSize(), 0u);
    const int32_t buffer = parameters.AddConstantBuffer("_Globals", 64);
    parameters.AddVectorParam(0, 0, 4, "_Color", buffer, nullptr);
    parameters.AddVectorParam(16, 0, 4, "_Tint", -1, nullptr);
    parameters.PrepareValues();
    // Starts at -2, which is neither -1 nor a buffer index, so the checks below pass only if
    // FindParam wrote the value.
    int32_t found = -2;
    ASSERT_NE(parameters.FindParam(PropertyId("_Color"), &found), nullptr);
    EXPECT_EQ(found, buffer);
    ASSERT_NE(parameters.FindParam(PropertyId("_Tint"), &found), nullptr);
    EXPECT_EQ(found, -1);
    EXPECT_EQ(parameters.FindParam(PropertyId("_NotRead"), &found), nullptr);
    EXPECT_NE(console.GetText().find("constant buffer 0"), std::string::npos);
}

// Copies the bytes out, because reading a byte block through a float pointer is not allowed by the
// language. The caller keeps offset + count * 4 within the block; nothing here checks it.
std::vector<float> FloatsAt(const std::vector<uint8_t>& block, size_t offset, size_t count) {
    std::vector<float> floats(count);
    std::memcpy(floats.data(), block.data() + offset, count * sizeof(float));
    return floats;
}

// Covers one value that fits and three that are adjusted: a scalar is widened to four floats with
// zeros, twenty floats are cut to the sixteen of a matrix, and three floats are padded with zeros
// to sixteen. The slots start at 0, 16, 32 and 100 and end at 168.
TEST(GpuProgramParameters, FillWritesEachValueInItsSlot) {
    PropertySheetDouble sheet;
    GpuProgramParameters parameters;
    const int32_t scalar = PropertyId("_Scalar"), color = PropertyId("_FillColor"),
                  matrix = PropertyId("_Long");
    const int32_t shortMatrix = PropertyId("_Short");
    parameters.AddVectorParam(0, 0, 1, "_Scalar", -1, nullptr);
    parameters.AddVectorParam(0, 0, 4, "_FillColor", -1, nullptr);
    parameters.AddMatrixParam(0, 0, "_Long", 4, 4, -1, nullptr);
    parameters.AddMatrixParam(0, 0, "_Short", 4, 4, -1, nullptr);
    sheet.SetFloats(scalar, {2.5f});
    sheet.SetFloats(color, {1, 2, 3, 4});
    std::vector<float> twenty(20);
    for (size_t i = 0; i < twenty.size(); ++i)
        twenty[i] = static_cast<float>(i + 1);
    sheet.SetFloats(matrix, twenty);
    sheet.SetFloats(shortMatrix, {9, 8, 7});

    // Sized exactly, so writing past a slot is caught by the address checker.
    std::vector<uint8_t> block(parameters.GetValuesSize());
    uint8_t* end = parameters.FillParameterValues(nullptr, block.data(), block.data(), nullptr, nullptr);
    EXPECT_EQ(end, block.data() + block.size());

    // Prepared order is by name id: the four names were interned in this order.
    EXPECT_EQ(FloatsAt(block, 0, 4), (std::vector<float>{2.5f, 0, 0, 0}));
    EXPECT_EQ(FloatsAt(block, 16, 4), (std::vector<float>{1, 2, 3, 4}));
    // A matrix slot begins with an int32 count, so its floats start 4 bytes later: 32 + 4 = 36 for
    // _Long and 100 + 4 = 104 for _Short.
    int32_t count = 0;
    std::memcpy(&count, block.data() + 32, 4);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(FloatsAt(block, 36, 16), std::vector<float>(twenty.begin(), twenty.begin() + 16));
    // The stored count is the padded size, not the 3 floats the sheet holds.
    std::memcpy(&count, block.data() + 100, 4);
    EXPECT_EQ(count, 16);
    std::vector<float> padded(16, 0.0f);
    padded[0] = 9, padded[1] = 8, padded[2] = 7;
    EXPECT_EQ(FloatsAt(block, 104, 16), padded);
}

// The source reported by the look-up decides whether a slot gets a patch. _PatchA comes from a
// sheet and the buffer from a global sheet, so both get one; _PatchB comes from a default and gets
// none; _PatchC is not set, reports kPropertyNoValue and gets a patch with a null value.
TEST(GpuProgramParameters, FillRecordsPatchesForChangeableSources) {
    PropertySheetDouble sheet;
    GpuProgramParameters parameters;
    parameters.AddVectorParam(0, 0, 4, "_PatchA", -1, nullptr);
    parameters.AddVectorParam(0, 0, 4, "_PatchB", -1, nullptr);
    parameters.AddVectorParam(0, 0, 4, "_PatchC", -1, nullptr);
    parameters.AddBufferParam(0, "_PatchBuffer", nullptr);
    sheet.SetFloats(PropertyId("_PatchA"), {1, 1, 1, 1}, kPropertyFromSheet);
    sheet.SetFloats(PropertyId("_PatchB"), {2, 2, 2, 2}, kPropertyFromDefault);
    sheet.SetBuffer(PropertyId("_PatchBuffer"), 77, kPropertyFromGlobalSheet);

    GfxPatchInfo patches;
    std::vector<uint8_t> block(parameters.GetValuesSize());
    parameters.FillParameterValues(nullptr, block.data(), block.data(), &patches, nullptr);
    ASSERT_EQ(patches.GetVectorPatches().size(), 2u);
    EXPECT_EQ(patches.GetVectorPatches()[0].nameID, PropertyId("_PatchA"));
    EXPECT_EQ(patches.GetVectorPatches()[0].offset, 0);
    EXPECT_NE(patches.GetVectorPatches()[0].value, nullptr);
    EXPECT_EQ(patches.GetVectorPatches()[1].nameID, PropertyId("_PatchC"));
    // Offsets count the slot of _PatchB although it has no patch: _PatchC lies at 2 * 16 = 32 and
    // the buffer handle at 3 * 16 = 48.
    EXPECT_EQ(patches.GetVectorPatches()[1].offset, 32);
    EXPECT_EQ(patches.GetVectorPatches()[1].value, nullptr);
    ASSERT_EQ(patches.GetBufferPatches().size(), 1u);
    EXPECT_EQ(patches.GetBufferPatches()[0].offset, 48);
    // The handle is written to the block as well as being noted in a patch.
    uint32_t handle = 0;
    std::memcpy(&handle, block.data() + 48, 4);
    EXPECT_EQ(handle, 77u);
    patches.Reset();
    EXPECT_TRUE(patches.GetVectorPatches().empty());
}

// The double offers no way to set a texture, so the look-up finds none. The failure is told
// through the flag, while the returned pointer still moves past the full 80-byte slot.
TEST(GpuProgramParameters, TexturesTheSheetLacksFailARecordedFill) {
    PropertySheetDouble sheet;
    GpuProgramParameters parameters;
    parameters.AddTextureParam(0, 0, "_Missing", 2, nullptr);
    std::vector<uint8_t> block(parameters.GetValuesSize());
    GfxPatchInfo patches;
    bool failed = false;
    EXPECT_EQ(parameters.FillParameterValues(nullptr, block.data(), block.data(), &patches, &failed),
              block.data() + 80);
    EXPECT_TRUE(failed);
}

// Each pair gives the lower-ranking fields the opposite order, so that only the deciding field can
// make it pass. In the third pair second is 1 against 2 and wins although first is 9 against 0, so
// second ranks before first.
TEST(PassReferenceKey, OrdersByFlagThirdNameIntegersThenFirstName) {
    const auto key = [](const char* first, const char* second, const char* third, int32_t a, int32_t b,
                        uint8_t flag) {
        PassReferenceKey k;
        k.firstName = first;
        k.secondName = second;
        k.thirdName = third;
        k.first = a;
        k.second = b;
        k.flag = flag;
        return k;
    };
    // A flag of 200 has to sort after 0, which needs an unsigned comparison: as a signed byte it
    // would be -56.
    EXPECT_LT(key("z", "", "z", 9, 9, 0), key("a", "", "a", 0, 0, 200));
    EXPECT_LT(key("z", "", "ab", 9, 9, 1), key("a", "", "abc", 0, 0, 1));
    EXPECT_LT(key("z", "", "a", 9, 1, 1), key("a", "", "a", 0, 2, 1));
    EXPECT_LT(key("z", "", "a", 1, 2, 1), key("a", "", "a", 2, 2, 1));
    EXPECT_LT(key("a", "", "a", 1, 2, 1), key("b", "", "a", 1, 2, 1));
    std::set<PassReferenceKey> set = {key("a", "one", "t", 1, 2, 0)};
    // secondName takes no part in the comparison, so a key that differs only there is a duplicate
    // and the set keeps the earlier one.
    EXPECT_FALSE(set.insert(key("a", "two", "t", 1, 2, 0)).second);
    EXPECT_EQ(set.begin()->secondName, "one");
}

} // namespace
} // namespace Orvex
