/*
 * Checks the built-in textures texel by texel, along with the texture IDs handed out as defaults
 * for a dimension. SetUp installs a recording device and then makes the textures; TearDown
 * destroys them while that device is still current and only then lets it go. The texture table,
 * the device capabilities and the object registry are global, so what one test changes has to be
 * undone before the next. Two tests forget and remake the textures midway to see what a fresh
 * start produces.
 */
#include "Runtime/Graphics/BuiltinTextures.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace Orvex {
namespace {

class BuiltinTexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::once_flag once;
        // Registration is process-wide while SetUp runs before each test, so the flag limits it to
        // the first run.
        std::call_once(once, [] {
            RegisterTextureClassCallbacks();
            RegisterTexture2DClassCallbacks();
            RegisterCubemapClassCallbacks();
            RegisterTexture3DClassCallbacks();
            RegisterAllClasses();
            Object::InitializeAllClasses();
        });
        m_Device = std::make_unique<RecordingGfxDevice>();
        // The device has to be current before the textures are made, because making them uploads
        // to it.
        SetGfxDevice(m_Device.get());
        InitializeBuiltinTextures();
    }
    void TearDown() override {
        ForgetTextures();
        // One test turns this capability off. Restoring it here works even when that test stops at
        // a failed assertion.
        GetGfxDeviceCaps().has3DTextures = true;
        // Cleared before the reset, since the global holds a raw pointer that would otherwise
        // dangle.
        SetGfxDevice(nullptr);
        m_Device.reset();
    }
    // The module keeps its textures for the program's life; engine clean-up destroys every object.
    static void ForgetTextures() {
        DynamicArray<int32_t> textures;
        Object::FindAllObjectIDsOfType(Texture::kClassID, &textures, false);
        // The IDs are gathered before anything is destroyed, so the search never runs over a
        // changing registry. Asking for Texture also has to find the derived classes, volumes
        // included.
        for (int32_t id : textures)
            DestroySingleObject(ResolvePPtr(id));
        // Without this the table would keep pointers to destroyed textures, and the next
        // InitializeBuiltinTextures would take them for finished ones and make nothing.
        ForgetBuiltinTextures();
    }
    // The cast is unchecked, so pass only two-dimensional textures, not volumes.
    static const uint8_t* Texels(Texture* texture) {
        return static_cast<Texture2D*>(texture)->GetRawImageData();
    }

    std::unique_ptr<RecordingGfxDevice> m_Device;
};

TEST_F(BuiltinTexturesTest, LookupTexturesHoldTheirExactTexels) {
    const BuiltinTextures& builtins = GetBuiltinTextures();
    const uint8_t* halo = Texels(builtins.haloFalloff);
    // One byte a texel, 64 to a row. Coordinates run from -1 at texel 0 to 0 at texel 32, so this
    // is the centre, with r squared 0.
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
    // Texel 263 is column 7 of the second row: the ramp runs along x and repeats in the next row.
    EXPECT_EQ(ramp[(256 + 7) * 4], 7);
    const uint8_t bump[4] = {127, 127, 255, 127};
    EXPECT_EQ(std::memcmp(Texels(builtins.bump) + 60, bump, 4), 0);
    // The generator's first draw is 0x714ac516: an angle of 3.6703 radians.
    const uint8_t firstRotation[4] = {17, 192, 63, 17};
    // The four bytes are cos, -sin, sin and cos, mapped from -1..1 to 0..255. For 3.6703 the
    // cosine is -0.863, giving 0.068 * 255 = 17, and the sine is -0.504, giving 63 and, negated,
    // 192.
    EXPECT_EQ(std::memcmp(Texels(builtins.randomRotation), firstRotation, 4), 0);
    ForgetTextures();
    InitializeBuiltinTextures();
    EXPECT_EQ(std::memcmp(Texels(GetBuiltinTextures().randomRotation), firstRotation, 4), 0)
        << "a second start draws the same rotations";
    // The reference taken at the top must still name the live table here, because the textures it
    // first listed have been destroyed and remade.
    EXPECT_EQ(builtins.grayscaleRamp->GetWrapMode(), 1);
    EXPECT_EQ(builtins.white->GetSettings().m_Aniso, 0);
    EXPECT_TRUE(builtins.red->HasMipMaps());
}

TEST_F(BuiltinTexturesTest, DefaultTexturesAnswerByDimensionAndASecondStartMakesNothing) {
    const BuiltinTextures& builtins = GetBuiltinTextures();
    EXPECT_EQ(GetDefaultTextureIDForDimension(0), 0);
    EXPECT_NE(GetDefaultTextureIDForDimension(3), 0);
    EXPECT_NE(GetDefaultTextureIDForDimension(3), GetDefaultTextureIDForDimension(2));
    EXPECT_NE(GetDefaultTextureIDForDimension(2), 0);
    // Dimension 5 has no default of its own and shares the one for dimension 2, while 3 and 4 have
    // theirs.
    EXPECT_EQ(GetDefaultTextureIDForDimension(5), GetDefaultTextureIDForDimension(2));
    EXPECT_NE(GetDefaultTextureIDForDimension(4), GetDefaultTextureIDForDimension(2));
    Texture* white = builtins.white;
    // Drops the calls recorded during SetUp, so that the empty list below speaks for the second
    // start alone.
    m_Device->ClearCalls();
    InitializeBuiltinTextures();
    EXPECT_EQ(GetBuiltinTextures().white, white);
    EXPECT_TRUE(m_Device->GetCalls().empty());
}

TEST_F(BuiltinTexturesTest, VolumesHoldTheDitherSlicesAndTheGreyDefault) {
    auto* dither = static_cast<Texture3D*>(GetBuiltinTextures().ditherMask);
    ASSERT_NE(dither, nullptr);
    ASSERT_EQ(dither->GetFormat(), kTexFormatAlpha8);
    ASSERT_EQ(dither->GetDataSize(), 4 * 4 * 16);
    EXPECT_EQ(dither->GetSettings().m_FilterMode, 0);
    EXPECT_EQ(dither->GetSettings().m_Aniso, 0);
    EXPECT_EQ(dither->GetHideFlags(), 13u);
    EXPECT_FALSE(dither->HasMipMaps());
    EXPECT_TRUE(dither->IsUploaded());
    const uint8_t* slices = dither->GetImageData();
    // A slice is 4 * 4 texels of one byte, hence the step of 16.
    const auto slice = [slices](int32_t z) {
        return std::vector<uint8_t>(slices + z * 16, slices + z * 16 + 16);
    };
    EXPECT_EQ(slice(0), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(slice(15), std::vector<uint8_t>(16, 255));
    // Slice 3 covers the thresholds 0, 1 and 2 (texels 0, 10 and 8); slice 12 is its inverse.
    std::vector<uint8_t> three(16, 0);
    three[0] = three[8] = three[10] = 255;
    EXPECT_EQ(slice(3), three);
    std::vector<uint8_t> twelve(16, 255);
    twelve[0] = twelve[8] = twelve[10] = 0;
    EXPECT_EQ(slice(12), twelve);
    // Slice 7 leaves the texels of thresholds 7 and 9 empty; slice 8 fills only those.
    EXPECT_EQ(std::count(slices + 7 * 16, slices + 8 * 16, 0), 9);
    // Slice 7 has 9 empty texels and so 7 filled ones, while slice 8 has 9 filled: no step lands
    // on exactly half coverage.
    EXPECT_EQ(std::count(slices + 8 * 16, slices + 9 * 16, 255), 9);

    // Finds the default volume by elimination, as the Texture3D that is not the dither mask.
    Texture3D* volume = nullptr;
    DynamicArray<int32_t> volumes;
    Object::FindAllObjectIDsOfType(Texture3D::kClassID, &volumes, false);
    for (int32_t id : volumes)
        if (static_cast<Texture3D*>(ResolvePPtr(id)) != dither)
            volume = static_cast<Texture3D*>(ResolvePPtr(id));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(static_cast<int32_t>(volume->GetTextureID()), GetDefaultTextureIDForDimension(3));
    EXPECT_EQ(volume->GetDepth(), 1);
    EXPECT_EQ(std::vector<uint8_t>(volume->GetImageData(), volume->GetImageData() + 4),
              std::vector<uint8_t>(4, 128));
}

TEST_F(BuiltinTexturesTest, WithoutVolumeTexturesNeitherVolumeIsMade) {
    // SetUp has already made the volumes with the capability on, so they must go before it is
    // switched off and the start repeated.
    ForgetTextures();
    GetGfxDeviceCaps().has3DTextures = false;
    InitializeBuiltinTextures();
    EXPECT_EQ(GetBuiltinTextures().ditherMask, nullptr);
    EXPECT_EQ(GetDefaultTextureIDForDimension(3), 0);
    DynamicArray<int32_t> volumes;
    Object::FindAllObjectIDsOfType(Texture3D::kClassID, &volumes, false);
    EXPECT_EQ(volumes.size(), 0u);
    EXPECT_NE(GetDefaultTextureIDForDimension(4), 0);
}

} // namespace
} // namespace Orvex
