// Assets/startup/GameSettings.cpp
#include "Assets/startup/GameSettings.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/ui/Localization.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "OrvexEngine/Api/Screen.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cmath>
#include <utility>

namespace Game {
namespace {

using OrvexEngine::PlayerPrefs;

// The value SetScreenAspect hands to the screen's sleep timeout, the engine's code for a display
// that does not dim or lock by itself.
constexpr int32_t kNeverSleep = -1;
constexpr float kUnknownScreenInches = 3.5f;
// English's index in the language table.
constexpr int32_t kEnglishIndex = 1;

// Stored flags are integers: most count any non-zero, the two "new" marks only 1.
bool ReadFlag(const char* key, int32_t absent) {
    // The fallback passes through the same test as a stored value, so an absent key reads as true
    // for 1 and false for 0. A stored 2 also reads as true.
    return PlayerPrefs::GetInt(key, absent) != 0;
}

// A key that was never stored reads as 1, so the mark shows until a 0 is written. Unlike ReadFlag,
// a stored 2 gives false here.
bool ReadMark(const char* key) {
    return PlayerPrefs::GetInt(key, 1) == 1;
}

// Storing exactly 1 or 0 lets both readers above get the same bool back, whichever of them the key
// is read with.
void WriteFlag(const char* key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

// Miles per hour is the first-run unit only in English.
int32_t DefaultMPH() {
    // A new instance's index is 0, so none recorded reads as it would.
    const Localization* texts = Localization::GetInstance();
    // This fallback is worked out on every load but counts only while "MPH" is not stored. Once
    // SavePrefs has written the unit, a later change of language no longer alters it.
    return texts != nullptr && texts->languageIndex == kEnglishIndex ? 1 : 0;
}

} // namespace

// Registered below as the script class's constructor. The three enable switches hold these values
// only until LoadPrefs replaces them, and its fallback of 1 agrees with them.
void GameSettings::Construct() {
    keyboardControl = true;
    sliderControllerSensitivity = 0.2f;
    sliderControllerSensitivityEdge10 = 0.1f;
    enableEngineSound = true;
    enableParticle = true;
    enableShadow = true;
}

// Only the component that claims the instance measures the screen. The metrics are therefore ready
// from Awake on, while the stored options are not read until Start.
void GameSettings::Awake() {
    if (ClaimInstance())
        SetScreenAspect();
}

// A second component that did not become the instance skips the load, so the preferences are read
// into the shared one alone.
void GameSettings::Start() {
    if (GetInstance() == this)
        OnStart();
}

void GameSettings::OnDestroy() {
    ReleaseInstance();
}

// Repeats the measuring for callers that use this entry by name. Awake calls SetScreenAspect
// directly and does not pass through here.
void GameSettings::OnAwake() {
    SetScreenAspect();
}

// Running this again is not neutral: LoadPrefs overwrites option changes that were not saved, and
// run-time flags such as isPaused, isHDController and slowHardware fall back to false.
void GameSettings::OnStart() {
    LoadPrefs();
    // From here on the values are fixed and not read from the preferences. LoadPrefs sets none of
    // these fields, so neither step undoes the other.
    behindWheelSensitivityMin = 1.0f;
    behindWheelSensitivityMax = 8.0f;
    user_settings_AudioOn = true;
    user_settings_ControlBreak = true;
    slowHardware = false;
    isHDController = false;
    isPaused = false;
    isOpenLoginGuide = true;
    realHeadlights = true;
    headlightShadowQuality = 1;
    globalHeadlightRange = 12.0f;
    globalHeadlightWidth = 63.0f;
    globalHeadlightIntensity = 2.0f;
    globalHeadlightNonPlayerRange = 0.75f;
    topWheelSensitivityMin = 1.0f;
    topWheelSensitivityMax = 9.0f;
    topArrowSensitivityMin = 1.5f;
    topArrowSensitivityMax = 5.5f;
    topSliderSensitivityMin = 3.0f;
    topSlidersensitivityMax = 7.0f;
    behindArrowsensitivityMin = 0.5f;
    behindArrowsensitivityMax = 4.5f;
}

void GameSettings::SetScreenAspect() {
    m_screenWidth = OrvexEngine::Screen::width();
    m_screenHeight = OrvexEngine::Screen::height();
    // A device held upright may report 1080 x 1920; after the swap the fields hold 1920 and 1080,
    // so for real screen sizes the aspect is never below 1.
    if (m_screenWidth < m_screenHeight)
        std::swap(m_screenWidth, m_screenHeight);
    // Both casts matter: as integers 1920 / 1080 would give 1 in place of about 1.78.
    m_screenAspect = float(m_screenWidth) / float(m_screenHeight);
    const float dpi = OrvexEngine::Screen::dpi();
    const float width = float(m_screenWidth);
    const float height = float(m_screenHeight);
    // The diagonal in pixels divided by the density gives inches: 1920 x 1080 at 400 dpi is about
    // 2203 / 400, or 5.5. Testing the density first keeps a reported 0 out of the division.
    m_screenPhysicalSize =
        dpi <= 0.0f ? kUnknownScreenInches : std::sqrt(width * width + height * height) / dpi;
    // Every call also sets this, so measuring the screen has a lasting effect on the device's
    // display.
    OrvexEngine::Screen::sleepTimeout(kNeverSleep);
}

// The second argument of each read is the first-run value. Nothing is written back here, so an
// absent key stays absent until SavePrefs runs.
void GameSettings::LoadPrefs() {
    isShowFriendNewBtn = ReadMark("FriendNew");
    isShowTrackDownloadNewBtn = ReadMark("TrackDownload");
    isAutoConnectFB = ReadFlag("FacebookAutoLogin", 0);
    user_settings_SoundVolume = PlayerPrefs::GetFloat("SoundVolume", 1.0f);
    user_settings_MusicVolume = PlayerPrefs::GetFloat("MusicVolume", 1.0f);
    TopWheelSensitivity = PlayerPrefs::GetFloat("TopWheelSensitivity", 0.5f);
    TopSliderSensitivity = PlayerPrefs::GetFloat("TopSliderSensitivity", 0.5f);
    TopArrowSensitivity = PlayerPrefs::GetFloat("TopArrowSensitivity", 0.5f);
    BehindWheelSensitivity = PlayerPrefs::GetFloat("BehindWheelSensitivity", 0.5f);
    BehindArrowSensitivity = PlayerPrefs::GetFloat("BehindArrowSensitivity", 0.5f);
    // The stored number is taken as it is, with no check against the ViewMode values.
    viewMode = PlayerPrefs::GetInt("ViewMode", TOP_VIEW);
    // The slider control is retired: a stored one steers with the arrows.
    controlMode = PlayerPrefs::GetInt("ControlMode", WHEEL);
    // Only the field changes: a stored 2 becomes 1 in memory, and the preferences keep the 2 until
    // the next SavePrefs writes "ControlMode".
    if (controlMode == SLIDER)
        controlMode = ARROW;
    flip = ReadFlag("Flip", 0);
    MPH = ReadFlag("MPH", DefaultMPH());
    bgmMute = ReadFlag("BgmMute", 0);
    soundMute = ReadFlag("SoundMute", 0);
    enableEngineSound = ReadFlag("enableEngineSound", 1);
    enableParticle = ReadFlag("enableParticle", 1);
    enableShadow = ReadFlag("enableShadow", 1);
}

// Call it only after LoadPrefs has run; earlier, the fields' initial values would replace the
// player's stored ones. The keys must match those in LoadPrefs letter for letter, and a new option
// needs an entry in both.
void GameSettings::SavePrefs() {
    // The pairs copy the fields as they stand at this moment. Floats and flags have separate
    // tables because the store has a setter for each type.
    const std::pair<const char*, float> floats[] = {{"SoundVolume", user_settings_SoundVolume},
                                                    {"MusicVolume", user_settings_MusicVolume},
                                                    {"TopWheelSensitivity", TopWheelSensitivity},
                                                    {"TopSliderSensitivity", TopSliderSensitivity},
                                                    {"TopArrowSensitivity", TopArrowSensitivity},
                                                    {"BehindWheelSensitivity", BehindWheelSensitivity},
                                                    {"BehindArrowSensitivity", BehindArrowSensitivity},
                                                    {"behindWheelSensitivityMax", behindWheelSensitivityMax},
                                                    {"behindWheelSensitivityMin", behindWheelSensitivityMin}};
    for (const auto& [key, value] : floats)
        PlayerPrefs::SetFloat(key, value);
    PlayerPrefs::SetInt("ViewMode", viewMode);
    PlayerPrefs::SetInt("ControlMode", controlMode);
    // The two "new" marks can share this table with the ordinary flags, since WriteFlag's 1 and 0
    // are the values ReadMark tells apart.
    const std::pair<const char*, bool> flags[] = {{"Flip", flip},
                                                  {"MPH", MPH},
                                                  {"BgmMute", bgmMute},
                                                  {"SoundMute", soundMute},
                                                  {"enableEngineSound", enableEngineSound},
                                                  {"enableParticle", enableParticle},
                                                  {"enableShadow", enableShadow},
                                                  {"FacebookAutoLogin", isAutoConnectFB},
                                                  {"FriendNew", isShowFriendNewBtn},
                                                  {"TrackDownload", isShowTrackDownloadNewBtn}};
    for (const auto& [key, value] : flags)
        WriteFlag(key, value);
}

// The field entries follow the header's order of declaration. Those registered as serialized, from
// pickupPrefabs to motionBlurShader, are the asset references, which no method in this file
// assigns.
ORVEX_SCRIPT_CLASS(GameSettings) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "GameSettings")
        .Constructor<&Self::Construct>()
        ORVEX_FIELD(flip)
        ORVEX_FIELD(MPH)
        ORVEX_FIELD(bgmMute)
        ORVEX_FIELD(soundMute)
        ORVEX_FIELD(keyboardControl)
        ORVEX_FIELD(testBedLaunched)
        ORVEX_FIELD(isDroid)
        ORVEX_FIELD(user_settings_SoundVolume)
        ORVEX_FIELD(user_settings_MusicVolume)
        ORVEX_FIELD(TopWheelSensitivity)
        ORVEX_FIELD(TopSliderSensitivity)
        ORVEX_FIELD(TopArrowSensitivity)
        ORVEX_FIELD(BehindWheelSensitivity)
        ORVEX_FIELD(BehindArrowSensitivity)
        ORVEX_FIELD(behindWheelSensitivityMin)
        ORVEX_FIELD(behindWheelSensitivityMax)
        ORVEX_FIELD(user_settings_AudioOn)
        ORVEX_FIELD(user_settings_ControlBreak)
        ORVEX_FIELD(viewMode)
        ORVEX_FIELD(controlMode)
        ORVEX_FIELD(slowHardware)
        ORVEX_FIELD(isHDController)
        ORVEX_FIELD(isPaused)
        ORVEX_FIELD(isOpenLoginGuide)
        ORVEX_FIELD(realHeadlights)
        ORVEX_FIELD(headlightShadowQuality)
        ORVEX_FIELD(globalHeadlightRange)
        ORVEX_FIELD(globalHeadlightWidth)
        ORVEX_FIELD(globalHeadlightIntensity)
        ORVEX_FIELD(globalHeadlightNonPlayerRange)
        ORVEX_FIELD(isAutoConnectFB)
        ORVEX_FIELD(topWheelSensitivityMin)
        ORVEX_FIELD(topWheelSensitivityMax)
        ORVEX_FIELD(topArrowSensitivityMin)
        ORVEX_FIELD(topArrowSensitivityMax)
        ORVEX_FIELD(topSliderSensitivityMin)
        ORVEX_FIELD(topSlidersensitivityMax)
        ORVEX_FIELD(behindArrowsensitivityMin)
        ORVEX_FIELD(behindArrowsensitivityMax)
        ORVEX_FIELD(isShowFriendNewBtn)
        ORVEX_FIELD(isShowTrackDownloadNewBtn)
        ORVEX_FIELD(sliderControllerSensitivity)
        ORVEX_FIELD(sliderControllerSensitivityEdge10)
        ORVEX_FIELD(enableEngineSound)
        ORVEX_FIELD(enableParticle)
        ORVEX_FIELD(enableShadow)
        ORVEX_FIELD(m_screenWidth)
        ORVEX_FIELD(m_screenHeight)
        ORVEX_FIELD(m_screenAspect)
        ORVEX_FIELD(m_screenPhysicalSize)
        ORVEX_SERIALIZED_FIELD(pickupPrefabs)
        ORVEX_SERIALIZED_FIELD(pickupSounds)
        ORVEX_SERIALIZED_FIELD(carPhysic)
        ORVEX_SERIALIZED_FIELD(defaultFont)
        ORVEX_SERIALIZED_FIELD(carCollisionParticleHandler)
        ORVEX_SERIALIZED_FIELD(carShader)
        ORVEX_SERIALIZED_FIELD(ghostCarShader)
        ORVEX_SERIALIZED_FIELD(dustEmitters)
        ORVEX_SERIALIZED_FIELD(skidMarkEmitter)
        ORVEX_SERIALIZED_FIELD(nitroBurstEmitter)
        ORVEX_SERIALIZED_FIELD(rainAsphaltDustEmitter)
        ORVEX_SERIALIZED_FIELD(rainSand)
        ORVEX_SERIALIZED_FIELD(rainSand905)
        ORVEX_SERIALIZED_FIELD(rainSand906)
        ORVEX_SERIALIZED_FIELD(prefTrailRenderer)
        ORVEX_SERIALIZED_FIELD(engineSounds)
        ORVEX_SERIALIZED_FIELD(skidSounds)
        ORVEX_SERIALIZED_FIELD(motionBlurShader)
        .Method<&Self::GetInstance>("get_instance", kStaticScriptProperty)
        .Method<&Self::screenWidth>("get_screenWidth", kScriptProperty)
        .Method<&Self::screenHeight>("get_screenHeight", kScriptProperty)
        .Method<&Self::screenAspect>("get_screenAspect", kScriptProperty)
        .Method<&Self::screenPhysicalSize>("get_screenPhysicalSize", kScriptProperty)
        ORVEX_METHOD(OnAwake)
        ORVEX_METHOD(OnStart)
        ORVEX_METHOD(Initialise)
        ORVEX_METHOD(GetSoundPlayVol)
        ORVEX_METHOD(GetMusicPlayVol)
        ORVEX_METHOD(SetScreenAspect)
        ORVEX_METHOD(LoadPrefs)
        ORVEX_METHOD(SavePrefs);
}

} // namespace Game
