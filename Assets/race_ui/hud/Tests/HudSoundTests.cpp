// The option panel's volumes and mutes reach the sounds: the effect volume every active interface
// sound player and effect audio handler, the music volume the main camera's audio handler; the
// pause gives the interface players the played volume again.
#include "Assets/kit/Tests/LoopbackAudio.h"
#include "Assets/race_ui/hud/Tests/HudTestScene.h"
#include "Assets/startup/AudioHandler.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/UIPlaySound.h"
#include "Assets/ui/UIToggle.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/Transform.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// The handler of effects or of music on an object of its own, with its source.
AudioHandler& HandlerOn(OrvexEngine::GameObject object, bool music) {
    AudioHandler& handler = *object.AddComponent<AudioHandler>();
    handler.isMusic = music;
    handler.audioSource = object.AddComponent<OrvexEngine::AudioSource>();
    return handler;
}

TEST(HudSound, TheOptionsVolumesAndMutesReachThePlayersHandlersAndTheCamerasMusic) {
    HudTestScene scene;
    LoopbackAudio audio;
    GameUIHandler& hud = scene.Display();
    GameSettings& settings = scene.Settings();
    settings.soundMute = settings.bgmMute = false;
    settings.user_settings_SoundVolume = settings.user_settings_MusicVolume = 1.0f;
    OrvexEngine::GameObject camera = scene.Add("Main Camera");
    camera.tag("MainCamera");
    const OrvexEngine::AudioSource music = HandlerOn(camera, true).audioSource;
    const OrvexEngine::AudioSource effects = HandlerOn(scene.Add("Crash"), false).audioSource;
    auto* button = scene.Add("Button").AddComponent<VuxSoundEffect::UISoundEffectPlayer>();
    ASSERT_NE(button->snd, nullptr);

    // The handlers scale what they are given by 0.4.
    hud.soundSlider->set_value(0.25f);
    hud.OnSoundVolumeChange();
    EXPECT_FLOAT_EQ(button->snd->volume, 0.25f);
    EXPECT_FLOAT_EQ(effects.volume(), 0.1f);
    EXPECT_FLOAT_EQ(music.volume(), 1.0f) << "the music keeps its own";
    hud.soundSlider->set_value(0.0f);
    hud.OnSoundVolumeChange();
    EXPECT_EQ(button->snd->volume, 0.0f);
    EXPECT_EQ(effects.volume(), 0.0f);

    hud.bgmSlider->set_value(0.5f);
    hud.OnBGMVolumeChange();
    EXPECT_FLOAT_EQ(music.volume(), 0.2f);
    hud.trToggleBgmMute.gameObject().GetComponent<UIToggle>()->set_value(true);
    hud.OnBGMMute();
    EXPECT_EQ(music.volume(), 0.0f);

    settings.soundMute = false;
    settings.user_settings_SoundVolume = 0.75f;
    hud.PauseUI();
    EXPECT_FLOAT_EQ(button->snd->volume, 0.75f);
}

} // namespace
} // namespace Game
