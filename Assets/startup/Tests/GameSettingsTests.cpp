// The options component over a real preference store and a screen of the test's size: what a
// first start loads, how stored values read, what a save writes, and the screen metrics.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/Tests/SceneTexts.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Platform/Preferences/PlayerPrefsStore.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace Game {
namespace {

// Registers the assemblies that the options component needs. This requires the domain, so it
// depends on the engine environment having been set up before it.
class SettingsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        Tovrel::Components::RegisterNetScripts();
        RegisterStartupScripts();
    }
    // The program's end: every finalizer runs once before the leak check, those of what outlives a
    // case (the master event, the shared error style) too.
    void TearDown() override { Orvex::ManagedHeap::FinalizeAll(); }
};

// GoogleTest sets environments up in the order they are added and tears them down in reverse. The
// engine must therefore be added first: it is then there when the assemblies are registered, and
// still there when the finalizers run.
testing::Environment* const g_Scene = testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
testing::Environment* const g_Images = testing::AddGlobalTestEnvironment(new SettingsEnvironment);

// A screen whose size and density are plain fields, which a test can change before it starts the
// component. The sleep timeout is recorded and begins at 30, so another value shows that the
// component wrote it.
class SizedScreen : public Orvex::ScreenManager {
public:
    int32_t GetWidth() const override { return width; }
    int32_t GetHeight() const override { return height; }
    float GetDPI() const override { return dpi; }
    void SetSleepTimeout(int32_t seconds) override { sleepTimeout = seconds; }

    int32_t width = 640;
    int32_t height = 1136;
    float dpi = 326.0f;
    int32_t sleepTimeout = 30;
};

class GameSettingsTest : public testing::Test {
protected:
    // The screen and the store are installed before a scene exists, because the component reads
    // them as it wakes and starts.
    GameSettingsTest() : m_Store(m_Folder.Path("prefs.plist")) {
        Orvex::SetScreenManager(&m_Screen);
        Orvex::InstallModuleInterface<Orvex::PlayerPrefs>(&m_Store);
    }
    // The scene goes while the screen and the store are still installed, so components never
    // outlive what they read. The static instance is then cleared, as it would otherwise point
    // into the destroyed scene for the next test. The two interfaces are withdrawn last, before
    // the members behind them are destroyed.
    ~GameSettingsTest() override {
        DestroyLiveTexts();
        m_Scene.reset();
        GameSettings::ClearInstance();
        Orvex::InstallModuleInterface<Orvex::PlayerPrefs>(nullptr);
        Orvex::SetScreenManager(nullptr);
    }

    // The component on its own object, awoken and started.
    GameSettings& Start(const char* name = "Setting") {
        // The scene is made on the first call and not in the constructor, which leaves a test time
        // to fill the store, resize the screen or pick a language. A second call adds its
        // component to the same scene.
        if (!m_Scene) {
            m_Scene = std::make_unique<KitScene>(kStartupAssemblyName, "", std::initializer_list<const char*>{kUIAssemblyName});
            // Must precede the component, whose first start picks miles or kilometres by the
            // loaded language.
            Localization::instance()->languageIndex = languageIndex;
        }
        auto* settings = reinterpret_cast<GameSettings*>(m_Scene->AddObject(name, {"GameSettings"}));
        // Lets the new component run its wake-up and start before the test looks at it.
        m_Scene->RunFrames(2);
        return *settings;
    }

    // Order matters: the store's file lies in this folder, so the folder has to be built before
    // the store and destroyed after it.
    Orvex::TemporaryFolder m_Folder;
    Orvex::PlayerPrefsStore m_Store;
    SizedScreen m_Screen;
    std::unique_ptr<KitScene> m_Scene;
    // The start-up has loaded English before the options start.
    int32_t languageIndex = 1;
};

TEST_F(GameSettingsTest, AFirstStartHasTheDefaultOptions) {
    GameSettings& settings = Start();
    // The component makes itself the shared instance as it starts; the test does not set it.
    EXPECT_EQ(GameSettings::GetInstance(), &settings);
    for (float volume : {settings.user_settings_SoundVolume, settings.user_settings_MusicVolume})
        EXPECT_EQ(volume, 1.0f);
    for (float sensitivity :
         {settings.TopWheelSensitivity, settings.TopSliderSensitivity, settings.TopArrowSensitivity,
          settings.BehindWheelSensitivity, settings.BehindArrowSensitivity})
        EXPECT_EQ(sensitivity, 0.5f);
    EXPECT_EQ(settings.viewMode, TOP_VIEW);
    EXPECT_EQ(settings.controlMode, WHEEL);
    EXPECT_FALSE(settings.flip || settings.bgmMute || settings.soundMute || settings.isAutoConnectFB);
    EXPECT_TRUE(settings.enableEngineSound && settings.enableParticle && settings.enableShadow);
    EXPECT_TRUE(settings.isShowFriendNewBtn && settings.isShowTrackDownloadNewBtn);
    // English is loaded.
    EXPECT_TRUE(settings.MPH);
    EXPECT_TRUE(settings.keyboardControl);
    EXPECT_EQ(settings.sliderControllerSensitivity, 0.2f);
    // The start values.
    EXPECT_EQ(settings.behindWheelSensitivityMax, 8.0f);
    EXPECT_EQ(settings.topSlidersensitivityMax, 7.0f);
    EXPECT_EQ(settings.globalHeadlightNonPlayerRange, 0.75f);
    EXPECT_EQ(settings.headlightShadowQuality, 1);
    EXPECT_EQ(settings.GetSoundPlayVol(), 1.0f);
}

TEST_F(GameSettingsTest, KilometresAreTheFirstStartUnitOutsideEnglish) {
    languageIndex = 0;
    // With nothing stored for the unit, the language decides. Index 1 gave miles in the test
    // before, index 0 gives kilometres.
    EXPECT_FALSE(Start().MPH);
}

TEST_F(GameSettingsTest, StoredValuesReadByTheirKeysRules) {
    // Flags do not all read alike. A stored 2 turns Flip on but leaves FriendNew off, and 7 turns
    // the automatic login on. A mute of -1 counts as muted.
    const std::pair<const char*, int32_t> stored[] = {{"ControlMode", SLIDER},
                                                      {"FriendNew", 2},
                                                      {"TrackDownload", 0},
                                                      {"Flip", 2},
                                                      {"MPH", 0},
                                                      {"BgmMute", 1},
                                                      {"SoundMute", -1},
                                                      {"enableShadow", 0},
                                                      {"ViewMode", BEHIND_VIEW},
                                                      {"FacebookAutoLogin", 7}};
    for (const auto& [key, value] : stored)
        m_Store.SetInt(key, value);
    m_Store.SetFloat("SoundVolume", 0.25f);
    m_Store.SetFloat("MusicVolume", 0.75f);
    // Written, never read: the start values stand.
    m_Store.SetFloat("behindWheelSensitivityMax", 3.0f);
    GameSettings& settings = Start();
    // A stored SLIDER is not kept on loading: it comes back as ARROW.
    EXPECT_EQ(settings.controlMode, ARROW);
    EXPECT_FALSE(settings.isShowFriendNewBtn);
    EXPECT_FALSE(settings.isShowTrackDownloadNewBtn);
    EXPECT_TRUE(settings.flip);
    EXPECT_FALSE(settings.MPH);
    EXPECT_FALSE(settings.enableShadow);
    EXPECT_TRUE(settings.isAutoConnectFB);
    EXPECT_EQ(settings.viewMode, BEHIND_VIEW);
    EXPECT_EQ(settings.behindWheelSensitivityMax, 8.0f);
    // Muting leaves the stored volume in place and affects just the play volume, so 0.25 is still
    // there to return to when the sound is unmuted.
    EXPECT_EQ(settings.user_settings_SoundVolume, 0.25f);
    // Muted plays at 0 whatever the volume.
    EXPECT_EQ(settings.GetSoundPlayVol(), 0.0f);
    EXPECT_EQ(settings.GetMusicPlayVol(), 0.0f);
}

TEST_F(GameSettingsTest, ArrowsAndWheelLoadUnchanged) {
    for (int32_t mode : {WHEEL, ARROW}) {
        m_Store.SetInt("ControlMode", mode);
        GameSettings& settings = Start();
        EXPECT_EQ(settings.controlMode, mode);
        // Both steps are needed between the rounds. If the first component or the static instance
        // were left, the next one would be treated as a second component and removed, and its
        // stored mode would never be seen.
        m_Scene.reset();
        GameSettings::ClearInstance();
    }
}

TEST_F(GameSettingsTest, ASaveWritesEveryOptionAndALaterStartReadsItBack) {
    GameSettings& settings = Start();
    // The values differ from the first-start defaults, so what is read back later cannot be
    // mistaken for a default.
    settings.user_settings_MusicVolume = 0.3f;
    settings.BehindArrowSensitivity = 0.9f;
    settings.controlMode = SLIDER;
    settings.isShowFriendNewBtn = false;
    settings.soundMute = true;
    settings.SavePrefs();
    EXPECT_EQ(m_Store.GetFloat("MusicVolume", 0), 0.3f);
    // Not set by the test: the save also writes the start values, here 1.0.
    EXPECT_EQ(m_Store.GetFloat("behindWheelSensitivityMin", 0), 1.0f);
    EXPECT_EQ(m_Store.GetInt("ControlMode", 0), SLIDER);
    // The fallback passed to each read is the opposite of the expected value, so a key that was
    // never written would fail the check.
    EXPECT_EQ(m_Store.GetInt("FriendNew", 1), 0);
    EXPECT_EQ(m_Store.GetInt("SoundMute", 0), 1);
    EXPECT_EQ(m_Store.GetInt("MPH", 0), 1);

    // Drops the component but keeps the store, so the next start has nothing but the saved values
    // to go by.
    m_Scene.reset();
    GameSettings::ClearInstance();
    GameSettings& reloaded = Start();
    EXPECT_EQ(reloaded.user_settings_MusicVolume, 0.3f);
    EXPECT_EQ(reloaded.BehindArrowSensitivity, 0.9f);
    // The save wrote SLIDER as it was. The change to ARROW happens on loading, so the option does
    // not survive a restart unchanged.
    EXPECT_EQ(reloaded.controlMode, ARROW);
    EXPECT_TRUE(reloaded.soundMute);
}

TEST_F(GameSettingsTest, ThePortraitScreenIsMeasuredLongerSideFirst) {
    GameSettings& settings = Start();
    // The fake screen is 640 wide and 1136 high. The metrics swap the two, so the aspect is above
    // 1 even for a portrait screen.
    EXPECT_EQ(settings.screenWidth(), 1136);
    EXPECT_EQ(settings.screenHeight(), 640);
    EXPECT_EQ(settings.screenAspect(), 1136.0f / 640.0f);
    EXPECT_NEAR(settings.screenAspect(), 1.775f, 1e-6f);
    // The diagonal in inches: the root of 640² + 1136² is about 1303.9 pixels, and divided by 326
    // per inch that gives 3.9996.
    EXPECT_NEAR(settings.screenPhysicalSize(), 4.0f, 0.01f);
    EXPECT_EQ(m_Screen.sleepTimeout, -1);
}

TEST_F(GameSettingsTest, AScreenOfUnknownDensityIsThreeAndAHalfInches) {
    // A density of 0 cannot be divided by, so a fixed size takes the place of the computed
    // diagonal. It is set before the start, as the component may measure the screen then.
    m_Screen.dpi = 0.0f;
    EXPECT_EQ(Start().screenPhysicalSize(), 3.5f);
}

TEST_F(GameSettingsTest, ASecondComponentGoesAndTheFirstKeepsItsOptions) {
    GameSettings& first = Start();
    first.user_settings_SoundVolume = 0.4f;
    // Changed after the first component has loaded. Had the second one replaced the first or
    // loaded its options again, the volume would read 0.9 and not 0.4.
    m_Store.SetFloat("SoundVolume", 0.9f);
    Start("Later");
    EXPECT_EQ(GameSettings::GetInstance(), &first);
    // The later component takes its whole game object with it, so no empty "Later" object stays in
    // the scene.
    EXPECT_FALSE(OrvexEngine::GameObject::Find("Later"));
    EXPECT_EQ(first.user_settings_SoundVolume, 0.4f);
}

} // namespace
} // namespace Game
