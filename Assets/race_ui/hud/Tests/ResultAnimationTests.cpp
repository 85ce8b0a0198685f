// The result screens' animations on real animators: each handler's Play and Stop move its
// controller between rest and play through the bool "isPlay", the level-up effect's late start
// waits its second, the header's stop runs its subscribers every time and its shake only once,
// and the particles the timelines call for play.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Tests/TwoStateController.h"
#include "Assets/kit/Waits.h"
#include "Assets/race_ui/hud/Tests/HudTestScene.h"
#include "Assets/race_ui/results/LevelupAnimationHandler.h"
#include "Assets/race_ui/results/RaceResultAnimationHandler.h"
#include "Assets/race_ui/results/RankChangeAnimationHandler.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

// The state the animator is in once it has moved on a frame.
bool Playing(const OrvexEngine::Animator& animator) {
    animator.Update(0.02f);
    return animator.GetCurrentAnimatorStateInfo(0).IsName("Playing");
}

class ResultAnimationTest : public testing::Test {
protected:
    // The handler on an object of its own whose animator plays the controller.
    template <typename Handler>
    Handler& Add(const char* name) {
        const OrvexEngine::GameObject object = m_Scene.Add(name);
        const OrvexEngine::Animator animator = object.AddComponent<OrvexEngine::Animator>();
        m_Controller.Bind(animator);
        Handler& handler = *object.AddComponent<Handler>();
        handler.thisAnimator = animator;
        return handler;
    }
    // A system of its own, stopped and cleared: a new one plays on waking.
    OrvexEngine::ParticleSystem Particles(const char* name) {
        const auto system = m_Scene.Add(name).AddComponent<OrvexEngine::ParticleSystem>();
        system.Stop();
        system.Clear();
        return system;
    }
    static bool IsPlaying(const OrvexEngine::ParticleSystem& system) {
        return Orvex::PPtr<Orvex::ParticleSystem>::Resolve(system.GetInstanceID())->IsPlaying();
    }

    // Made before the scene, so it outlives the scene's animators.
    KitTests::TwoStateController m_Controller{"Playing", {}, "isPlay"};
    HudTestScene m_Scene;
};

template <typename Handler>
void ExpectPlayAndStop(Handler& handler) {
    const OrvexEngine::Animator animator = handler.thisAnimator;
    EXPECT_FALSE(Playing(animator)) << "at rest until played";
    handler.Play();
    EXPECT_TRUE(Playing(animator));
    EXPECT_TRUE(Playing(animator)) << "plays on while isPlay holds";
    handler.Stop();
    EXPECT_FALSE(Playing(animator));
}

TEST_F(ResultAnimationTest, PlayAndStopMoveEachHandlersAnimatorThroughIsPlay) {
    ExpectPlayAndStop(Add<RankChangeAnimationHandler>("RankChangeEnd"));
    ExpectPlayAndStop(Add<RaceResultAnimationHandler>("Header"));
    ExpectPlayAndStop(Add<LevelupAnimationHandler>("LevelUp"));
}

TEST_F(ResultAnimationTest, TheLevelUpEffectsLateStartWaitsASecond) {
    LevelupAnimationHandler& effect = Add<LevelupAnimationHandler>("LevelUp");
    Game::StartCoroutine<&LevelupAnimationHandler::Play2>(effect);
    m_Scene.Scene().RunFrames(45);
    EXPECT_FALSE(Playing(effect.thisAnimator)) << "0.9 s in";
    m_Scene.Scene().RunFrames(10);
    EXPECT_TRUE(Playing(effect.thisAnimator)) << "1.1 s in";
}

TEST_F(ResultAnimationTest, StopRunsItsSubscribersEveryTimeAndTheShakeRunsOnce) {
    RaceResultAnimationHandler& header = Add<RaceResultAnimationHandler>("Header");
    LevelupAnimationHandler& effect = Add<LevelupAnimationHandler>("LevelUp");
    std::vector<std::string> called;
    std::vector<std::string>* calls = &called;
    auto mark = [calls](const char* what) { return [calls, what] { calls->push_back(what); }; };
    using HeaderStop = RaceResultAnimationHandler::OnStopAnimation;
    using Shake = RaceResultAnimationHandler::PlayShakeAnimation;
    HeaderStop* second = MakeDelegate<HeaderStop>(mark("second"));
    header.add_onStopAnimation(MakeDelegate<HeaderStop>(mark("first")));
    header.add_onStopAnimation(second);
    effect.add_onStopAnimation(MakeDelegate<LevelupAnimationHandler::OnStopAnimation>(mark("level")));
    header.add_playShakeAnimation(MakeDelegate<Shake>(mark("shake")));

    header.Stop();
    header.Stop();
    effect.Stop();
    header.PlayShake();
    header.PlayShake();
    header.add_playShakeAnimation(MakeDelegate<Shake>(mark("later shake")));
    header.remove_onStopAnimation(second);
    header.PlayShake();
    header.Stop();
    EXPECT_EQ(called, (std::vector<std::string>{"first", "second", "first", "second", "level", "shake",
                                                "later shake", "first"}));
}

TEST_F(ResultAnimationTest, TheTimelinesParticlesPlay) {
    RaceResultAnimationHandler& header = Add<RaceResultAnimationHandler>("Header");
    header.psSuccessLeft = Particles("Left");
    header.psSuccessRight = Particles("Right");
    header.psFail = Particles("Fail");
    header.PlaySuccessParticle();
    EXPECT_TRUE(IsPlaying(header.psSuccessLeft));
    EXPECT_TRUE(IsPlaying(header.psSuccessRight));
    EXPECT_FALSE(IsPlaying(header.psFail));
    header.PlayFailParticle();
    EXPECT_TRUE(IsPlaying(header.psFail));

    LevelupAnimationHandler& effect = Add<LevelupAnimationHandler>("LevelUp");
    effect.psRed = Particles("Red");
    effect.psGreen = Particles("Green");
    effect.psBlue = Particles("Blue");
    effect.PlayParticles();
    for (const OrvexEngine::ParticleSystem& system : {effect.psRed, effect.psGreen, effect.psBlue})
        EXPECT_TRUE(IsPlaying(system));
}

} // namespace
} // namespace Game
