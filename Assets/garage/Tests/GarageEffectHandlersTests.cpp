// Assets/garage/Tests/GarageEffectHandlersTests.cpp
// The car-making and limit-break effects' handlers as their clips call them, on a real animator
// whose "isPlay" moves it between two states and the effect sounds on the sound kit's loopback mix:
// the stop's order (animator, then the five sounds, then the listeners) and the particles' replay.
#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage/MakeCarAnimationHandler.h"
#include "Assets/garage/OverLimitAnimationHandler.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/LoopbackAudio.h"
#include "Assets/kit/Tests/TwoStateController.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/SoundEffectLoader.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISound.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_effect_handlers_tests {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Registers the scripts the scene needs and returns the garage assembly's name. It is called in
// the initializer of m_Scene, so registration is done before the scene is constructed.
const char* RegisteredGarage() {
    // Once a process: a second start-up image would stand beside the first, and the next scene's
    // components of its classes would go unfound by their type.
    if (Orvex::ManagedRuntime::GetDomain()->OpenAssembly(kStartupAssemblyName) == nullptr)
        RegisterStartupScripts();
    RegisterGarageScreenScripts();
    return kGarageScreensAssemblyName;
}

// The constructor body runs once the resource manager, scene, audio and controller members exist.
// It sets up the settings, then the clips, then the bundle manager and the effect loader, so that
// a test can play an effect sound at once.
class GarageEffectHandlersTest : public testing::Test {
protected:
    GarageEffectHandlersTest() {
        // The engine finds the resource manager through this context slot, so the fixture's own is
        // installed before any clip is added or loaded.
        Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, &m_Resources);
        m_Settings = reinterpret_cast<GameSettings*>(
            m_Scene.AddObject("Setting", {"GameSettings"}, "", kStartupAssemblyName));
        m_Scene.RunFrames(2);
        // Written after the first frames have run, so nothing the component does while starting
        // can overwrite the values.
        m_Settings->soundMute = false;
        m_Settings->user_settings_SoundVolume = 1.0f;
        // The effect folder's clips by number, the effect's five among them.
        for (const char* number : {"65", "46", "47", "41", "30"}) {
            const OrvexEngine::Object clip = m_Audio.Tone(number);
            // The clip named 65 is registered as "soundeffect/65". These numbers are the values of
            // EffectName: CAR_MAKE, for one, is 41.
            m_Resources.AddResource(Orvex::EngineString("soundeffect/") + number,
                                    Orvex::PPtr<Orvex::Object>(clip.GetInstanceID()));
        }
        m_Scene.AddObject("Bundles", {"AssetBundleManager"}, "", kStartupAssemblyName);
        auto* loader = reinterpret_cast<VuxSoundEffect::SoundEffectLoader*>(
            m_Scene.AddObject("Effects", {"SoundEffectLoader"}, "VuxSoundEffect", kStartupAssemblyName));
        // The completion handler is called directly instead of waiting for a load to report it,
        // and only after the clips are registered.
        loader->OnAssetComplete();
        m_Scene.RunFrames(2);
    }
    ~GarageEffectHandlersTest() override {
        // The body of the destructor runs before the members are destroyed, so the slot never
        // points to a dead manager. The settings instance is cleared so that the next test does
        // not meet this scene's.
        Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, nullptr);
        GameSettings::ClearInstance();
    }

    // Describes the source on the interface sound's object as text, such as "41 1.00 1.00 loop
    // stopped", or gives "none" when there is no such object.
    static std::string InterfaceSound() {
        const OrvexEngine::GameObject holder = OrvexEngine::GameObject::Find(UISound::kSourceObjectName);
        return holder ? LoopbackAudio::Describe(holder.GetComponent<OrvexEngine::AudioSource>()) : "none";
    }
    // Steps the animator by 0.1 seconds before reading its state, because a changed "isPlay" moves
    // it only on an update. The call therefore advances the animation as well as reading it.
    static bool Playing(const OrvexEngine::Animator& animator, const char* state) {
        animator.Update(0.1f);
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // The class name in the string must match the type of the cast. The handler's animator or
    // particle system is left for the test to set.
    MakeCarAnimationHandler& MakeCar() {
        return *reinterpret_cast<MakeCarAnimationHandler*>(m_Scene.AddObject("MakeCar", {"MakeCarAnimationHandler"}));
    }

    // Declared first and so destroyed last, after the scene and the audio that use its clips.
    Orvex::ResourceManager m_Resources{Orvex::kMemManager, Orvex::kCreateObjectDefault};
    KitScene m_Scene{RegisteredGarage(), "", {kStartupAssemblyName, kUIAssemblyName}};
    LoopbackAudio m_Audio;
    KitTests::TwoStateController m_Controller{"Play", {}, "isPlay"};
    GameSettings* m_Settings = nullptr;
};

// The first listener records the animator and the sound at the moment it is called. Finding "idle"
// and "stopped" there proves that both steps came before the listeners, and the order of the
// entries proves the listeners' turn.
TEST_F(GarageEffectHandlersTest, TheStopClearsIsPlayThenStopsEveryEffectSoundThenTellsTheListenersInTurn) {
    MakeCarAnimationHandler& handler = MakeCar();
    handler.thisAnimator = m_Controller.NewAnimator();
    handler.thisAnimator.SetBool("isPlay", true);
    ASSERT_TRUE(Playing(handler.thisAnimator, "Play"));
    std::vector<std::string> heard;
    handler.add_stopAnimation(MakeDelegate<MakeCarAnimationHandler::StopAnimation>([&] {
        heard.push_back(std::string("first: ") + (Playing(handler.thisAnimator, "Idle") ? "idle" : "playing") + ", " +
                        InterfaceSound());
    }));
    handler.add_stopAnimation(MakeDelegate<MakeCarAnimationHandler::StopAnimation>([&] { heard.push_back("second"); }));
    // Each of the five, the one sounding when the stop comes.
    for (const EffectName sound : {EffectName::LIGHT_CONDENSE, EffectName::CAR_BUY_OPEN, EffectName::CAR_BUY_CLOSE,
                                   EffectName::CAR_MAKE, EffectName::LIMIT_BREAK_FINISH}) {
        // The listeners stay subscribed through all five rounds, so without clearing, the second
        // round would compare four entries with two.
        heard.clear();
        UISoundEffectPlayer::PlayLoopClip(sound);
        // The loop must really be sounding, or "stopped" after the call would prove nothing.
        ASSERT_NE(InterfaceSound().find("loop playing"), std::string::npos) << static_cast<int32_t>(sound);
        // The stop of the round before left "isPlay" cleared, so it is set again for each sound.
        handler.thisAnimator.SetBool("isPlay", true);
        handler.OnStopAnimation();
        const std::string number = std::to_string(static_cast<int32_t>(sound));
        EXPECT_EQ(heard, (std::vector<std::string>{"first: idle, " + number + " 1.00 1.00 loop stopped", "second"}));
    }
}

// Both handlers are first called with no delegate added, which must not fail. The sound still
// reads as stopped after the card change and the stop.
TEST_F(GarageEffectHandlersTest, WithoutListenersTheStopStillEndsTheEffectAndTheCardChangeIsSilent) {
    MakeCarAnimationHandler& handler = MakeCar();
    handler.thisAnimator = m_Controller.NewAnimator();
    handler.thisAnimator.SetBool("isPlay", true);
    UISoundEffectPlayer::PlayLoopClip(EffectName::CAR_MAKE);
    handler.ChangeCard();
    handler.OnStopAnimation();
    EXPECT_TRUE(Playing(handler.thisAnimator, "Idle"));
    EXPECT_EQ(InterfaceSound(), "41 1.00 1.00 loop stopped");
    int changes = 0;
    handler.add_changeAnimationCard(
        MakeDelegate<MakeCarAnimationHandler::ChangeAnimationCard>([&] { ++changes; }));
    handler.ChangeCard();
    // One and not two: the card change made before the listener was added is not delivered to it
    // later.
    EXPECT_EQ(changes, 1);
}

// The reset hides the particles' object, and playing has to show it again as well as start the
// system.
TEST_F(GarageEffectHandlersTest, TheParticlesPlayAgainAfterTheirReset) {
    MakeCarAnimationHandler& handler = MakeCar();
    const OrvexEngine::GameObject holder("Particles");
    handler.particle = holder.AddComponent<OrvexEngine::ParticleSystem>();
    handler.InitParticle();
    EXPECT_FALSE(holder.activeSelf());
    handler.ParticlePlay();
    EXPECT_TRUE(holder.activeSelf());
    // An active object does not prove that particles run, so the native system behind the script
    // wrapper is asked directly.
    const auto* native = static_cast<Orvex::ParticleSystem*>(handler.particle.GetLayout()->m_OrvexRuntimeReferenceData.cachedPtr);
    EXPECT_TRUE(native->IsPlaying());
}

TEST_F(GarageEffectHandlersTest, TheLimitBreaksStopLeavesItsAnimatorIdle) {
    auto& handler = *reinterpret_cast<OverLimitAnimationHandler*>(m_Scene.AddObject("OverLimit", {"OverLimitAnimationHandler"}));
    handler.thisAnimation = m_Controller.NewAnimator();
    handler.thisAnimation.SetBool("isPlay", true);
    // The animator must have reached "Play" first; otherwise "Idle" at the end could simply be its
    // starting state.
    ASSERT_TRUE(Playing(handler.thisAnimation, "Play"));
    handler.StopAnimation();
    EXPECT_TRUE(Playing(handler.thisAnimation, "Idle"));
}

} // namespace garage_effect_handlers_tests
} // namespace Game
