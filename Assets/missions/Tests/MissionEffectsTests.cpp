// Assets/missions/Tests/MissionEffectsTests.cpp: the special missions' effect handlers as their
// clips' key frames call them, on an object of the main scene with an animator.
#include "Assets/kit/ScriptCalls.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/missions/MissionScripts.h"
#include "Assets/missions/SPMRewardGoodsAniHandler.h"
#include "Assets/missions/SPMUnCheckAnimationHandler.h"
#include "OrvexEngine/Api/Animator.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// Checks that the two effect handlers pass their key-frame calls on to subscribers. AddHandler
// puts a handler on a new scene object and gives it an animator, and the test then subscribes
// counters and sends the messages by object. The class name has to name the same type as Handler,
// because the static_cast checks nothing at run time.
template <typename Handler>
Handler& AddHandler(LobbyScene& scene, const char* className) {
    auto* handler = static_cast<Handler*>(scene.AddObject(className, {className}, kMissionsAssemblyName));
    const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(handler).gameObject();
    handler->thisAnimator = object.AddComponent<OrvexEngine::Animator>();
    return *handler;
}

TEST(SpecialMissionEffects, StopReachesEachSubscriberAtOnceEveryTime) {
    LobbyScene scene;
    auto& uncheck = AddHandler<SPMUnCheckAnimationHandler>(scene, "SPMUnCheckAnimationHandler");
    auto& goods = AddHandler<SPMRewardGoodsAniHandler>(scene, "SPMRewardGoodsAniHandler");
    int stops = 0;
    int changes = 0;
    uncheck.add_onStopAnimation(MakeDelegate<OnStopAnimation>([&stops] { ++stops; }));
    uncheck.add_onChangeSprite(MakeDelegate<OnChangeSprite>([&changes] { ++changes; }));
    // Adds ten rather than one, so the shared counter shows which handler raised a stop: had the
    // uncheck handler's stop also reached this subscriber, the first pass would give 11 instead of
    // 1.
    goods.add_onStopAnimation(MakeDelegate<OnStopAnimation>([&stops] { stops += 10; }));
    const OrvexEngine::GameObject uncheckObject = OrvexEngine::ScriptBehaviour(&uncheck).gameObject();
    for (int play = 1; play <= 2; ++play) {
        SendMessage<&SPMUnCheckAnimationHandler::Play>(uncheckObject);
        SendMessage<&SPMUnCheckAnimationHandler::ChangeSpriteSignal>(uncheckObject);
        SendMessage<&SPMUnCheckAnimationHandler::Stop>(uncheckObject);
        EXPECT_EQ(changes, play);
        EXPECT_EQ(stops, play) << "the stop is raised during the key frame's call, and subscribers stay";
    }
    SendMessage<&SPMRewardGoodsAniHandler::Stop>(OrvexEngine::ScriptBehaviour(&goods).gameObject());
    // Two uncheck stops at one each plus a single goods stop at ten.
    EXPECT_EQ(stops, 12);
}

} // namespace
} // namespace Game
