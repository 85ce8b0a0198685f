/*
 * Checks how a texture environment turns its state into the binding a device receives, and how it
 * stays linked to its texture. Most tests set up an environment, call PrepareData and inspect the
 * ID, flags and matrix; others watch the texture's user list as environments join, leave and are
 * copied. The fixture replaces the built-in default textures with recognizable IDs, so that a
 * fallback shows up in the result.
 */
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvex {
namespace {

// Named here rather than left to whichever file shares this one's unity batch.
using ShaderLang::GetGlobalPropertySheet;
using ShaderLang::PropertySheet;

// Default textures 100 + dimension in the built-in table, for as long as it lives.
class DefaultTextures {
public:
    // Entries 2 to 5 become 102 to 105; entries 0 and 1 keep their values, though all six are
    // saved and restored.
    DefaultTextures() {
        int32_t* ids = GetBuiltinTextures().defaultTextureIDs;
        std::copy(ids, ids + 6, m_Saved);
        for (int32_t dimension = 2; dimension < 6; ++dimension)
            ids[dimension] = 100 + dimension;
    }
    ~DefaultTextures() { std::copy(m_Saved, m_Saved + 6, GetBuiltinTextures().defaultTextureIDs); }

private:
    int32_t m_Saved[6] = {};
};

class TextureEnvironments : public ShaderTest {
protected:
    // Built with the fixture object, so the table is changed before SetUp and restored after
    // TearDown.
    DefaultTextures m_Defaults;
};

// Deviations of about 0.0000005 lie inside the tolerance of 0.000001, so exact comparison with 1
// and 0 holds. Component 3 is offset y, which lives in matrix element 13.
TEST_F(TextureEnvironments, ScalesAndOffsetsNearTheIdentityBecomeExact) {
    TexEnv environment;
    environment.SetScale(1.0000005f, 0.9999995f);
    environment.SetOffset(0.0000005f, -0.0000005f);
    EXPECT_EQ(environment.GetScaleX(), 1.0f);
    EXPECT_EQ(environment.GetScaleY(), 1.0f);
    EXPECT_EQ(environment.GetOffsetX(), 0.0f);
    EXPECT_TRUE(environment.IsIdentityMatrix());
    environment.SetScale(2.0f, 1.0f);
    EXPECT_FALSE(environment.IsIdentityMatrix());
    EXPECT_EQ(environment.GetMatrix().m_Data[0], 2.0f);
    environment.SetScaleOffsetComponent(3, 0.25f);
    EXPECT_EQ(environment.GetMatrix().m_Data[13], 0.25f);
}

TEST_F(TextureEnvironments, PreparingWithoutATextureBindsTheDeviceDefault) {
    struct Case {
        int32_t declared;
        int32_t textureID;
        int32_t dimension;
    };
    // The default is chosen by declared dimension, so "any" (5) gives texture 105, yet the binding
    // reports dimension 2.
    const Case cases[] = {{TexEnv::kDimensionAny, 105, 2}, {3, 103, 3}, {4, 104, 4}};
    for (const Case& c : cases) {
        TexEnv environment(c.declared, 0, "", "");
        GfxTextureBinding binding;
        environment.PrepareData(7, -1, nullptr, binding);
        EXPECT_EQ(binding.textureID, c.textureID) << c.declared;
        EXPECT_EQ(binding.flags & 0xF, c.dimension) << c.declared;
        EXPECT_EQ(binding.nameID, 7);
        EXPECT_NE(binding.flags & 0x100, 0) << "an untouched transform is the identity";
    }
}

// The texture's scale and bias are set before it is assigned, so this covers the values read at
// assignment rather than those pushed later.
TEST_F(TextureEnvironments, UVScaleScalesTheFirstTwoRowsOfThePreparedMatrix) {
    TestTexture texture(2, 16, 16, 5);
    texture.SetUVScale(0.5f, 1.0f);
    texture.SetMipBias(-1.5f);
    TexEnv environment;
    environment.SetTextureObject(&texture, nullptr, -1);
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.m_Data[4] = 4.0f;
    matrix.m_Data[12] = 2.0f;
    environment.SetMatrix(matrix);
    environment.SetTexGen(3);
    GfxTextureBinding binding;
    environment.PrepareData(0, -1, nullptr, binding);
    EXPECT_EQ(binding.textureID, 5);
    EXPECT_EQ(binding.mipBias, -1.5f);
    // Dimension 2 in the low four bits and generation mode 3 in the next four make 50; the
    // identity bit is absent.
    EXPECT_EQ(binding.flags, 2 | (3 << 4));
    EXPECT_EQ(binding.matrix.m_Data[0], 0.5f);
    // Element 4 is in the first row, so 4 becomes 2 under the scale of 0.5; element 5 is in the
    // second row, whose scale is 1.
    EXPECT_EQ(binding.matrix.m_Data[4], 2.0f);
    EXPECT_EQ(binding.matrix.m_Data[12], 1.0f);
    EXPECT_EQ(binding.matrix.m_Data[5], 1.0f);
}

TEST_F(TextureEnvironments, AMatrixPropertyIsReadFromTheSheet) {
    PropertySheet* sheet = new PropertySheet();
    float values[16] = {};
    values[0] = values[5] = values[10] = values[15] = 3.0f;
    sheet->SetFloatArray(PropertyID("_Rotation"), 16, values);
    TexEnv environment(2, 0, "", "_Rotation");
    GfxTextureBinding binding;
    EXPECT_TRUE(environment.PrepareData(0, -1, sheet, binding)) << "a sheet value is re-read on replay";
    EXPECT_EQ(binding.matrix.m_Data[0], 3.0f);
    EXPECT_EQ(binding.flags & 0x100, 0);
    // Sheets are given up through Release, not delete.
    sheet->Release();
}

TEST_F(TextureEnvironments, TexturesKeepTheirUsersListInPlace) {
    TestTexture texture(2, 4, 4, 1);
    auto first = std::make_unique<TexEnv>();
    auto second = std::make_unique<TexEnv>();
    auto third = std::make_unique<TexEnv>();
    for (TexEnv* environment : {first.get(), second.get(), third.get()})
        environment->SetTextureObject(&texture, nullptr, -1);
    // Users are numbered in joining order: 0, 1, 2.
    EXPECT_EQ(third->GetUserIndex(), 2);
    first.reset();
    EXPECT_EQ(texture.GetUserCount(), 2u);
    EXPECT_EQ(third->GetUserIndex(), 0) << "the last user moves into the freed place";
    EXPECT_EQ(second->GetUserIndex(), 1);
    texture.SetMipBias(2.0f);
    EXPECT_EQ(third->GetMipBias(), 2.0f);

    auto copy = std::make_unique<TexEnv>(*second);
    // The copy joins the list as a user of its own, making three; the original can then leave
    // without affecting it.
    EXPECT_EQ(texture.GetUserCount(), 3u);
    second->SetTextureObject(nullptr, nullptr, -1);
    EXPECT_EQ(second->GetUsedTexture(), nullptr);
    EXPECT_EQ(texture.GetUserCount(), 2u);
}

// The inner scope ends the texture first. The environment must be unlinked by then, or its own
// destructor would reach for a texture that is gone.
TEST_F(TextureEnvironments, ADestroyedTextureLeavesNoUserPointingAtIt) {
    TexEnv environment;
    {
        TestTexture texture(2, 4, 4, 1);
        environment.SetTextureObject(&texture, nullptr, -1);
    }
    EXPECT_EQ(environment.GetUsedTexture(), nullptr);
}

TEST_F(TextureEnvironments, DefaultTextureNamesBindTheGlobalEnvironment) {
    TestTexture grey(2, 4, 4, 44);
    // The global sheet's environment for this name is bound to 44; assigning ID 0 below looks the
    // name up and takes over that ID.
    GetGlobalPropertySheet()->SetTexture(PropertyID("_Grey"), &grey);
    TexEnv environment(2, 0, "_Grey", "");
    environment.SetTexture(0, 2, nullptr, nullptr);
    EXPECT_EQ(environment.GetBoundTextureID(), 44);
    TexEnv any(TexEnv::kDimensionAny, 0, "", "");
    TestTexture volume(3, 4, 4, 2);
    ConsoleCapture console;
    any.SetTextureObject(&volume, nullptr, -1);
    EXPECT_EQ(console.GetText(), "") << "a property of any dimension takes every texture";
}

} // namespace
} // namespace Orvex
