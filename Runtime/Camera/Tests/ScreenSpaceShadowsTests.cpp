/*
 * Checks the screen-space shadow helpers: the blur factor for a screen size, the blur's early way
 * out without a shader, and the cascade values sent to the device. Results are read back from the
 * device's builtin vectors and the global property sheet. The blur test also fills the current
 * camera and a module interface, both global, and resets them at its end.
 */
#include "Runtime/Camera/Shadows/ScreenSpaceShadows.h"

#include "Runtime/Camera/CameraRenderTextureServices.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Tests/ShadowSceneTest.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/GfxDevice/BuiltinParamValues.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"
#include "Runtime/Meshes/Vector4f.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderLangModule.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Orvex {
namespace {

using ScreenSpaceShadows = ShadowSceneTest;

// Compares the names one after another until one matches, so the name must be an existing builtin
// vector. The result refers to the device's own storage and changes with later writes.
const ShaderVector4& BuiltinVector(const char* name) {
    int32_t index = 0;
    while (std::strcmp(GetBuiltinVectorParamName(index), name) != 0)
        ++index;
    return GetGfxDevice().GetBuiltinParamValues().GetVector(index);
}

TEST_F(ScreenSpaceShadows, BlurGrowsWithTheScreenUpToTwice) {
    struct Case {
        // The cases fit area / 307200, held between 1 and 2: 800 * 600 gives 1.5625, 480 * 320
        // gives 0.5 and is raised to 1, and 1024 * 768 gives 2.56 and is cut to 2.
        float width, height, factor;
    };
    for (const Case& c : {Case{1024, 768, 2.0f}, Case{480, 320, 1.0f}, Case{960, 640, 2.0f}, Case{800, 600, 1.5625f}})
        EXPECT_FLOAT_EQ(CalculateShadowBlurScreenFactor(c.width, c.height), c.factor) << c.width;
    EXPECT_EQ(kShadowBlurTaps[3][1], -0.8810998f);
    EXPECT_EQ(kShadowBlurTaps[7][0], -0.455428f);
}

TEST_F(ScreenSpaceShadows, WithoutABlurShaderTheHardShadowsComeBackUntouched) {
    ScopedTemporaryPool pool;
    m_Device->HandOutRenderSurfaces();
    // A screen-sized target could be made: the camera is the current one.
    InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
    GetRenderManager().SetCurrentCamera(m_Camera);
    // This is the pool's first surface, so a created count that is still 1 after the blur shows
    // that no second one was made.
    RenderTexture* source = pool->GetTemporary(64, 64, 0, 0, 0, 1, 1);
    ASSERT_NE(source, nullptr);
    Matrix4x4f view;
    // A view matrix other than identity makes it visible if the blur changes the matrix and does
    // not put it back.
    view.SetTranslate(Vector3f(4, 5, 6));
    GetGfxDevice().SetViewMatrix(view);
    EXPECT_EQ(BlurScreenSpaceShadows(source, 1000.0f, 4.0f, 1.0f), source);
    EXPECT_EQ(pool->GetCreatedCount(), 1) << "no target made";
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(GetGfxDevice().GetViewMatrix(), view, 1e-6f));
    int32_t params = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(params, "orvex_ShadowBlurParams");
    const float* value = ShaderLang::GetGlobalPropertySheet()->GetOwnVector(params);
    // The blur parameters are published even when the blur itself does not run, so the sheet has
    // them although the source came back unchanged.
    ASSERT_NE(value, nullptr);
    EXPECT_FLOAT_EQ(value[0], 0.0002f);
    EXPECT_FLOAT_EQ(value[1], 0.004f);
    pool->ReleaseTemporary(source);
    GetRenderManager().SetCurrentCamera(nullptr);
    InstallModuleInterface<RenderTextureCameraServices>(nullptr);
}

TEST_F(ScreenSpaceShadows, CascadeValuesReachTheBuiltins) {
    Matrix4x4f matrices[4];
    for (int i = 0; i < 4; ++i)
        matrices[i].SetTranslate(Vector3f(float(i), 0, 0));
    // Five edges bound four cascades, and neighbours share an edge: near values are entries 0 to 3
    // and far values entries 1 to 4. Cascade 1, for example, runs from 10.3 to 30.3.
    const float splits[5] = {0.3f, 10.3f, 30.3f, 70.3f, 150.3f};
    const Vector4f spheres[4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    SetCascadeShaderParams(matrices, splits, spheres);
    EXPECT_EQ(BuiltinVector("_LightSplitsNear"), (ShaderVector4{0.3f, 10.3f, 30.3f, 70.3f}));
    EXPECT_EQ(BuiltinVector("_LightSplitsFar"), (ShaderVector4{10.3f, 30.3f, 70.3f, 150.3f}));
    EXPECT_EQ(BuiltinVector("orvex_ShadowSplitSpheres2"), (ShaderVector4{9, 10, 11, 12}));
    // The fourth component of each sphere is passed on as it stands: 4 stays 4 and is not squared
    // on the way.
    EXPECT_EQ(BuiltinVector("orvex_ShadowSplitSqRadii"), (ShaderVector4{4, 8, 12, 16}));
}

} // namespace
} // namespace Orvex
