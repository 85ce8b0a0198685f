/*
 * Tests where a property sheet finds a value and what it keeps beside its textures. A read tries
 * the sheet itself, then the global sheet, then a default, and reports the stage that answered
 * through its source argument; built-in ids go to the device's values instead. Assigning a texture
 * also maintains two companion vectors, named after the property with _ST and _TexelSize. The last
 * test makes such reads through the interface the graphics device uses, which reports with source
 * codes of its own.
 */
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <array>

namespace Orvex {
namespace {

using namespace ShaderLang;

// A sheet that is released at the end of the test.
struct SheetRef {
    PropertySheet* sheet = new PropertySheet();
    ~SheetRef() { sheet->Release(); }
    PropertySheet* operator->() const { return sheet; }
};

// Copies the four floats so that they compare by value; the pointer must have at least four floats
// behind it.
std::array<float, 4> Read(const float* values) {
    return {values[0], values[1], values[2], values[3]};
}

using PropertySheets = ShaderTest;

TEST_F(PropertySheets, ReadsFallBackToTheGlobalSheetThenDefaults) {
    SheetRef sheet;
    const int32_t own = PropertyID("_Own");
    const int32_t global = PropertyID("_Global");
    sheet->SetFloat(own, 2.0f);
    GetGlobalPropertySheet()->SetFloat(global, 3.0f);
    // The id is set in both sheets, and the read must return the sheet's own 2, not this 9.
    GetGlobalPropertySheet()->SetFloat(own, 9.0f);
    struct Case {
        int32_t id;
        float value;
        int32_t source;
    };
    const Case cases[] = {
        {own, 2.0f, kSourceOwn},
        {global, 3.0f, kSourceGlobal},
        {PropertyID("_Nowhere"), 0.0f, kSourceDefault},
        {-1, 0.0f, kSourceNoName},
    };
    for (const Case& c : cases) {
        int32_t source = -1;
        EXPECT_EQ(*sheet->GetFloat(c.id, source), c.value) << c.id;
        EXPECT_EQ(source, c.source) << c.id;
    }
    sheet->SetBuffer(own, 0);
    GetGlobalPropertySheet()->SetBuffer(own, 42);
    int32_t source = -1;
    EXPECT_EQ(*sheet->GetBuffer(own, source), 42u) << "a zero handle counts as absent";
    EXPECT_EQ(source, kSourceGlobal);
}

TEST_F(PropertySheets, BuiltinIdsReadTheDeviceValues) {
    SheetRef sheet;
    const int32_t ambient = PropertyID("orvex_LightColor0");
    // The index used below is meaningful only for a built-in vector, so the test stops here if the
    // id is of another kind.
    ASSERT_EQ(static_cast<uint32_t>(ambient) & FastPropertyName::kBuiltinFlagMask,
              FastPropertyName::kBuiltinVectorFlag);
    // Masking clears the two top bits of the id and leaves the index into the device's vectors.
    GetGfxDevice().GetBuiltinParamValues().GetVector(ambient & 0x3FFFFFFF) = {0.25f, 0.5f, 0.75f, 1.0f};
    int32_t source = -1;
    EXPECT_EQ(Read(sheet->GetVector(ambient, source)), (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(source, kSourceBuiltin);
    // Reading a built-in vector as a float gives its first component.
    EXPECT_EQ(*sheet->GetFloat(ambient, source), 0.25f);
}

TEST_F(PropertySheets, FloatArraysReuseTheirRangeWhileItIsLargeEnough) {
    SheetRef sheet;
    const int32_t id = PropertyID("_Weights");
    const float values[5] = {1, 2, 3, 4, 5};
    // 3 values take words 0 to 2. 5 do not fit there and get a new range at 3, which makes 8
    // words. 2 fit into that range, and the last 5 fit again because it keeps its full size while
    // holding fewer. The start therefore stays 3 and the storage 8.
    for (int32_t count : {3, 5, 2, 5})
        sheet->SetFloatArray(id, count, values);
    EXPECT_EQ(sheet->GetArrayStorageSize(), 8u);
    ASSERT_NE(sheet->FindFloatArray(id), nullptr);
    EXPECT_EQ(sheet->FindFloatArray(id)->start, 3);
    EXPECT_EQ(sheet->FindFloatArray(id)->count, 5);
    int32_t count = 0;
    const float* read = sheet->GetOwnFloatArray(id, count);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(read[4], 5.0f);
}

TEST_F(PropertySheets, FloatArrayReadsNeedEnoughValuesElseFallToTheIdentity) {
    SheetRef sheet;
    const int32_t id = PropertyID("_Matrix");
    const float nine[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    sheet->SetFloatArray(id, 9, nine);
    int32_t count = 0;
    int32_t source = -1;
    // Only 9 of the 16 wanted values are there, so the stored array is passed over and a 4x4
    // identity comes back: 1 first, then 0.
    const float* values = sheet->GetFloatArray(id, 16, count, source);
    EXPECT_EQ(source, kSourceDefault);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[1], 0.0f);
    values = sheet->GetFloatArray(id, 4, count, source);
    EXPECT_EQ(source, kSourceOwn);
    // The count returned is the 4 asked for, not the 9 stored.
    EXPECT_EQ(count, 4);
    values = sheet->GetFloatArray(id, 40, count, source);
    EXPECT_EQ(count, 9) << "past 16 any count is taken";
    // Without a name the count still equals the request, so a caller must look at the source to
    // tell the cases apart.
    sheet->GetFloatArray(-1, 3, count, source);
    EXPECT_EQ(source, kSourceNoName);
    EXPECT_EQ(count, 3);
}

TEST_F(PropertySheets, TexturesKeepTheirCompanionVectors) {
    SheetRef sheet;
    const int32_t id = PropertyID("_MainTex");
    // The numbers are dimension, width, height and texture id.
    TestTexture texture(2, 64, 32, 7);
    texture.SetUVScale(0.5f, 1.0f);
    sheet->SetTextureWithPlacement(id, &texture, 2.0f, 3.0f, 0.25f, 0.5f);
    int32_t source = -1;
    // The first two components of _ST are the placement scale times the texture's UV scale, 2 *
    // 0.5 = 1 and 3 * 1 = 3; the offsets are stored unchanged.
    EXPECT_EQ(Read(sheet->GetVector(PropertyID("_MainTex_ST"), source)),
              (std::array<float, 4>{1.0f, 3.0f, 0.25f, 0.5f}));
    EXPECT_EQ(Read(sheet->GetVector(PropertyID("_MainTex_TexelSize"), source)),
              (std::array<float, 4>{1.0f / 64, 1.0f / 32, 64.0f, 32.0f}));
    const TexEnv* environment = sheet->FindTexEnvForRead(id, 2, source);
    EXPECT_EQ(source, kSourceOwn);
    EXPECT_EQ(environment->GetBoundTextureID(), 7);

    // The sheet is not touched here, yet _ST becomes 2 * 0.25 = 0.5 and 3 * 0.5 = 1.5. This works
    // only because the placement scale is kept apart from the product.
    texture.SetUVScale(0.25f, 0.5f);
    EXPECT_EQ(Read(sheet->GetVector(PropertyID("_MainTex_ST"), source)),
              (std::array<float, 4>{0.5f, 1.5f, 0.25f, 0.5f}))
        << "the texture pushes its new UV scale into the companion";

    // With no texture the UV scale drops out, so _ST returns to the plain placement 2 and 3, and
    // the texel size becomes all ones.
    sheet->SetTexture(id, nullptr);
    EXPECT_EQ(Read(sheet->GetVector(PropertyID("_MainTex_TexelSize"), source)),
              (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Read(sheet->GetVector(PropertyID("_MainTex_ST"), source)),
              (std::array<float, 4>{2.0f, 3.0f, 0.25f, 0.5f}));
    sheet->FindTexEnvForRead(id, 2, source);
    EXPECT_EQ(source, kSourceDefault) << "an environment without a texture does not match";
}

TEST_F(PropertySheets, AWrongDimensionIsReportedTwiceAndStaysAssigned) {
    SheetRef sheet;
    const int32_t id = PropertyID("_Cube");
    // The environment is declared with dimension 2, so the cube assigned below, of dimension 4,
    // does not match it.
    sheet->AddTexEnv(id, std::make_unique<TexEnv>(2, 0, "", ""));
    TestTexture cube(4, 16, 16, 9);
    ConsoleCapture console;
    sheet->SetTexture(id, &cube);
    const std::string text = console.GetText();
    // One message leaves the property out and the other names it, so the two searches cannot be
    // satisfied by the same line.
    EXPECT_NE(text.find("Error assigning cubemap texture to 2D texture property: Dimensions must match"),
              std::string::npos);
    EXPECT_NE(
        text.find("Error assigning cubemap texture to 2D texture property '_Cube': Dimensions must match"),
        std::string::npos);
    EXPECT_EQ(sheet->FindTexEnv(id)->GetTextureID(), 9);
    EXPECT_EQ(sheet->FindTexEnv(id)->GetDimension(), 4);
}

TEST_F(PropertySheets, TextureReadsTryTheDefaultTextureNameThenTheGlobalSheet) {
    SheetRef sheet;
    const int32_t id = PropertyID("_Detail");
    // This environment has no texture of its own, only the name of a default one, which the read
    // looks up in the global sheet.
    sheet->AddTexEnv(id, std::make_unique<TexEnv>(2, 0, "_GlobalGrey", ""));
    TestTexture grey(2, 4, 4, 21);
    GetGlobalPropertySheet()->SetTexture(PropertyID("_GlobalGrey"), &grey);
    int32_t source = -1;
    EXPECT_EQ(sheet->FindTexEnvForRead(id, 2, source)->GetTextureID(), 21);
    EXPECT_EQ(source, kSourceGlobal);
    // The grey texture has dimension 2 and cannot answer a request for 3, so the shared default
    // environment of dimension 3 is returned.
    EXPECT_EQ(sheet->FindTexEnvForRead(id, 3, source), GetDefaultTexEnv(3));
    EXPECT_EQ(source, kSourceDefault);
    EXPECT_EQ(sheet->GetTextureBinding(PropertyID("_Absent")), std::make_pair(-1, -1));
}

TEST_F(PropertySheets, CopiesOwnTheirEnvironmentsAndCompanions) {
    SheetRef source;
    const int32_t id = PropertyID("_MainTex");
    TestTexture texture(2, 8, 8, 3);
    source->SetTextureWithPlacement(id, &texture, 2.0f, 2.0f, 0.0f, 0.0f);
    source->MarkColorProperty(PropertyID("_Color"));
    PropertySheet* copy = new PropertySheet(*source.sheet);
    EXPECT_NE(copy->FindTexEnv(id), source->FindTexEnv(id));
    EXPECT_EQ(copy->FindTexEnv(id)->GetTextureID(), 3);
    // Each sheet's environment counts as one user of the texture, so the copy raises the count to
    // 2 and releasing it brings the count back to 1.
    EXPECT_EQ(texture.GetUserCount(), 2u);
    const PropertySheet::TextureProperty* property = copy->FindTextureProperty(id);
    EXPECT_EQ(property->scaleOffset[0], 2.0f);
    // The values are equal but the addresses must differ: a pointer into the source's storage
    // would let one sheet change the other's companions.
    EXPECT_NE(property->scaleOffset, source->FindTextureProperty(id)->scaleOffset);
    EXPECT_TRUE(copy->IsColorProperty(PropertyID("_Color")));
    EXPECT_FALSE(copy->HasProperty(PropertyID("_Color"))) << "the colour set alone is no property";
    copy->Release();
    EXPECT_EQ(texture.GetUserCount(), 1u);
}

TEST_F(PropertySheets, TheDeviceReadsThroughTheSheets) {
    SheetRef sheet;
    sheet->SetVectorXYZW(PropertyID("_Tint"), 1, 2, 3, 4);
    GfxShaderServices& services = GetModuleInterface<GfxShaderServices>();
    int32_t source = -1;
    EXPECT_EQ(services.GetVector(sheet.sheet, PropertyID("_Tint"), source)[2], 3.0f);
    EXPECT_EQ(source, kPropertyFromSheet);
    services.GetFloat(sheet.sheet, PropertyID("_Nothing"), source);
    EXPECT_EQ(source, kPropertyNoValue);
    int32_t count = -1;
    // A missing array gives null and a count of 0 here, whereas the sheet's own GetFloatArray
    // answers with identity values.
    EXPECT_EQ(services.GetValueArray(sheet.sheet, PropertyID("_Nothing"), count, source), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(services.GetGlobalSheet(), GetGlobalPropertySheet());
    EXPECT_NE(GetGfxDevice().GetBuiltinParamValues().GetTexEnv(0), nullptr)
        << "the device's built-in environments are the shader system's";
}

} // namespace
} // namespace Orvex
