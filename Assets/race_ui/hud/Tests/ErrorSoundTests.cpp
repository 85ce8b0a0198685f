// Every request-error pop-up sounds the interface's error effect as it shows, at the sound volume,
// and nothing while the sound is muted.
#include "Assets/data/DataScripts.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/LoopbackAudio.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/race_ui/hud/Tests/ErrorPopupObjects.h"
#include "Assets/startup/Tests/ErrorEffectSound.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISound.h"
#include "Assets/ui_common/RequestErrorHandlerBehaviour.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Game {
namespace {

// Shows three pop-ups: one whose level is measured, one of another kind, and one while muted, so
// the source must count two one-shots.
TEST(ErrorSound, EachPopupSoundsTheErrorEffectUnlessTheSoundIsMuted) {
    Orvex::ResourceManager resources(Orvex::kMemManager, Orvex::kCreateObjectDefault);
    // The manager stays in its slot for the whole life of the scene and the audio, whose inner
    // scope closes before the slot is emptied at the end.
    Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, &resources);
    std::vector<OrvexEngine::GameObject> owned;
    {
        KitScene scene(kRaceHudDisplaysAssemblyName, "",
                       {kUIAssemblyName, kDataAssemblyName, Tovrel::Components::kNetAssemblyName, kStartupAssemblyName});
        LoopbackAudio audio;
        GameSettings* settings = &LoadErrorEffect(scene, resources, audio);
        ErrorPopupObjects popup = AddErrorPopup(owned);
        scene.RunFrames(2);
        settings->soundMute = false;
        settings->user_settings_SoundVolume = 0.5f;

        popup.handler->ShowMissMatchPopup();
        // A sine's mean level is its peak divided by the root of 2: at volume 0.5 about 0.354,
        // allowed to be off by one per cent.
        const double expected = 0.5 / std::sqrt(2.0);
        EXPECT_NEAR(audio.Level(), expected, expected * 0.01) << "the tone at the sound volume";
        popup.handler->ShowSystemErrorPopup("", false);
        settings->soundMute = true;
        popup.handler->ShowMissMatchPopup();
        const OrvexEngine::GameObject holder = OrvexEngine::GameObject::Find(UISound::kSourceObjectName);
        ASSERT_TRUE(holder);
        // The one-shot count is read from the engine's own source, so the script-side handle is
        // resolved by its instance id.
        const auto* source = Orvex::PPtr<Orvex::AudioSource>::Resolve(
            holder.GetComponent<OrvexEngine::AudioSource>().GetInstanceID());
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->GetOneShotCount(), 2u) << "one a pop-up, none while muted";
        // The settings are a singleton, dropped here so that the next test does not meet this
        // one's volume and mute.
        GameSettings::ClearInstance();
    }
    // Newest first, skipping any object that has already gone with its parent.
    for (auto object = owned.rbegin(); object != owned.rend(); ++object)
        if (*object)
            OrvexEngine::Object::DestroyImmediate(*object);
    Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, nullptr);
}

} // namespace
} // namespace Game
