// Assets/startup/GameSettings.h
#pragma once
// The player's options as one persistent component: volumes and mutes, control and camera modes,
// steering sensitivities, speed unit, graphics switches and interface marks, kept in the player
// preferences; beside them the controls' and headlights' tuning values and the screen metrics.
// Not the game's settings file, which is Common::GameSettings.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/PersistentSingleton.h"
#include "OrvexEngine/Api/Font.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/PhysicMaterial.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/Shader.h"

#include <cstdint>

namespace OrvexEngine {
class Object;
} // namespace OrvexEngine

namespace Game {

enum ViewMode : int32_t { TOP_VIEW = 0, BEHIND_VIEW = 1 };
enum ControlMode : int32_t { WHEEL = 0, ARROW = 1, SLIDER = 2 };

struct GameSettings : PersistentSingleton<GameSettings> {
    bool flip;
    bool MPH;
    bool bgmMute;
    bool soundMute;
    bool keyboardControl;
    bool testBedLaunched;
    bool isDroid;
    float user_settings_SoundVolume;
    float user_settings_MusicVolume;
    float TopWheelSensitivity;
    float TopSliderSensitivity;
    float TopArrowSensitivity;
    float BehindWheelSensitivity;
    float BehindArrowSensitivity;
    float behindWheelSensitivityMin;
    float behindWheelSensitivityMax;
    bool user_settings_AudioOn;
    bool user_settings_ControlBreak;
    int32_t viewMode;
    int32_t controlMode;
    bool slowHardware;
    bool isHDController;
    bool isPaused;
    bool isOpenLoginGuide;
    bool realHeadlights;
    int32_t headlightShadowQuality;
    float globalHeadlightRange;
    float globalHeadlightWidth;
    float globalHeadlightIntensity;
    float globalHeadlightNonPlayerRange;
    bool isAutoConnectFB;
    float topWheelSensitivityMin;
    float topWheelSensitivityMax;
    float topArrowSensitivityMin;
    float topArrowSensitivityMax;
    float topSliderSensitivityMin;
    float topSlidersensitivityMax;
    float behindArrowsensitivityMin;
    float behindArrowsensitivityMax;
    bool isShowFriendNewBtn;
    bool isShowTrackDownloadNewBtn;
    float sliderControllerSensitivity;
    float sliderControllerSensitivityEdge10;
    bool enableEngineSound;
    bool enableParticle;
    bool enableShadow;
    int32_t m_screenWidth;
    int32_t m_screenHeight;
    float m_screenAspect;
    float m_screenPhysicalSize;
    // The race's pickups: the prefabs (the first is the one placed on the track) and their sounds
    // by pickup type, clips held as objects until the scripts' audio types them.
    ArrayOf<OrvexEngine::GameObject>* pickupPrefabs;
    ArrayOf<OrvexEngine::Object>* pickupSounds;
    // The race cars' collider material, which every car's generator gives its collider.
    OrvexEngine::PhysicMaterial carPhysic;
    // The font of the texts that show a place warning and of the name tags.
    OrvexEngine::Font defaultFont;
    // The one set of impact emitters all race cars fire, the race car's own component.
    OrvexEngine::Component carCollisionParticleHandler;
    // The race cars' shaders: the atlas's and the ghost's.
    OrvexEngine::Shader carShader;
    OrvexEngine::Shader ghostCarShader;
    // The race cars' shared emitters: dust by terrain type (7), skid marks and the nitro burst, each
    // moved to the emitting car first; the wet-road spray and the wet-sand sprays (the tracks 905
    // and 906 have their own) are prefabs every car takes a copy of.
    ArrayOf<OrvexEngine::Component>* dustEmitters;
    OrvexEngine::Component skidMarkEmitter;
    OrvexEngine::Component nitroBurstEmitter;
    OrvexEngine::Component rainAsphaltDustEmitter;
    OrvexEngine::GameObject rainSand;
    OrvexEngine::GameObject rainSand905;
    OrvexEngine::GameObject rainSand906;
    // The trail every car's rear wheels leave on an electronic track.
    OrvexEngine::GameObject prefTrailRenderer;
    // The cars' clips, held as objects until the scripts' audio types them: the engines by the car
    // data's engine sound, the skids by terrain type (7).
    ArrayOf<OrvexEngine::Object>* engineSounds;
    ArrayOf<OrvexEngine::Object>* skidSounds;
    // The shader of the local car's motion blur on the race camera.
    OrvexEngine::Shader motionBlurShader;

    static GameSettings* GetInstance() { return PersistentSingleton::GetInstance(); }

    // The construction values.
    void Construct();
    void Awake();
    void Start();
    void OnDestroy();
    void OnAwake();
    void OnStart();
    // The start-up calls it; there is nothing to prepare.
    void Initialise() {}

    // The play volumes: 0 while muted.
    float GetSoundPlayVol() { return soundMute ? 0.0f : user_settings_SoundVolume; }
    float GetMusicPlayVol() { return bgmMute ? 0.0f : user_settings_MusicVolume; }

    int32_t screenWidth() { return m_screenWidth; }
    int32_t screenHeight() { return m_screenHeight; }
    float screenAspect() { return m_screenAspect; }
    float screenPhysicalSize() { return m_screenPhysicalSize; }

    // The longer side is the width; a screen of unknown density counts as 3.5 inches.
    void SetScreenAspect();
    void LoadPrefs();
    // Writes every option; the store's own save is left to the engine.
    void SavePrefs();
};

} // namespace Game
