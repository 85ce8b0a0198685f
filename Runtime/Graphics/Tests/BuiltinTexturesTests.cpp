#include "Runtime/Graphics/BuiltinTextures.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace Orvex {
namespace {

class BuiltinTexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::once_flag once;
        std::call_once(once, [] {
            RegisterTextureClassCallbacks();
            RegisterTexture2DClassCallbacks();
            RegisterCubemapClassCallbacks();
            RegisterAllClasses();
            Object::InitializeAllClasses();
        });
        m_Device = std::make_unique<RecordingGfxDevice>();
        SetGfxDevice(m_Device.get());
        InitializeBuiltinTextures();
    }
    void TearDown() override {
        // The module keeps its textures for the program's life; engine clean-up destroys every object.
        DynamicArray<int32_t> textures;
        Object::FindAllObjectIDsOfType(Texture::kClassID, &textures, false);
        for (int32_t id : textures)
            DestroySingleObject(ResolvePPtr(id));
        ForgetBuiltinTextures();
        SetGfxDevice(nullptr);
        m_Device.reset();
    }
    static const uint8_t* Texels(Texture* texture) { return static_cast<Texture2D*>(texture)->GetRawImageData(); }

    std::unique_ptr<RecordingGfxDevice> m_Device;
};

TEST_F(BuiltinTexturesTest, LookupTexturesHoldTheirExactTexels) {
    const BuiltinTextures& builtins = GetBuiltinTextures();
    const uint8_t* halo = Texels(builtins.haloFalloff);
    EXPECT_EQ(halo[32 * 64 + 32], 255);
    EXPECT_EQ(halo[0], 0) << "r squared 2";
    EXPECT_EQ(halo[0 * 64 + 32], 0) << "r squared 1 rounds 0.5 down";
    const uint8_t* attenuation = Texels(builtins.attenuation);
    EXPECT_EQ(static_cast<Texture2D*>(builtins.attenuation)->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(attenuation[0], 255);
    EXPECT_EQ(attenuation[1023], 0);
    EXPECT_EQ(attenuation[512], 19) << "1 / (1 + 12.5) = 0.074";
    const uint8_t* ramp = Texels(builtins.grayscaleRamp);
    EXPECT_EQ(ramp[200 * 4 + 3], 200);
    EXPECT_EQ(ramp[(256 + 7) * 4], 7);
    const uint8_t bump[4] = {127, 127, 255, 127};
    EXPECT_EQ(std::memcmp(Texels(builtins.bump) + 60, bump, 4), 0);
    // The generator's first draw is 0x714ac516: an angle of 3.6703 radians.
    const uint8_t firstRotation[4] = {17, 192, 63, 17};
    EXPECT_EQ(std::memcmp(Texels(builtins.randomRotation), firstRotation, 4), 0);
    EXPECT_EQ(builtins.grayscaleRamp->GetWrapMode(), 1);
    EXPECT_EQ(builtins.white->GetSettings().m_Aniso, 0);
    EXPECT_TRUE(builtins.red->HasMipMaps());
}

TEST_F(BuiltinTexturesTest, DefaultTexturesAnswerByDimensionAndASecondStartMakesNothing) {
    const BuiltinTextures& builtins = GetBuiltinTextures();
    EXPECT_EQ(GetDefaultTextureIDForDimension(0), 0);
    EXPECT_EQ(GetDefaultTextureIDForDimension(3), 0) << "no volume textures are built";
    EXPECT_NE(GetDefaultTextureIDForDimension(2), 0);
    EXPECT_EQ(GetDefaultTextureIDForDimension(5), GetDefaultTextureIDForDimension(2));
    EXPECT_NE(GetDefaultTextureIDForDimension(4), GetDefaultTextureIDForDimension(2));
    Texture* white = builtins.white;
    m_Device->ClearCalls();
    InitializeBuiltinTextures();
    EXPECT_EQ(GetBuiltinTextures().white, white);
    EXPECT_TRUE(m_Device->GetCalls().empty());
}

} // namespace
} // namespace Orvex
