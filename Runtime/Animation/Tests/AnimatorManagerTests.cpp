// Runtime/Animation/Tests/AnimatorManagerTests.cpp
#include "Runtime/Animation/AnimatorManager.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEventInvoker.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/Runtime/Skeleton.h"
#include "Runtime/Animation/Tests/HumanTestData.h"
#include "Runtime/Animation/Tests/RecordPasses.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/Animation/Runtime/EvaluationRecords.h"
#include "Runtime/Animation/Tests/AnimatorTestScene.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

// Plays animators in small scenes and checks what comes out: state machine times, bone and root
// positions, clip events and messages to scripts. Frames run through AnimatorScene, or directly
// through Animator::Update and UpdateAnimators, whose two flags choose the first pass, the second
// or both. The first pass advances the state machines, even for a culled animator; the bones are
// written after the frame's events. The helpers read an animator's first state machine and need a
// bound animator, since its memory is null otherwise.
float MachineTime(const Animator& animator) {
    return animator.GetAvatarMemory()->m_ControllerMemory->m_StateMachineMemory.Get()[0]->m_CurrentStatePreviousTime;
}

// The tests start in state 0 and reach state 1 through the "Jump" trigger.
uint32_t MachineState(const Animator& animator) {
    return animator.GetAvatarMemory()->m_ControllerMemory->m_StateMachineMemory.Get()[0]->m_CurrentStateIndex;
}

// Animators on game objects of their own below the scene's hero.
class AnimatorManagerTest : public testing::Test {
protected:
    // Gives each animator a game object of its own, so that several can run side by side in one
    // scene.
    Animator& AddAnimator(int32_t updateMode = kUpdateNormal) {
        GameObject* gameObject = NewActiveGameObject("Walker");
        gameObject->GetTransformComponent()->SetParent(scene.Hero().GetTransformComponent());
        return scene.AddAnimator(controller, {.updateMode = updateMode}, gameObject);
    }

    // Members are destroyed in reverse order, so the controller goes while the scene still stands.
    AnimatorScene scene;
    AnimatorTestController controller;
};

TEST_F(AnimatorManagerTest, TheAnimatorSlotsOfTheLoopAreFilled) {
    // The loop reaches the animators through these four slots, two for the fixed step and two for
    // the frame.
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    EXPECT_NE(hooks.animatorFixedSecondPass, nullptr);
    EXPECT_NE(hooks.animatorSecondPass, nullptr);
    EXPECT_NE(hooks.animatorFirstPass, nullptr);
    EXPECT_NE(hooks.animatorFixedFirstPass, nullptr);
}

TEST(AnimatorManager, PassesRunWhileTimePassesOrWhileAPausedGameStillRuns) {
    AnimatorScene scene;
    EXPECT_TRUE(AnimatorManager::ShouldUpdate());
    // Without a time manager there is no time to advance by, so the passes must not run. It is put
    // back at once, because the rest of the test goes on using it.
    SetManagerInContext(kTimeManagerSlot, nullptr);
    EXPECT_FALSE(AnimatorManager::ShouldUpdate());
    SetManagerInContext(kTimeManagerSlot, &scene.Time());
    scene.Time().SetTimeScale(0.0f);
    // The new scale shows in the delta time only after an update. The delta is then 0 and the
    // passes still run, which unscaled animators depend on.
    scene.Time().Update();
    EXPECT_EQ(scene.Time().GetDeltaTime(), 0.0f);
    EXPECT_TRUE(AnimatorManager::ShouldUpdate());
}

TEST_F(AnimatorManagerTest, DeactivationLeavesTheListAndFreesTheBindings) {
    Animator& animator = AddAnimator();
    ASSERT_TRUE(animator.IsBound());
    // Going inactive takes the animator off the update list (index -1) and frees its bindings and
    // its memory with them.
    animator.GetGameObject()->SetActive(false);
    EXPECT_EQ(animator.GetUpdateListIndex(), -1);
    EXPECT_FALSE(animator.IsBound());
    EXPECT_EQ(animator.GetAvatarMemory(), nullptr);
    animator.GetGameObject()->SetActive(true);
    EXPECT_NE(animator.GetUpdateListIndex(), -1);
    // Being listed again is checked apart from being bound: the bindings were freed, so the test
    // asks for them to be made anew.
    EXPECT_TRUE(animator.EnsureBindings());
}

TEST_F(AnimatorManagerTest, RemovalMovesTheLastAnimatorIntoTheFreedSlot) {
    Animator& first = AddAnimator();
    AddAnimator();
    Animator& last = AddAnimator();
    // Kept now, because the removal sets the animator's own index to -1.
    const int32_t firstSlot = first.GetUpdateListIndex();
    // The list is closed up by moving its end into the gap, without shifting the rest: [first,
    // second, last] becomes [last, second]. The moved animator's index has to change with it, or a
    // later removal would take out the wrong entry.
    first.RemoveFromManager();
    EXPECT_EQ(first.GetUpdateListIndex(), -1);
    EXPECT_EQ(last.GetUpdateListIndex(), firstSlot);
    EXPECT_EQ(GetAnimatorManager()->GetUpdateList()[static_cast<size_t>(firstSlot)], &last);
    // A second removal must do nothing. The slot now belongs to the last animator, which would
    // otherwise be lost.
    first.RemoveFromManager();
    EXPECT_EQ(last.GetUpdateListIndex(), firstSlot);
}

TEST_F(AnimatorManagerTest, AtTimeScaleZeroOnlyUnscaledTimeAnimatorsAdvance) {
    Animator& normal = AddAnimator(kUpdateNormal);
    Animator& unscaled = AddAnimator(kUpdateUnscaledTime);
    // A first frame at normal speed gives both animators a time above 0 and shows how far one
    // frame carries them.
    scene.RunFrame();
    const float normalTime = MachineTime(normal);
    const float unscaledTime = MachineTime(unscaled);
    EXPECT_GT(normalTime, 0.0f);
    scene.Time().SetTimeScale(0.0f);
    scene.RunFrame();
    EXPECT_TRUE(AnimatorManager::ShouldUpdate());
    // If a frame is worth 0.1, the normal animator stays at 0.1 while the unscaled one goes from
    // 0.1 to 0.2.
    EXPECT_EQ(MachineTime(normal), normalTime);
    // One frame's advance, as the normal animator made in the first frame.
    EXPECT_NEAR(MachineTime(unscaled) - unscaledTime, normalTime, 1e-6f);
}

TEST_F(AnimatorManagerTest, AnimatePhysicsAnimatorsRunOnlyInTheFixedStep) {
    Animator& physics = AddAnimator(kUpdateAnimatePhysics);
    Animator& normal = AddAnimator(kUpdateNormal);
    scene.RunFrame();
    // The ordinary frame must leave the physics animator alone, so its time is still 0.
    EXPECT_EQ(MachineTime(physics), 0.0f);
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    // The fixed step is run by hand through its hooks, the first pass before the second.
    CallPlayerLoopHook(hooks.animatorFixedFirstPass);
    CallPlayerLoopHook(hooks.animatorFixedSecondPass);
    // The fixed step is as long as the scene's frame.
    EXPECT_GT(MachineTime(physics), 0.0f);
    EXPECT_NEAR(MachineTime(physics), MachineTime(normal), 1e-6f);
}

TEST_F(AnimatorManagerTest, AnEventRecordNamingAClipOutsideTheListIsSkipped) {
    Animator& animator = AddAnimator();
    scene.RunFrame();
    ControllerEvalWorkspace& workspace = *animator.GetAvatarWorkspace()->m_ControllerWorkspace;
    workspace.m_EvaluatedClipCount = 2;
    // Two records are planted between updates: the first names clip 1000, far beyond the list, the
    // second a low index. The count above covers both, so the bad one cannot be missed by
    // accident.
    workspace.m_EvaluatedClips[0].m_ClipIndex = 1000;
    workspace.m_EvaluatedClips[1].m_ClipIndex = 1;
    animator.Update(0.1f);
    // The check is that the update returns and leaves the animator bound.
    EXPECT_TRUE(animator.IsBound());
}

TEST_F(AnimatorManagerTest, WithoutAFreeJobGroupAStageRunsOnTheCallingThread) {
    StartJobScheduler();
    JobScheduler& scheduler = *GetJobScheduler();
    std::vector<int32_t> taken;
    // Takes groups until BeginGroup answers -1, so that none is left for the animator's own
    // stages.
    for (int32_t group = scheduler.BeginGroup(1); group != -1; group = scheduler.BeginGroup(1))
        taken.push_back(group);
    Animator& animator = AddAnimator();
    animator.SetTrigger(Animator::StringToHash("Jump"));
    animator.Update(0.1f);
    // The trigger took effect although no job group could be had, so the work was done in the
    // calling thread.
    EXPECT_EQ(MachineState(animator), 1u);
    // The taken groups are given back before the scheduler stops.
    for (int32_t group : taken)
        scheduler.WaitForGroup(group);
    StopJobScheduler();
}

TEST(AnimatorPlayback, ATriggerCrossfadesABoneChainFromOneStateToTheOther) {
    AnimatorScene scene;
    // One layer, with a crossfade of 0.5 and clips that move the bone "Arm": the first state puts
    // it at x = 1, the second at x = 3.
    AnimatorTestController controller({0}, 0.5f, Animator::StringToHash("Arm"));
    GameObject* arm = NewActiveGameObject("Arm");
    GameObject* hand = NewActiveGameObject("Hand");
    arm->GetTransformComponent()->SetParent(scene.Hero().GetTransformComponent());
    hand->GetTransformComponent()->SetParent(arm->GetTransformComponent());
    Animator& animator = scene.AddAnimator(controller);
    const Transform& armTransform = *arm->GetTransformComponent();
    scene.RunFrame();
    EXPECT_FLOAT_EQ(armTransform.GetLocalPosition().x, 1.0f);
    EXPECT_EQ(animator.SetTrigger(Animator::StringToHash("Jump")), kParameterDone);
    scene.RunFrame();
    scene.RunFrame();
    // Two frames after the trigger the blend is under way, so x lies strictly between the two
    // poses; halfway it would be 2.
    const float fading = armTransform.GetLocalPosition().x;
    EXPECT_GT(fading, 1.0f);
    EXPECT_LT(fading, 3.0f);
    // Enough frames to finish the fade. Afterwards the pose is the second state's alone, with
    // nothing left of the first.
    for (int frame = 0; frame < 40; ++frame)
        scene.RunFrame();
    EXPECT_FLOAT_EQ(armTransform.GetLocalPosition().x, 3.0f);
}

TEST(AnimatorEvents, AClipsEventsFireInTheFramesWindowUntilAHandlerUnbindsTheAnimator) {
    AnimatorScene scene;
    AnimatorTestController controller({0, 0});  // two layers: the clip is sampled, and fires, twice
    AnimationClip& idle = controller.clips[0]->Get();
    // Two events lie in the first frame's window and two in the second's.
    for (float time : {0.02f, 0.04f, 0.15f, 0.18f}) {
        AnimationEvent event;
        event.time = time;
        event.functionName = "Step";
        idle.m_Events.push_back(event);
    }
    auto* script = static_cast<TestScript*>(NewObject(TestScript::kClassID).release());
    // The events are delivered to a script component on the animator's game object, so the hero
    // needs one. Releasing the handle before attaching leaves the script to the game object.
    scene.Hero().AttachComponent(*script);
    RecordingEventInvoker invoker;
    // The invoker is set for the whole program but lives in this function, so it has to be unset
    // before the function ends.
    SetAnimationEventInvoker(&invoker);
    Animator& animator = scene.AddAnimator(controller);
    scene.RunFrame();
    // The window up to 0.1 holds 0.02 and 0.04, and both layers sample the clip: 2 events times 2
    // layers.
    EXPECT_EQ(invoker.calls.size(), 4u);

    // A handler that unbinds the animator ends the frame's events after the clip that called it
    // (the window is now (0.1, 0.2]).
    invoker.calls.clear();
    invoker.handler = [&](Component&, AnimationEvent&) { animator.ClearBindings(); };
    animator.Update(0.1f);
    // The window holds 0.15 and 0.18. The first call unbinds the animator, yet the same clip's
    // second event still fires; the second layer's two do not, so 2 calls are left of 4.
    EXPECT_EQ(invoker.calls.size(), 2u);
    SetAnimationEventInvoker(nullptr);
}

// Clips moving only the transform "Arm", to x = 1 and to x = 3: the animators playing them write
// nothing but transforms.
struct ArmClips {
    // No animated curves: the three constants are the x, y and z of the position, so the pose does
    // not depend on the time.
    TestClip idle{{TransformCurve(Animator::StringToHash("Arm"), kTransformPosition)}, 0, {1, 0, 0}};
    TestClip wave{{TransformCurve(Animator::StringToHash("Arm"), kTransformPosition)}, 0, {3, 0, 0}};
};

// Both passes in one call: a handler of the frame's events still finds the bones where the last
// frame left them, since they are written after the events.
TEST(AnimatorEvents, AHandlerFindsTheBonesOfTheFrameBefore) {
    AnimatorScene scene;
    ArmClips clips;
    AnimatorTestController controller({0}, 0.0f, 0, {&clips.idle.Get(), &clips.wave.Get()});
    AnimationEvent event;
    // Inside the first update's window, which ends at 0.1.
    event.time = 0.05f;
    event.functionName = "Step";
    clips.idle.Get().m_Events.push_back(event);
    GameObject* arm = NewActiveGameObject("Arm");
    arm->GetTransformComponent()->SetParent(scene.Hero().GetTransformComponent());
    scene.Hero().AttachComponent(*static_cast<TestScript*>(NewObject(TestScript::kClassID).release()));
    const Transform& armTransform = *arm->GetTransformComponent();
    std::vector<float> seen;
    RecordingEventInvoker invoker;
    invoker.handler = [&](Component&, AnimationEvent&) { seen.push_back(armTransform.GetLocalPosition().x); };
    SetAnimationEventInvoker(&invoker);
    Animator& animator = scene.AddAnimator(controller);
    // A single update runs both passes, so the handler is called in the middle of it.
    animator.Update(0.1f);
    SetAnimationEventInvoker(nullptr);
    // Had the bones been written before the events, the handler would have seen 1 instead of the
    // starting 0.
    EXPECT_EQ(seen, std::vector<float>{0.0f});
    EXPECT_FLOAT_EQ(armTransform.GetLocalPosition().x, 1.0f);
}

// An animator updated by one call of both passes poses its bones exactly as one updated by a call
// of each pass, through a crossfade.
TEST(AnimatorPlayback, OneCallOfBothPassesPosesAsACallOfEach) {
    AnimatorScene scene;
    ArmClips clips;
    AnimatorTestController controller({0, 0}, 0.5f, 0, {&clips.idle.Get(), &clips.wave.Get()});
    Animator* animators[2] = {};
    const Transform* arms[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject* walker = NewActiveGameObject("Walker");
        // Each walker has an "Arm" of its own. The path is resolved below each animator's own game
        // object, so one controller can drive both without their bones mixing.
        GameObject* arm = NewActiveGameObject("Arm");
        arm->GetTransformComponent()->SetParent(walker->GetTransformComponent());
        arms[i] = arm->GetTransformComponent();
        animators[i] = &scene.AddAnimator(controller, {}, walker);
    }
    constexpr float kDelta = 0.05f;
    for (int frame = 0; frame < 100; ++frame) {
        // Both are triggered before the same update, so that their crossfades start together.
        if (frame == 3) {
            for (Animator* animator : animators)
                EXPECT_EQ(animator->SetTrigger(Animator::StringToHash("Jump")), kParameterDone);
        }
        // The first animator gets both passes in one call; the second gets the first pass and then
        // the second in two calls, with the same time step.
        Animator::UpdateAnimators(&animators[0], 1, kDelta, true, true, kDelta);
        Animator::UpdateAnimators(&animators[1], 1, kDelta, true, false, kDelta);
        Animator::UpdateAnimators(&animators[1], 1, kDelta, false, true, kDelta);
        // Compared exactly and in every frame: the two ways must do the same arithmetic, not
        // merely come close.
        EXPECT_EQ(arms[0]->GetLocalPosition().x, arms[1]->GetLocalPosition().x) << "frame " << frame;
    }
    // Shows that the comparison went through the whole fade and did not just hold two idle arms
    // against each other.
    EXPECT_FLOAT_EQ(arms[0]->GetLocalPosition().x, 3.0f);
}

// A quiet update writes and flushes its animators one batch after another: a crowd updated in one
// call poses its bones, and announces their moves, as each animator updated alone.
TEST(AnimatorPlayback, ACrowdUpdatedInOneCallPosesAsEachAnimatorUpdatedAlone) {
    AnimatorScene scene;
    ArmClips clips;
    AnimatorTestController controller({0, 0}, 0.5f, 0, {&clips.idle.Get(), &clips.wave.Get()});
    constexpr size_t kCrowd = 5;
    std::vector<Animator*> animators[2];
    std::vector<Transform*> arms[2];
    // Ten walkers in two groups: i / kCrowd is 0 for the first five, which are updated together,
    // and 1 for the rest, which are updated singly.
    for (size_t i = 0; i < 2 * kCrowd; ++i) {
        GameObject* walker = NewActiveGameObject("Walker");
        GameObject* arm = NewActiveGameObject("Arm");
        arm->GetTransformComponent()->SetParent(walker->GetTransformComponent());
        animators[i / kCrowd].push_back(&scene.AddAnimator(controller, {}, walker));
        arms[i / kCrowd].push_back(arm->GetTransformComponent());
    }
    std::vector<Animator*>& together = animators[0];
    constexpr float kDelta = 0.05f;
    int movedFrames = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // The flags are cleared before each frame, so HasChanged below tells whether this very
        // frame moved the arm.
        for (const std::vector<Transform*>& group : arms)
            for (Transform* arm : group)
                arm->SetHasChanged(false);
        if (frame == 3) {
            for (const std::vector<Animator*>& group : animators)
                for (Animator* animator : group)
                    animator->SetTrigger(Animator::StringToHash("Jump"));
        }
        Animator::UpdateAnimators(together.data(), together.size(), kDelta, true, true, kDelta);
        // The address of the loop variable serves as a list of one animator.
        for (Animator* animator : animators[1])
            Animator::UpdateAnimators(&animator, 1, kDelta, true, true, kDelta);
        for (size_t i = 0; i < kCrowd; ++i) {
            EXPECT_EQ(arms[0][i]->GetLocalPosition().x, arms[1][i]->GetLocalPosition().x) << frame;
            EXPECT_EQ(arms[0][i]->HasChanged(), arms[1][i]->HasChanged()) << frame << " arm " << i;
        }
        // Counted on an arm that was updated singly, as the yardstick for the crowd.
        movedFrames += arms[1][0]->HasChanged() ? 1 : 0;
    }
    // Without this the groups could agree simply because no arm ever moved. More than one moving
    // frame means that the fade was seen, not only the first pose.
    EXPECT_GT(movedFrames, 1);
    // The last of the crowd, so an update that stopped short of the end would show.
    EXPECT_FLOAT_EQ(arms[0][kCrowd - 1]->GetLocalPosition().x, 3.0f);
}

// Root curves move the animator's own transform unless root motion takes it over.
TEST(AnimatorRootMotion, RootCurvesMoveTheGameObjectWithoutARootSourceOrWithRootMotionOff) {
    struct Case {
        const char* name;
        bool rootBone;
        bool applyRootMotion;
        float expectedX;
    };
    const Case cases[] = {
        {"no root source", false, true, 5.0f},
        {"root motion off", true, false, 5.0f},
        {"root motion on", true, true, 0.0f},
    };
    // Each case gets a scene of its own, so the hero starts at the origin.
    for (const Case& c : cases) {
        AnimatorScene scene;
        // Path 0 is the animator's own transform, and both states play this clip, so x = 5 is
        // wanted whatever the state.
        TestClip rootClip({TransformCurve(0, kTransformPosition)}, 0, {5, 0, 0});
        AnimatorTestController controller({0}, 0.0f, 0, {&rootClip.Get(), &rootClip.Get()});
        ObjectHandle avatarHandle;
        // With -1 the avatar has no root-motion bone and the animator no root source. With bone 0
        // it has one, and the curve is then held back, but only while root motion is applied: x
        // stays 0 in the third case alone.
        const Avatar& avatar = NewDefaultAvatar(avatarHandle, c.rootBone ? 0 : -1);
        scene.AddAnimator(controller, {.avatar = &avatar, .applyRootMotion = c.applyRootMotion});
        scene.RunFrame();
        EXPECT_EQ(scene.Hero().GetTransformComponent()->GetPosition().x, c.expectedX) << c.name;
    }
}

// A culled animator follows the renderer below it: while that is unseen the first pass still runs
// but nothing is written.
TEST(AnimatorCulling, OnlyAnAnimatorWithASeenRendererWritesItsTransforms) {
    AnimatorScene scene;
    AnimatorTestController controller({0}, 0.0f, Animator::StringToHash("Arm"));
    GameObject* arm = NewActiveGameObject("Arm");
    arm->GetTransformComponent()->SetParent(scene.Hero().GetTransformComponent());
    auto* body = static_cast<Renderer*>(NewObject(MeshRenderer::kClassID).release());
    // Attached before the animator is added, which finds it below its game object and counts it.
    // Nobody has reported the renderer as seen, so the animator starts out invisible.
    arm->AttachComponent(*body);
    Animator* animator = &scene.AddAnimator(controller, {.cullingMode = kCullBasedOnRenderers});
    EXPECT_EQ(animator->GetRendererCount(), 1u);
    EXPECT_FALSE(animator->IsVisible());
    Transform& armTransform = *arm->GetTransformComponent();

    scene.RunFrame();
    EXPECT_EQ(armTransform.GetLocalPosition().x, 0.0f);
    const float culledTime = MachineTime(*animator);
    // The state machine went on although the arm stayed at 0, so an animator that comes into view
    // is not behind in time.
    EXPECT_GT(culledTime, 0.0f);

    // Seen again, it catches up at once, without waiting for the next frame.
    body->BecameVisible();
    EXPECT_TRUE(animator->IsVisible());
    EXPECT_FLOAT_EQ(armTransform.GetLocalPosition().x, 1.0f);

    body->BecameInvisible();
    EXPECT_FALSE(animator->IsVisible());
    // A marker set by hand: any write by the animator would replace the 9.
    armTransform.SetLocalPosition(Vector3f(9.0f, 0.0f, 0.0f));
    scene.RunFrame();
    EXPECT_EQ(armTransform.GetLocalPosition().x, 9.0f);

    // Made visible again first, so that the destruction takes away a renderer that is seen and the
    // animator has to turn invisible through it.
    body->BecameVisible();
    DestroyObjectHighLevel(body, false);
    EXPECT_EQ(animator->GetRendererCount(), 0u);
    EXPECT_FALSE(animator->IsVisible());

    // A renderer added to the animator's own game object is watched from then on.
    scene.Hero().AttachComponent(*static_cast<Renderer*>(NewObject(MeshRenderer::kClassID).release()));
    EXPECT_EQ(animator->GetRendererCount(), 1u);
}

// An avatar with a root-motion bone gives the animator a root source, so that it hands its root
// motion to the game object.
TEST(AnimatorRootMotion, OnAnimatorMoveOrABodyTakesOverElseTheTransformGoesToTheAvatarTransform) {
    struct Case {
        const char* name;
        uint32_t interest;
        bool bodyApplies;
        bool applyRootMotion;
        std::vector<HeardMessage> heard;
        float expectedX;
    };
    const Case cases[] = {
        {"built in", 0, false, true, {{"OnAnimatorMoveBuiltin", 0}}, 4.0f},
        {"a body", 0, true, true, {{"OnAnimatorMoveBuiltin", 0}}, 0.0f},
        {"a script", kInterestAnimatorMove, false, true, {{"OnAnimatorMove", 0}}, 0.0f},
        {"switched off", 0, false, false, {}, 0.0f},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so neither a moved hero nor another case's script carries
        // over.
        AnimatorScene scene;
        AnimatorTestController controller;
        ObjectHandle avatarHandle;
        const Avatar& avatar = NewDefaultAvatar(avatarHandle, 0);
        auto* script = static_cast<TestScript*>(NewObject(TestScript::kClassID).release());
        script->messageInterest = c.interest;
        script->appliesRootMotion = c.bodyApplies;
        scene.Hero().AttachComponent(*script);
        // The game object keeps the combined interest of its components, so it is worked out again
        // now that the script has its own.
        scene.Hero().RecomputeMessageInterest();
        Animator* animator = &scene.AddAnimator(controller, {.avatar = &avatar, .applyRootMotion = c.applyRootMotion});
        // The next line reaches into the avatar memory, which exists only while the animator is
        // bound.
        ASSERT_TRUE(animator->IsBound()) << c.name;
        // Planted as the result of root motion: x = 4 reaches the game object only when neither a
        // script nor a body takes over. Otherwise the game object stays at 0 and the avatar
        // transform is pulled back to it.
        animator->GetAvatarMemory()->m_AvatarX.t = float4{4.0f, 5.0f, 6.0f, 0.0f};
        // The log is shared and still holds the previous case's messages.
        AnimatorMessageLog().clear();
        animator->Update(0.1f);
        EXPECT_EQ(AnimatorMessageLog(), c.heard) << c.name;
        const Vector3f position = scene.Hero().GetTransformComponent()->GetPosition();
        EXPECT_EQ(position.x, c.expectedX) << c.name;
        // Whatever moved it, the avatar transform follows the game object afterwards.
        EXPECT_EQ(animator->GetAvatarMemory()->m_AvatarX.t.x, position.x) << c.name;
    }
}

// The test human's avatar as a stored avatar asset reads it: name, constant size, constant, names.
void ReadHumanAvatar(Avatar& avatar, TestHuman& human) {
    const std::vector<uint8_t> constant =
        WriteWith([&](BinaryTransferWriter& writer) { human.GetAvatar().Transfer(writer, human.GetArena()); });
    StoredRecordBytes bytes;
    bytes.String("").UInt32(static_cast<uint32_t>(constant.size()));
    for (uint8_t byte : constant)
        bytes.Byte(byte);
    bytes.Int32(0);
    // A failed ASSERT leaves only this helper and the caller runs on, which is why callers go on
    // to check the avatar themselves.
    ASSERT_TRUE(ReadObjectRecord(avatar, bytes.Get()));
}

TEST(AnimatorIK, AScriptHearsOnAnimatorIKOncePerSecondPassForEachIKLayer) {
    AnimatorScene scene;
    AnimatorTestController controller({0, 0});
    // Set before the animator is added. Only layer 1 asks for the pass, so a message with the
    // argument 0 would be a mistake.
    controller.Get().EditControllerConstant()->m_LayerArray[1]->m_IKPass = 1;
    TestHuman human;
    ObjectHandle avatarHandle = NewObject(Avatar::kClassID);
    auto& avatar = static_cast<Avatar&>(*avatarHandle);
    ReadHumanAvatar(avatar, human);
    ASSERT_TRUE(avatar.IsHuman());
    auto* script = static_cast<TestScript*>(NewObject(TestScript::kClassID).release());
    script->messageInterest = kInterestAnimatorIK;
    scene.Hero().AttachComponent(*script);
    scene.Hero().RecomputeMessageInterest();
    Animator* animator = &scene.AddAnimator(controller, {.avatar = &avatar});
    ASSERT_TRUE(animator->IsBound());
    AnimatorMessageLog().clear();
    scene.RunFrame();
    scene.RunFrame();
    // A human has a root source: its first pass hands the root motion on, its second asks layer 1.
    const HeardMessage frame[] = {{"OnAnimatorMoveBuiltin", 0}, {"OnAnimatorIK", 1}};
    // Two frames of two messages each, in the order of the passes. Layer 0 is never named.
    EXPECT_EQ(AnimatorMessageLog(), (std::vector<HeardMessage>{frame[0], frame[1], frame[0], frame[1]}));
}

TEST(AnimatorSkeletonOutput, WithoutATransformHierarchyTheSecondPassBuildsAGlobalPoseAndWritesNoTransform) {
    AnimatorScene scene;
    AnimatorTestController controller({0}, 0.0f, Animator::StringToHash("Arm"));
    GameObject* arm = NewActiveGameObject("Arm");
    // The arm is really there and the controller's clips move it, so the last check cannot pass
    // for want of a target.
    arm->GetTransformComponent()->SetParent(scene.Hero().GetTransformComponent());
    TestHuman human;
    ObjectHandle avatarHandle = NewObject(Avatar::kClassID);
    auto& avatar = static_cast<Avatar&>(*avatarHandle);
    ReadHumanAvatar(avatar, human);
    Animator* animator = &scene.AddAnimator(controller, {.avatar = &avatar, .hasTransformHierarchy = false});
    ASSERT_TRUE(animator->IsBound());
    // There is no pose until a second pass has run.
    EXPECT_EQ(animator->GetSkeletonPoseOutput(), nullptr);
    scene.RunFrame();
    const SkeletonPose* pose = animator->GetSkeletonPoseOutput();
    ASSERT_NE(pose, nullptr);
    // One transform for each node of the avatar's skeleton, whether or not the scene has an object
    // for it.
    EXPECT_EQ(pose->m_X.size, human.GetAvatar().m_AvatarSkeleton->m_NodeCount);
    // With a transform hierarchy the first state would have put the arm at x = 1.
    EXPECT_EQ(arm->GetTransformComponent()->GetLocalPosition().x, 0.0f);
}

} // namespace
} // namespace Orvex
