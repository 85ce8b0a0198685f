/*
 * Checks how sampler settings reach the device and how the process-wide texture controls act on
 * live textures. The plain tests work on GLTextureSettings alone; the fixture tests drive one
 * CountingTexture and compare the call strings kept by the recording device. Filtering mode, mip
 * limit and anisotropy limits are globals, so the tests set them back to 1, 0 and 1 to 16 when
 * they are done.
 */
#include "Runtime/Graphics/AnisotropyLimits.h"
#include "Runtime/Graphics/GLTextureSettings.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TextureUser.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

namespace Orvex {

// A texture that counts what the reloads ask of it.
class CountingTexture : public Texture {
public:
    static constexpr int32_t kClassID = 233;
    using Texture::Texture;
    int32_t GetClassID() const override { return kClassID; }
    int32_t GetDimension() const override { return kDimension2D; }
    int32_t GetDataWidth() const override { return 4; }
    int32_t GetDataHeight() const override { return 4; }
    bool HasMipMaps() const override { return true; }
    // Nothing is sent to the device here, so the recorded calls of a test come from the settings
    // alone.
    void UploadToGfxDevice() override { ++m_Uploads; }
    void UnloadFromGfxDevice() override { ++m_Unloads; }

    int32_t m_Uploads = 0;
    int32_t m_Unloads = 0;
};

ORVEX_DECLARE_CLASS(CountingTexture)
ORVEX_IMPLEMENT_CLASS(CountingTexture, CountingTexture::kClassID, Texture::kClassID)

namespace {

class BiasUser : public TextureUser {
public:
    void OnTextureUVScaleChanged(float, float) override {}
    void OnTextureMipBiasChanged(float bias) override { m_Bias = bias; }
    float m_Bias = 0.0f;
};

class TextureSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::once_flag once;
        std::call_once(once, [] {
            RegisterTextureClassCallbacks();
            RegisterCountingTextureClassCallbacks();
            RegisterAllClasses();
            Object::InitializeAllClasses();
        });
        SetGfxDevice(&m_Device);
        m_Texture = static_cast<CountingTexture*>(
            Object::Produce(CountingTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The base class assigns no name of its own, so a fixed 7 makes the recorded strings
        // predictable.
        m_Texture->SetTextureID(7);
    }
    void TearDown() override {
        // The texture goes first. The filtering reset below applies settings to every live
        // texture, and by then no device is set.
        DestroySingleObject(m_Texture);
        SetGfxDevice(nullptr);
        Texture::SetAnisotropicFiltering(1);
        Texture::SetGlobalMipLimit(0);
        // The filtering setter returns early when the mode is already 1, so limits changed
        // directly are put back here.
        SetUserAnisotropyLimits(1, 16);
    }
    int32_t ParamsCalls() const {
        int32_t count = 0;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; each match adds 1.
        for (const std::string& call : m_Device.GetCalls())
            count += call.rfind("SetTextureParams(", 0) == 0;
        return count;
    }
    std::string LastCall() const { return m_Device.GetCalls().empty() ? "" : m_Device.GetCalls().back(); }

    RecordingGfxDevice m_Device;
    CountingTexture* m_Texture = nullptr;
};

TEST(GLTextureSettings, AnisotropyFollowsFilterAndTheQualityMode) {
    struct Case { int32_t mode; int32_t filter; int32_t aniso; int32_t level; };
    const Case cases[] = {
        {1, 0, 4, 1}, {1, 1, 4, 4}, {2, 1, 4, 9}, {0, 1, 4, 1}, {2, 1, 0, 1}, {2, 2, 12, 12}, {1, 1, 40, 16},
    };
    // Mode 0 holds every level at 1, and mode 2 lifts 4 to 9 but leaves 12 alone. A filter of 0 or
    // an aniso of 0 gives 1 even where the mode would raise it, and 40 is cut to 16.
    for (const Case& c : cases) {
        Texture::SetAnisotropicFiltering(c.mode);
        GLTextureSettings settings;
        settings.m_FilterMode = c.filter;
        settings.m_Aniso = c.aniso;
        EXPECT_EQ(settings.GetAnisoLevel(), c.level) << c.mode << " " << c.filter << " " << c.aniso;
    }
    Texture::SetAnisotropicFiltering(1);
}

TEST(GLTextureSettings, LimitsOutOfRangeAreReportedAndKept) {
    ConsoleCapture console;
    // Both limits lie outside 1 to 16. Each one is logged, yet stored unclamped, which is why an
    // aniso of 18 passes through below.
    SetUserAnisotropyLimits(0, 20);
    int32_t minimum = -1;
    int32_t maximum = -1;
    GetUserAnisotropyLimits(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 20);
    EXPECT_EQ(CountOf(console, "gUserMinAniso < 1"), 1);
    EXPECT_EQ(CountOf(console, "gUserMaxAniso > 16"), 1);
    GLTextureSettings settings;
    settings.m_Aniso = 18;
    EXPECT_EQ(settings.GetAnisoLevel(), 18);
    SetUserAnisotropyLimits(1, 16);
}

// Filter 7 is cut to 2 and wrap -3 is raised to 0. Aniso stays as stored, since GetAnisoLevel
// limits it only when it is read.
TEST(GLTextureSettings, ConsistencyClampsFilterAndWrapOnly) {
    GLTextureSettings settings;
    settings.m_FilterMode = 7;
    settings.m_WrapMode = -3;
    settings.m_Aniso = 99;
    settings.m_MipBias = -8.0f;
    settings.CheckConsistency();
    EXPECT_EQ(settings.m_FilterMode, 2);
    EXPECT_EQ(settings.m_WrapMode, 0);
    EXPECT_EQ(settings.m_Aniso, 99);
    EXPECT_EQ(settings.m_MipBias, -8.0f);
}

TEST_F(TextureSettingsTest, SettersApplyOnlyWhenTheValueChanges) {
    BiasUser user;
    m_Texture->AddUser(user);
    // These five values are the defaults of a new texture, so no setter may reach the device.
    m_Texture->SetFilterMode(1);
    m_Texture->SetWrapMode(0);
    m_Texture->SetMipBias(0.0f);
    m_Texture->SetUsageMode(0);
    m_Texture->SetStoredColorSpace(0);
    EXPECT_EQ(ParamsCalls(), 0);

    m_Texture->SetWrapMode(1);
    // The numbers are texture name, dimension, filter, wrap, anisotropy level, mipmap flag and
    // colour space.
    EXPECT_EQ(LastCall(), "SetTextureParams(7 2 1 1 1 1 0)");
    m_Texture->SetFilterMode(0);
    m_Texture->SetMipBias(-0.5f);
    m_Texture->SetUsageMode(6);
    m_Texture->SetStoredColorSpace(1);
    // One call for each of the five changes: wrap, filter, bias, usage and colour space.
    EXPECT_EQ(ParamsCalls(), 5);
    EXPECT_EQ(user.m_Bias, -0.5f);
    // Without a linear colour space the device never sees the sRGB flag.
    EXPECT_EQ(LastCall(), "SetTextureParams(7 2 0 1 1 1 0)");
    // The user is a local that dies before the fixture's texture. The texture's destructor writes
    // to every user still listed, so this one has to leave first.
    m_Texture->RemoveUser(user);
}

TEST_F(TextureSettingsTest, QualityModeChangeReappliesEveryTextureOnce) {
    // Writing through GetSettings applies nothing, so the one call counted below comes from the
    // mode change, which lifts 4 to 9.
    m_Texture->GetSettings().m_Aniso = 4;
    Texture::SetAnisotropicFiltering(2);
    EXPECT_EQ(ParamsCalls(), 1);
    EXPECT_EQ(LastCall(), "SetTextureParams(7 2 1 0 9 1 0)");
    Texture::SetAnisotropicFiltering(2);
    EXPECT_EQ(ParamsCalls(), 1);
    Texture::SetAnisotropicFiltering(2, true);
    EXPECT_EQ(ParamsCalls(), 2);
}

TEST_F(TextureSettingsTest, MipLimitChangeReloadsOnceAndReloadAllDetachesUsers) {
    Texture::SetGlobalMipLimit(2, true);
    // The limit is already 2, so this call returns early and both counters stay at 1.
    Texture::SetGlobalMipLimit(2, true);
    EXPECT_EQ(m_Texture->m_Unloads, 1);
    EXPECT_EQ(m_Texture->m_Uploads, 1);
    Texture::SetGlobalMipLimit(3, false);
    EXPECT_EQ(m_Texture->m_Uploads, 1);
    EXPECT_EQ(Texture::GetGlobalMipLimit(), 3);

    BiasUser user;
    m_Texture->AddUser(user);
    // Unloading without loading raises only the unload count and clears the user's link to the
    // texture; the later load doesn't bring the user back.
    Texture::ReloadAll(true, false);
    EXPECT_EQ(m_Texture->m_Unloads, 2);
    EXPECT_EQ(m_Texture->m_Uploads, 1);
    EXPECT_EQ(m_Texture->GetUserCount(), 0u);
    EXPECT_EQ(user.GetUsedTexture(), nullptr);
    Texture::ReloadAll(false, true);
    EXPECT_EQ(m_Texture->m_Unloads, 2);
    EXPECT_EQ(m_Texture->m_Uploads, 2);
}

} // namespace
} // namespace Orvex
