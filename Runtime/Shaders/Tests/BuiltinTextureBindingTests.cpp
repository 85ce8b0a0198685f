// The built-in textures reach the device's named slots through the shader system's texture
// environments, each with its "_TexelSize" vector.
#include "Runtime/Shaders/BuiltinTextureBinding.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Shaders/TexEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

namespace Orvex {
namespace {

// Each test runs against its own recording device. The shader services and parameter registry are
// set up before that device is created, and the built-in textures are made only once it is
// installed. TearDown destroys the textures while the device is still current, then drops the
// device before removing the services and registry.
class BuiltinTextureBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Class registration lasts for the whole process while SetUp runs before each test, so the
        // flag keeps a second test from registering the classes again.
        static std::once_flag once;
        std::call_once(once, [] {
            RegisterTextureClassCallbacks();
            RegisterTexture2DClassCallbacks();
            RegisterCubemapClassCallbacks();
            RegisterTexture3DClassCallbacks();
            RegisterAllClasses();
            Object::InitializeAllClasses();
        });
        // The device's built-in slots get their texture environments from the shader system.
        ShaderLang::InstallShaderLangServices();
        BuildBuiltinParamRegistry();
        m_Device = std::make_unique<RecordingGfxDevice>();
        SetGfxDevice(m_Device.get());
        InitializeBuiltinTextures();
    }
    void TearDown() override {
        ForgetTextures();
        // The capabilities outlive the test that changes them. Restoring the flag here also covers
        // a test that an ASSERT ends early.
        GetGfxDeviceCaps().has3DTextures = true;
        SetGfxDevice(nullptr);
        m_Device.reset();
        ShaderLang::RemoveShaderLangServices();
        DestroyBuiltinParamRegistry();
    }

    // Collects the IDs of the live textures before destroying the first, so the loop does not
    // depend on a set of objects that shrinks under it.
    static void ForgetTextures() {
        DynamicArray<int32_t> textures;
        Object::FindAllObjectIDsOfType(Texture::kClassID, &textures, false);
        for (int32_t id : textures)
            DestroySingleObject(ResolvePPtr(id));
        ForgetBuiltinTextures();
    }

    std::unique_ptr<RecordingGfxDevice> m_Device;
};

TEST_F(BuiltinTextureBindingTest, EachSlotSamplesItsTextureAndKnowsItsTexelSize) {
    BindBuiltinTextures();
    const BuiltinTextures& builtins = GetBuiltinTextures();
    struct Case {
        const char* slot;
        Texture* texture;
    };
    const Case cases[] = {
        {"white", builtins.white},
        {"grey", builtins.gray},
        {"greyscaleRamp", builtins.grayscaleRamp},
        {"orvex_LightmapThird", builtins.black},
        {"orvex_RandomRotation16", builtins.randomRotation},
        {"_DitherMaskLOD", builtins.ditherMask},
    };
    BuiltinParamValues& values = m_Device->GetBuiltinParamValues();
    for (const Case& c : cases) {
        int32_t slot = -1;
        // A failed lookup must end the test here, because the slot number indexes the parameter
        // values on the next lines.
        ASSERT_TRUE(FindBuiltinTextureParamIndex(c.slot, slot)) << c.slot;
        ASSERT_NE(values.GetTexEnv(slot), nullptr);
        EXPECT_EQ(values.GetTexEnv(slot)->GetTextureID(), static_cast<int32_t>(c.texture->GetTextureID()))
            << c.slot;
        int32_t vector = -1;
        ASSERT_TRUE(FindBuiltinVectorParamIndex((std::string(c.slot) + "_TexelSize").c_str(), vector));
        // The z component holds the width and x its reciprocal: a texture 16 texels wide would
        // give z = 16 and x = 0.0625.
        EXPECT_EQ(values.GetVector(vector).z, float(c.texture->GetDataWidth())) << c.slot;
        EXPECT_EQ(values.GetVector(vector).x, 1.0f / float(c.texture->GetDataWidth())) << c.slot;
    }
}

TEST_F(BuiltinTextureBindingTest, WithoutVolumeTexturesTheDitherSlotHasNoTexture) {
    // SetUp has already made the textures with volume support on, so they are dropped and made
    // again after the capability is turned off.
    ForgetTextures();
    GetGfxDeviceCaps().has3DTextures = false;
    InitializeBuiltinTextures();
    BindBuiltinTextures();
    int32_t dither = -1;
    ASSERT_TRUE(FindBuiltinTextureParamIndex("_DitherMaskLOD", dither));
    // The slot keeps its texture environment; only the texture inside it is absent.
    ASSERT_NE(m_Device->GetBuiltinParamValues().GetTexEnv(dither), nullptr);
    EXPECT_FALSE(m_Device->GetBuiltinParamValues().GetTexEnv(dither)->HasTexture());
}

} // namespace
} // namespace Orvex
